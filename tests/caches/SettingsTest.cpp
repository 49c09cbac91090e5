/*
 * Checks how CSettings turns "key = value" text into a lookup table, whether the text arrives as a
 * string or from a file. Most tests fill a fresh object through parse, load or set and read it
 * back through the getters. A refused parse or load has to leave the table empty and the reason in
 * error(). The path test changes the process environment and the instance test a process-wide
 * pointer, so each puts that state back at its end.
 */
#include "FzCore/base/CSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace GEngine;
using tillora::test::TempDir;

TEST(CSettings, ReadsKeyValueLinesWithCommentsAndSpaces) {
    CSettings s;
    // Nine lines give five keys: two comments and one blank line are skipped, and signature_salt
    // appears twice with the later value kept.
    ASSERT_TRUE(s.parse("# secrets\r\n"
                        "signature_salt = abc=def \r\n"
                        "\n"
                        "; another comment\n"
                        "  receipt_key=0123456789abcdef\n"
                        "padded = \"  two spaces  \"\n"
                        "count = 42\n"
                        "count2 = 42x\n"
                        "signature_salt = later wins"));
    EXPECT_EQ(s.size(), 5u);
    EXPECT_TRUE(s.get("signature_salt") == "later wins");
    EXPECT_TRUE(s.get("padded") == "  two spaces  ");
    EXPECT_TRUE(s.get("missing", "fallback") == "fallback");
    long long n = 0;
    EXPECT_TRUE(s.getInt("count", n));
    EXPECT_EQ(n, 42);
    // "42x" is refused whole instead of being read as 42, and a failed getInt leaves n as it was.
    EXPECT_FALSE(s.getInt("count2", n));
    EXPECT_FALSE(s.getInt("missing", n));
    EXPECT_EQ(n, 42);
    unsigned char key[16];
    ASSERT_TRUE(s.receiptKey(key));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key), 16), "0123456789abcdef");
}

TEST(CSettings, AMalformedLineIsNamedByNumberAndNoValueIsKept) {
    CSettings s;
    s.set("old", "value");
    EXPECT_FALSE(s.parse("a = 1\nsecret-without-equals\nb = 2\n"));
    EXPECT_EQ(s.size(), 0u);
    EXPECT_NE(s.error().find("line 2"), std::string::npos);
    EXPECT_EQ(s.error().find("secret"), std::string::npos) << "the error must not quote the line";
    EXPECT_FALSE(s.parse(" = value only\n"));
}

TEST(CSettings, ReceiptKeyMustBeSixteenBytes) {
    unsigned char key[16] = {};
    // Lengths 0, 5 and 17 all parse; the 16-byte rule applies only when receiptKey is called.
    for (const char* text : {"", "receipt_key = short", "receipt_key = 0123456789abcdef0"}) {
        CSettings s;
        ASSERT_TRUE(s.parse(text));
        EXPECT_FALSE(s.receiptKey(key)) << "case " << s.size();
    }
}

TEST(CSettings, PathComesFromTheEnvironmentElseTheSaveFolder) {
    const char* old = std::getenv(CSettings::kPathVariable);
    // The value is copied because setenv and unsetenv can invalidate the pointer from getenv;
    // afterwards old only tells whether the variable was set.
    std::string saved = old ? old : "";
    unsetenv(CSettings::kPathVariable);
    EXPECT_EQ(CSettings::settingsPath("/save"), "/save/settings.ini");
    // A variable that is set but empty counts as not set.
    setenv(CSettings::kPathVariable, "", 1);
    EXPECT_EQ(CSettings::settingsPath("/save"), "/save/settings.ini");
    setenv(CSettings::kPathVariable, "/etc/tillora.ini", 1);
    EXPECT_EQ(CSettings::settingsPath("/save"), "/etc/tillora.ini");
    if (old) setenv(CSettings::kPathVariable, saved.c_str(), 1);
    else unsetenv(CSettings::kPathVariable);
}

TEST(CSettings, LoadsAFileAndReportsAMissingOne) {
    TempDir dir;
    const std::string path = dir.write("settings.ini", "store_key = k1\nreceipt_key = 0123456789ABCDEF\n");
    CSettings s;
    ASSERT_TRUE(s.load(path));
    EXPECT_TRUE(s.has(CSettings::kStoreKey));
    EXPECT_TRUE(s.get(CSettings::kStoreKey) == "k1");
    // The failed load also drops the two keys read just before.
    EXPECT_FALSE(s.load(dir.file("absent.ini")));
    EXPECT_EQ(s.size(), 0u);
    EXPECT_NE(s.error().find("absent.ini"), std::string::npos);
}

TEST(CSettings, InstanceIsInstalledAndCleared) {
    CSettings s;
    EXPECT_EQ(CSettings::instance(), nullptr);
    CSettings::setInstance(&s);
    EXPECT_EQ(CSettings::instance(), &s);
    CSettings::setInstance(nullptr);
    EXPECT_EQ(CSettings::instance(), nullptr);
}
