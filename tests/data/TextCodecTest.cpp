#include "FzClient/data/TextCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace GEngine;

namespace {

// UTF-8 and GBK forms of the same texts.
struct Sample {
    const char* utf8;
    const char* gbk;
};
const Sample kSamples[] = {
    {"", ""},
    {"abc 123", "abc 123"},
    {"\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},                    // 中文
    {"\xE4\xBD\xA0\xE5\xA5\xBD, Tom", "\xC4\xE3\xBA\xC3, Tom"},          // 你好, Tom
    {"\xE7\x89\xA7\xE5\x9C\xBA", "\xC4\xC1\xB3\xA1"},                    // 牧场
    {"\xEF\xBC\x81", "\xA3\xA1"},                                        // full-width !
    {"\xC2\xB0", "\xA1\xE3"},                                            // degree sign
    {"\xE4\xB8\x82", "\x81\x40"},                                        // first GBK code
};

std::string toGbk(const std::string& utf8, unsigned size, int* result = nullptr) {
    std::vector<char> out(size + 4, 'Z');
    const int r = utf8ToGbk(utf8.c_str(), out.data(), size);
    if (result) *result = r;
    for (unsigned i = size; i < out.size(); ++i) EXPECT_EQ(out[i], 'Z') << "written past the size";
    return r < 0 ? std::string("<") + std::to_string(r) + ">" : std::string(out.data());
}

} // namespace

TEST(TextCodec, ConvertsSamplesBothWays) {
    for (const Sample& s : kSamples) {
        int r = 0;
        EXPECT_EQ(toGbk(s.utf8, 256, &r), s.gbk) << s.utf8;
        EXPECT_EQ(r, static_cast<int>(std::strlen(s.utf8)));
        char utf8[256];
        EXPECT_EQ(gbkToUtf8(s.gbk, utf8, sizeof utf8), static_cast<int>(std::strlen(s.utf8)));
        EXPECT_STREQ(utf8, s.utf8);
        std::string a, b;
        EXPECT_TRUE(utf8ToGbk(std::string(s.utf8), a));
        EXPECT_EQ(a, s.gbk);
        EXPECT_TRUE(gbkToUtf8(std::string(s.gbk), b));
        EXPECT_EQ(b, s.utf8);
    }
}

TEST(TextCodec, Utf8ToGbkKeepsItsOutputLimit) {
    const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87";  // 中文中文中文
    struct Case {
        std::string src;
        unsigned size;
        std::string want;
        int consumed;
    } cases[] = {
        {"abcdefghijkl", 10, "abcde", 5},            // at most size / 2 characters
        {chinese, 10, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4", 12},  // 4 double-byte characters and the NUL
        {chinese, 9, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4", 12},
        {chinese, 8, "\xD6\xD0\xCE\xC4\xD6\xD0", 9},
        {chinese, 3, "\xD6\xD0", 3},
        {chinese, 2, "", 0},                         // one character would leave no room for the NUL
        {"a\xE4\xB8\xAD", 4, "a\xD6\xD0", 4},
        {"ab\xE4\xB8\xAD", 4, "ab", 2},              // two characters are the limit already
        {"abc", 1, "", 0},
    };
    for (const Case& c : cases) {
        int r = 0;
        EXPECT_EQ(toGbk(c.src, c.size, &r), c.want) << c.size;
        EXPECT_EQ(r, c.consumed) << c.size;
    }
}

TEST(TextCodec, Utf8ToGbkRefusesMalformedInputAndLeavesTheOutput) {
    const char* bad[] = {
        "\xFF",                      // never a UTF-8 byte
        "ab\x80",                    // stray continuation byte
        "\xC3",                      // cut sequence
        "\xE4\xB8",                  // cut sequence
        "\xC0\xAF",                  // overlong '/'
        "\xE0\x80\xAF",              // overlong
        "\xED\xA0\x80",              // surrogate
        "\xF0\x9F\x98\x80",          // outside the Basic Multilingual Plane
    };
    for (const char* s : bad) {
        char out[16];
        std::memset(out, 'Q', sizeof out);
        EXPECT_EQ(utf8ToGbk(s, out, sizeof out), -1) << s;
        EXPECT_EQ(out[0], 'Q') << "output untouched";
        std::string whole = "unchanged";
        EXPECT_FALSE(utf8ToGbk(std::string(s), whole));
        EXPECT_EQ(whole, "unchanged");
    }
    char out[4];
    EXPECT_EQ(utf8ToGbk(nullptr, out, 4), -1);
    EXPECT_EQ(utf8ToGbk("a", nullptr, 4), -1);
    EXPECT_EQ(utf8ToGbk("a", out, 0), -1);
    // Bad bytes behind the cut are not read.
    EXPECT_EQ(toGbk("abcd\xFF", 4), "ab");
}

TEST(TextCodec, CharactersWithoutGbkCodeBecomeAStar) {
    // The euro sign (glibc's CP936 would give the single byte 0x80), a Korean
    // syllable and U+FFFD have no GBK code.
    EXPECT_EQ(toGbk("\xE2\x82\xAC" "5", 16), "*5");
    EXPECT_EQ(toGbk("\xEA\xB0\x80", 16), "*");
    EXPECT_EQ(toGbk("\xEF\xBF\xBD", 16), "*");
}

TEST(TextCodec, GbkToUnicodeTable) {
    struct Case {
        std::string src;
        unsigned count;
        int result;
        std::vector<unsigned short> want;
    } cases[] = {
        {"", 8, 1, {0}},
        {"A", 8, 2, {'A', 0}},
        {"\xD6\xD0" "a", 8, 3, {0x4E2D, 'a', 0}},
        {"\xD6\xD0\xCE\xC4", 2, 2, {0x4E2D, 0}},  // output full: stops at a whole character
        {"abc", 1, 1, {0}},
        {"a\xD6", 8, -3, {}},              // lone lead byte at the end
        {"\xD6!", 8, -3, {}},              // lead byte without a trail byte
        {"\xD6" "a", 8, 2, {0x8B05, 0}},  // ASCII letters are trail bytes too
        {"\x80", 8, -3, {}},               // 0x80 is no GBK byte
        {"\x80" "A", 8, -3, {}},
        {"\xFF\xA1", 8, -3, {}},
        {"\xA1\x7F", 8, -3, {}},           // 0x7F is never a trail byte
        {"\x81\x80", 8, 2, {0x4E90, 0}},   // 0x80 is a fine trail byte
    };
    for (const Case& c : cases) {
        std::vector<unsigned short> out(c.count + 2, 0xBEEF);
        EXPECT_EQ(gbkToUnicode(c.src.c_str(), out.data(), c.count), c.result) << c.src;
        if (c.result > 0) {
            for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(out[i], c.want[i]) << c.src << " at " << i;
        } else {
            EXPECT_EQ(out[0], 0xBEEF) << "output untouched on failure";
        }
        EXPECT_EQ(out[c.count], 0xBEEF) << "written past the count";
    }
    unsigned short out[2];
    EXPECT_EQ(gbkToUnicode(nullptr, out, 2), -1);
    EXPECT_EQ(gbkToUnicode("a", out, 0), -1);
}

TEST(TextCodec, WideCharToUtf8StopsAtWholeCharacters) {
    const unsigned short text[] = {'a', 0xE9, 0x4E2D, 0xD800, 0};
    struct Case {
        unsigned size;
        int result;
        const char* want;
    } cases[] = {
        {32, 9, "a\xC3\xA9\xE4\xB8\xAD\xEF\xBF\xBD"},  // a lone surrogate becomes U+FFFD
        {7, 6, "a\xC3\xA9\xE4\xB8\xAD"},
        {6, 3, "a\xC3\xA9"},
        {3, 1, "a"},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<char> out(c.size + 2, 'Z');
        EXPECT_EQ(WideCharToUTF8(text, out.data(), c.size), c.result) << c.size;
        EXPECT_STREQ(out.data(), c.want);
        EXPECT_EQ(out[c.size], 'Z');
    }
    char out[4];
    EXPECT_EQ(WideCharToUTF8(nullptr, out, 4), -1);
    EXPECT_EQ(WideCharToUTF8(text, out, 0), -1);
}

TEST(TextCodec, GbkToUtf8ReportsErrorsAndKeepsItsLimit) {
    char out[8];
    EXPECT_EQ(gbkToUtf8("a\xD6", out, sizeof out), -1);
    EXPECT_EQ(gbkToUtf8(nullptr, out, sizeof out), -1);
    EXPECT_EQ(gbkToUtf8("\xD6\xD0\xCE\xC4\xD6\xD0", out, sizeof out), 6);  // two of three characters fit
    EXPECT_STREQ(out, "\xE4\xB8\xAD\xE6\x96\x87");
    // Longer than the 255 characters the original buffer held: converted whole.
    std::string longGbk;
    for (int i = 0; i < 400; ++i) longGbk += "\xD6\xD0";
    std::vector<char> big(2000);
    EXPECT_EQ(gbkToUtf8(longGbk.c_str(), big.data(), static_cast<unsigned>(big.size())), 1200);
    std::string u;
    EXPECT_FALSE(gbkToUtf8(std::string("\x80"), u));
}

TEST(TextCodec, EveryGbkCharacterRoundTrips) {
    // Each double-byte code that decodes encodes back to itself (or to the first
    // code of a character GBK lists twice).
    int decoded = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const char gbk[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            std::string utf8, back;
            if (!gbkToUtf8(std::string(gbk), utf8)) continue;
            ++decoded;
            ASSERT_TRUE(utf8ToGbk(utf8, back));
            ASSERT_EQ(back.size(), 2u) << std::hex << lead << " " << trail;
            std::string again;
            ASSERT_TRUE(gbkToUtf8(back, again));
            EXPECT_EQ(again, utf8);
        }
    }
    EXPECT_GT(decoded, 21000);  // GBK has 21886 characters
}
