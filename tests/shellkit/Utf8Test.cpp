// Whole characters only: byte caps, steps over Chinese, malformed input.
#include <gtest/gtest.h>

#include "Platform/shellkit/SKUtf8.h"

using namespace GEngine;

// Checks how SKUtf8 cuts, walks, validates and repairs byte strings: offsets count bytes, lengths
// and indexes count characters.
TEST(Utf8, ByteCapsCutAtAWholeCharacter) {
    struct Case {
        const char* text;
        size_t cap;
        const char* expected;
    };
    const Case cases[] = {
        {"ab牧场", 5, "ab牧"}, {"ab牧场", 4, "ab"},   {"ab牧场", 3, "ab"}, {"ab牧场", 8, "ab牧场"},
        {"牧", 2, ""},         {"a€b", 3, "a"},       {"😀x", 3, ""},      {"😀x", 4, "😀"},
    };
    for (const Case& c : cases) EXPECT_EQ(SKUtf8::truncateBytes(c.text, c.cap), c.expected) << c.text << " " << c.cap;
}

TEST(Utf8, StepsAndCountsGoByCodePoint) {
    // The letter takes byte 0, the Chinese character bytes 1 to 3 and the emoji bytes 4 to 7, so 8
    // is the end offset.
    const std::string s = "a牧😀";
    EXPECT_EQ(SKUtf8::length(s), 3u);
    EXPECT_EQ(SKUtf8::next(s, 0), 1u);
    EXPECT_EQ(SKUtf8::next(s, 1), 4u);
    EXPECT_EQ(SKUtf8::next(s, 4), 8u);
    EXPECT_EQ(SKUtf8::previous(s, 8), 4u);
    EXPECT_EQ(SKUtf8::previous(s, 4), 1u);
    EXPECT_EQ(SKUtf8::previous(s, 0), 0u);
    EXPECT_EQ(SKUtf8::offsetOfIndex(s, 2), 4u);
    // An index past the last character gives the end offset.
    EXPECT_EQ(SKUtf8::offsetOfIndex(s, 9), 8u);
}

TEST(Utf8, MalformedBytesAreFoundAndReplaced) {
    // After the good text: a cut-off sequence, an overlong form, a surrogate and a byte UTF-8
    // never uses.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {{"ok", true}, {"\xE7\x89", false}, {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xFF", false}};
    for (const auto& c : cases) EXPECT_EQ(SKUtf8::valid(c.text), c.valid) << c.text;
    // The literal is split because a hex escape would swallow the following b as another digit.
    EXPECT_EQ(SKUtf8::sanitize("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_TRUE(SKUtf8::valid(SKUtf8::sanitize("\xE7\x89")));
}
