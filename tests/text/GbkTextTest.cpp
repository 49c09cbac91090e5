/*
 * Checks how text is split into one- and two-byte GBK characters. A Walker goes through the string
 * and fills a Char with position, length and bytes until nothing drawable is left; charCount and
 * charLength must agree with it. A lead byte followed by something that is no trail byte counts as
 * a single character, while one that ends the text is dropped.
 */
#include <gtest/gtest.h>

#include "FzCore/ui/GbkText.h"

using namespace GEngine;

namespace {

// The walk as (position, length) pairs.
std::vector<std::pair<size_t, size_t>> walk(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> out;
    gbk::Walker w(text);
    gbk::Char c;
    while (w.next(c)) out.emplace_back(c.pos, c.length);
    return out;
}

TEST(GbkText, WalksSingleAndDoubleByteCharacters) {
    using V = std::vector<std::pair<size_t, size_t>>;
    // Some literals are split because a hex escape takes in every hex digit after it: "\xA1b"
    // would be one oversized escape. In the newline case the lead byte stands alone, so the line
    // break isn't swallowed as its second half.
    struct Case {
        const char* what;
        std::string text;
        V expect;
    } cases[] = {
        {"ascii", "ab", V{{0, 1}, {1, 1}}},
        {"pair", "a\xB0\xA1" "b", V{{0, 1}, {1, 2}, {3, 1}}},
        {"trail byte in the ascii range", "\x81\x40", V{{0, 2}}},
        {"lone lead byte at the end", "ab\xB0", V{{0, 1}, {1, 1}}},
        {"only a lead byte", "\xFE", V{}},
        {"0x80 is no lead byte", "\x80" "a", V{{0, 1}, {1, 1}}},
        {"0xFF is no lead byte", "\xFF" "a", V{{0, 1}, {1, 1}}},
        {"lead byte before a newline", "\x81\n", V{{0, 1}, {1, 1}}},
        {"0x7F is no trail byte", "\x81\x7F", V{{0, 1}, {1, 1}}},
        {"empty", "", V{}},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(c.text), c.expect) << c.what;
}

TEST(GbkText, CharacterFieldsAndCount) {
    const std::string text = "x\xC4\xE3\xBA";
    gbk::Walker w(text);
    gbk::Char c;
    ASSERT_TRUE(w.next(c));
    EXPECT_FALSE(c.wide());
    EXPECT_EQ(c.hi, 'x');
    ASSERT_TRUE(w.next(c));
    EXPECT_TRUE(c.wide());
    EXPECT_EQ(c.hi, 0xC4);
    EXPECT_EQ(c.lo, 0xE3);
    EXPECT_FALSE(w.next(c));
    // The walk ends at position 4, behind the dropped lead byte, so a caller comparing pos() with
    // the size sees the text as used up.
    EXPECT_EQ(w.pos(), text.size());
    EXPECT_EQ(gbk::charCount(text), 2u);
    // A walk bounded by a size stops there even inside a longer buffer.
    EXPECT_EQ(gbk::charLength(text.data(), 2, 1), 0u);
    // The arguments are data, size and position. The character at 1 takes bytes 1 and 2, so a size
    // of 3 is the smallest that holds it whole.
    EXPECT_EQ(gbk::charLength(text.data(), 3, 1), 2u);
}

} // namespace
