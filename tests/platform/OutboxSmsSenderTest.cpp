// Text messages into the outbox folder: one whole file per message, nothing for
// a folder that cannot be written or a number that cannot be dialled.
#include "Platform/services/OutboxSmsSender.h"

#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/VCardAddressBook.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace GEngine;

namespace {

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads keep a folder that cannot be read from throwing; the loop then ends
    // and the caller gets the names found so far, or none.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so sorting gives the tests a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(OutboxSmsSender, EachMessageIsOneWholeFile) {
    tillora::test::TempDir dir;
    // Nothing in the test creates this folder, so the first send has to.
    const std::string outbox = dir.path() + "/outbox";
    OutboxSmsSender sender(outbox);
    ASSERT_TRUE(sender.sendMessage("13812345678", "来玩牧场吧! 我的账号是 demo"));
    const std::string first = sender.lastFile();
    ASSERT_TRUE(sender.sendMessage("+8613900000001", "second"));
    const auto names = filesIn(outbox);
    ASSERT_EQ(names.size(), 2u) << "no temporary file is left";
    // Two messages sent right after each other must still get different names, or the second would
    // replace the first.
    EXPECT_NE(first, sender.lastFile());
    for (const std::string& n : names) {
        EXPECT_EQ(n.substr(0, 4), "sms-");
        EXPECT_EQ(n.substr(n.size() - 4), ".txt");
    }
    std::string body;
    ASSERT_TRUE(readWholeFile(first, body));
    EXPECT_EQ(body.substr(0, 17), "To: 13812345678\nD");
    // A blank line parts the headers from the text, and the text keeps its UTF-8 bytes and ends
    // with a line break.
    EXPECT_NE(body.find("\n\n来玩牧场吧! 我的账号是 demo\n"), std::string::npos);
}

TEST(OutboxSmsSender, RefusedMessagesWriteNothing) {
    tillora::test::TempDir dir;
    OutboxSmsSender sender(dir.path());
    struct Case {
        const char* number;
        const char* text;
    };
    // Each row has one reason to be refused: no number, a space in it, a line break that would
    // start a second "To:" line, no text, and letters in place of digits.
    const Case cases[] = {
        {"", "hello"}, {"138 1234", "hello"}, {"138\nTo: 1", "hello"}, {"13812345678", ""}, {"abc", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_FALSE(sender.sendMessage(c.number, c.text));
    }
    // The folder existed before the sends, so an empty listing means that no file, finished or
    // temporary, was left behind. lastFile() stays empty because it names sent messages, not
    // attempts.
    EXPECT_TRUE(filesIn(dir.path()).empty());
    EXPECT_TRUE(sender.lastFile().empty());
}

TEST(OutboxSmsSender, AnUnwritableFolderMeansNotSent) {
    tillora::test::TempDir dir;
    // A file where the folder should be.
    dir.write("blocked", "x");
    EXPECT_FALSE(OutboxSmsSender(dir.file("blocked")).sendMessage("13812345678", "hi"));
    // Here the parent is a plain file, so the folder cannot even be made.
    EXPECT_FALSE(OutboxSmsSender(dir.file("blocked/sub")).sendMessage("13812345678", "hi"));
    EXPECT_FALSE(OutboxSmsSender("").sendMessage("13812345678", "hi"));
    // A folder no one may write files into, root included, and one no one may make.
    EXPECT_FALSE(OutboxSmsSender("/proc").sendMessage("13812345678", "hi"));
    EXPECT_FALSE(OutboxSmsSender("/proc/tillora-outbox").sendMessage("13812345678", "hi"));
    if (geteuid() != 0) {
        // Root writes into read-only folders; everyone else is refused.
        const std::string ro = dir.path() + "/ro";
        // Mode 0500 lets the owner list and enter the folder but not create files in it.
        ASSERT_EQ(mkdir(ro.c_str(), 0500), 0);
        EXPECT_FALSE(OutboxSmsSender(ro).sendMessage("13812345678", "hi"));
        chmod(ro.c_str(), 0700);
    }
}

TEST(OutboxSmsSender, FoldersFromTheSettings) {
    CSettings settings;
    EXPECT_EQ(OutboxSmsSender::outboxDir(nullptr, "/save"), "/save/sms_outbox");
    EXPECT_EQ(VCardAddressBook::contactsDir(nullptr, "/save"), "/save/contacts");
    // Settings without the key give the same folder under the save path as no settings at all.
    EXPECT_EQ(OutboxSmsSender::outboxDir(&settings, "/save"), "/save/sms_outbox");
    ASSERT_TRUE(settings.parse("sms_outbox_dir = /tmp/out\ncontacts_dir = /tmp/cards\n"));
    EXPECT_EQ(OutboxSmsSender::outboxDir(&settings, "/save"), "/tmp/out");
    EXPECT_EQ(VCardAddressBook::contactsDir(&settings, "/save"), "/tmp/cards");
    // After this parse /tmp/out no longer counts: a key with an empty value falls back to the save
    // path just as a missing key does.
    ASSERT_TRUE(settings.parse("sms_outbox_dir =\n"));
    EXPECT_EQ(OutboxSmsSender::outboxDir(&settings, "/save"), "/save/sms_outbox") << "an empty value";
}
