#include "FzClient/data/CTextFormat.h"

#include <gtest/gtest.h>

#include <climits>

using namespace GEngine;

TEST(CTextFormat, FormatsTextsWhoseConversionsFit) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {CTextFormat::format("plain"), "plain"},
        {CTextFormat::format("100%% sure"), "100% sure"},
        {CTextFormat::format("%d/%d", 3, 10), "3/10"},
        {CTextFormat::format("%05d|%-4d|%+d|% d", 42, 7, 5, 9), "00042|7   |+5| 9"},
        {CTextFormat::format("%x %X %o %#x", 255, 255, 8, 255), "ff FF 10 0xff"},
        {CTextFormat::format("%u", -1), "4294967295"},
        {CTextFormat::format("%lld %llu", -5000000000LL, 18446744073709551615ULL),
         "-5000000000 18446744073709551615"},
        {CTextFormat::format("%ld", 1234567890123LL), "1234567890123"},
        {CTextFormat::format("%d", 4294967297LL), "1"},  // %d takes an int, as printf would
        {CTextFormat::format("%hd %hhu", 65537, 258), "1 2"},
        {CTextFormat::format("%c%c", 'o', 'k'), "ok"},
        {CTextFormat::format("%.1f %5.2f %e", 1.5, 3.14159, 1000.0), "1.5  3.14 1.000000e+03"},
        {CTextFormat::format("%lf", 2.5), "2.500000"},
        {CTextFormat::format("%s and %s", "a", std::string("b")), "a and b"},
        {CTextFormat::format("[%5s][%-5s][%.2s]", "ab", "ab", "abcdef"), "[   ab][ab   ][ab]"},
        {CTextFormat::format("%s", static_cast<const char*>(nullptr)), ""},
        {CTextFormat::format("%d", 1, 2, 3), "1"},  // surplus arguments are ignored
        {CTextFormat::format("%d", true), "1"},
        {CTextFormat::format(std::string("%s!"), "x"), "x!"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CTextFormat, GbkTextsAndArgumentsPassThrough) {
    // 等级%d and 你好: GBK trail bytes never look like '%'.
    EXPECT_EQ(CTextFormat::format("\xB5\xC8\xBC\xB6%d", 12), "\xB5\xC8\xBC\xB6" "12");
    EXPECT_EQ(CTextFormat::format("%s!", "\xC4\xE3\xBA\xC3"), "\xC4\xE3\xBA\xC3!");
    // A precision never splits a double-byte character.
    EXPECT_EQ(CTextFormat::format("%.3s", "\xC4\xE3\xBA\xC3"), "\xC4\xE3");
    EXPECT_EQ(CTextFormat::format("%.1s", "\xC4\xE3" "a"), "");
    EXPECT_EQ(CTextFormat::format("%.3s", "a\xC4\xE3" "b"), "a\xC4\xE3");
}

TEST(CTextFormat, TextsThatDoNotFitAreNotFormatted) {
    const char* cases[][1] = {
        {"%s"},         // a text where an integer was given
        {"%f"},         // a double where an integer was given
        {"%d %d"},      // more conversions than arguments
        {"%n"},         // writes to memory
        {"%p"},         // pointer
        {"%*d"},        // width from the arguments
        {"%.*d"},       // precision from the arguments
        {"%1$d"},       // positional
        {"%1000d"},     // width above the cap
        {"%.1000d"},    // precision above the cap
        {"%99999999999999999999d"},  // width that would overflow
        {"%ls"},        // wide text
        {"%lc"},        // wide character
        {"%Lf"},        // long double
        {"%m"},         // error text without argument
        {"%q"},         // unknown
        {"100%"},       // cut conversion
        {"%-"},         // cut after flags
        {"%5%"},        // flags on a literal percent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTextFormat::format(c[0], 7), c[0]) << c[0];
        EXPECT_FALSE(CTextFormat::fits(c[0], {7})) << c[0];
    }
    EXPECT_EQ(CTextFormat::format("%d", "seven"), "%d");
    EXPECT_EQ(CTextFormat::format("%s", 1.5), "%s");
    EXPECT_EQ(CTextFormat::format("%d"), "%d");
    EXPECT_EQ(CTextFormat::formatOr("fallback", "%s %s", "only one"), "fallback");
    EXPECT_EQ(CTextFormat::formatOr("fallback", "%s", "fits"), "fits");
    EXPECT_EQ(CTextFormat::format(static_cast<const char*>(nullptr), 1), "");
    EXPECT_EQ(CTextFormat::formatOr("fb", nullptr, 1), "fb");
    EXPECT_TRUE(CTextFormat::fits("%d items, %s", {3, "x"}));
    EXPECT_FALSE(CTextFormat::fits(nullptr, {}));
}

TEST(CTextFormat, WideFieldsWithinTheCapFormatFully) {
    const std::string out = CTextFormat::format("%512d|%.512f", 1, 1.0);
    EXPECT_EQ(out.size(), 512u + 1 + 2 + 512);
    EXPECT_EQ(out.substr(504, 8), "       1");
    EXPECT_EQ(CTextFormat::format("%d", INT_MIN), "-2147483648");
}
