// Cutting and measuring UTF-8 text at whole characters, malformed bytes included.
#include "FzCore/base/Utf8Text.h"

#include <gtest/gtest.h>

using namespace GEngine;

TEST(Utf8Text, CutsAtWholeCharacters) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string cut;
    };
    // The limit counts bytes and the cut keeps whole characters: in "a王b" 王 takes bytes 2 to 4, so
    // a limit of 3 leaves only "a" and a limit of 4 leaves "a王".
    const Case cases[] = {
        {"abc", 2, "ab"},
        {"a王b", 3, "a"},
        {"a王b", 4, "a王"},
        {"王", 2, ""},
        {"😀x", 3, ""},
        {"😀x", 4, "😀"},
        {"ab\xe7\x8e", 4, "ab\xe7\x8e"},  // a cut-off sequence is bytes of their own
        {"\xff\xfe", 1, "\xff"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8CutBytes(c.text, c.maxBytes), c.cut);
    }
    EXPECT_EQ(utf8CutChars("王小明", 2), "王小");
    // This limit counts characters, so the four bytes of the emoji use up one of the two.
    EXPECT_EQ(utf8CutChars("a😀b", 2), "a😀");
    EXPECT_EQ(utf8CutChars("ab", 5), "ab");
}

TEST(Utf8Text, MeasuresInUtf16Units) {
    struct Case {
        std::string text;
        size_t units;
        uint32_t first;
    };
    // A code point above 0xFFFF takes two UTF-16 units, so the emoji and "a" make 3. Each
    // malformed byte counts as one unit and reads as U+FFFD, and empty text gives 0 for both.
    const Case cases[] = {
        {"", 0, 0},
        {"abcd", 4, 'a'},
        {"王小明", 3, 0x738B},
        {"😀a", 3, 0x1F600},
        {"é", 1, 0xE9},
        {"\x80z", 2, 0xFFFD},
        {"\xe7\x8e", 2, 0xFFFD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf16Length(c.text), c.units);
        EXPECT_EQ(utf8FirstCodePoint(c.text), c.first);
    }
}
