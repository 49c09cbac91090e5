// The generated pinyin tables and their look-ups.
#include "IPhoneView/SqPy.h"

#include "FzClient/data/TextCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

using namespace GEngine;

namespace {

// The syllable of a character given in UTF-8, through its GB2312 bytes.
std::string syllableOf(const std::string& utf8) {
    // The two failure marks tell a failing case apart: "?" means the text did not become exactly
    // two GBK bytes (an ASCII letter gives one), "-" means the bytes were fine but convertToWordPy
    // returned false.
    std::string gbk;
    if (!utf8ToGbk(utf8, gbk) || gbk.size() != 2) return "?";
    char out[SqPy::kMaxSyllable] = {};
    const unsigned char code[2] = {static_cast<unsigned char>(gbk[0]), static_cast<unsigned char>(gbk[1])};
    return SqPy::convertToWordPy(code, out, sizeof out) ? out : "-";
}

} // namespace

TEST(SqPy, TablesCoverGb2312InOrder) {
    EXPECT_EQ(SqPy::code_index[0].gb[0], 0xB0);
    EXPECT_EQ(SqPy::code_index[0].gb[1], 0xA1);
    EXPECT_EQ(SqPy::code_index[SqPy::kCodeCount - 1].gb[0], 0xF7);
    EXPECT_EQ(SqPy::code_index[SqPy::kCodeCount - 1].gb[1], 0xFE);
    std::set<int> used;
    for (int i = 0; i < SqPy::kCodeCount; ++i) {
        const tag_code_index& row = SqPy::code_index[i];
        // The two bytes are compared as one number, high byte first: 0xB0 0xA1 is 176 * 256 + 161
        // = 45217. Strictly less also rules out a code listed twice.
        if (i) {
            const tag_code_index& prev = SqPy::code_index[i - 1];
            ASSERT_LT(prev.gb[0] * 256 + prev.gb[1], row.gb[0] * 256 + row.gb[1]) << i;
        }
        ASSERT_GE(row.py, 0);
        ASSERT_LT(row.py, SqPy::kSyllableCount);
        // With the range checked above, a set as large as kSyllableCount can only mean that each
        // number from 0 up occurs at least once.
        used.insert(row.py);
    }
    EXPECT_EQ(used.size(), static_cast<size_t>(SqPy::kSyllableCount)) << "every syllable is some character's";
    for (int i = 0; i < SqPy::kSyllableCount; ++i) {
        const tag_py_match& row = SqPy::p_match[i];
        // A row's number is its position, so a number from code_index can index p_match directly,
        // as KnownRows does.
        ASSERT_EQ(row.num, i);
        // Strictly less leaves room for the terminating zero in a buffer of kMaxSyllable bytes.
        ASSERT_LT(std::strlen(row.py), SqPy::kMaxSyllable);
        for (const char* c = row.py; *c; ++c) ASSERT_TRUE(*c >= 'a' && *c <= 'z') << row.py;
        if (i) {
            ASSERT_LT(std::strcmp(SqPy::p_match[i - 1].py, row.py), 0) << "alphabetical";
        }
    }
}

TEST(SqPy, KnownRows) {
    struct Case {
        unsigned char hi, lo;
        unsigned cp;
        int number;
        const char* py;
        // The letters' phone keypad digits read as one decimal number: "bao" is 2, 2, 6 and so
        // 226; "xue" is 9, 8, 3 and so 983.
        uint32_t keypad;
    };
    // 啊 埃 抱 as given; 削 and 齄 keep their syllables under this table's numbers.
    const Case cases[] = {
        {0xB0, 0xA1, 0x554A, 0, "a", 2},       {0xB0, 0xA3, 0x57C3, 1, "ai", 24},
        {0xB1, 0xA7, 0x62B1, 9, "bao", 226},   {0xCF, 0xF7, 0x524A, 348, "xue", 983},
        {0xF7, 0xFE, 0x9F44, 374, "zha", 942},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.py);
        const int n = SqPy::binarySearch(c.hi, c.lo);
        EXPECT_EQ(n, c.number);
        EXPECT_STREQ(SqPy::syllable(n), c.py);
        EXPECT_EQ(SqPy::p_match[n].keypad, c.keypad);
        bool found = false;
        // A plain scan, so the code point check does not depend on binarySearch. The first ucs
        // byte is the high one: 0x55 * 256 + 0x4A is 0x554A.
        for (const tag_code_index& row : SqPy::code_index) {
            if (row.gb[0] == c.hi && row.gb[1] == c.lo) {
                found = true;
                EXPECT_EQ(row.ucs[0] * 256u + row.ucs[1], c.cp);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(SqPy, SyllablesOfCharacters) {
    struct Case {
        const char* ch;
        const char* py;
    };
    // ü is written v; the five characters of lve and nve have their syllables.
    const Case cases[] = {
        {"王", "wang"}, {"小", "xiao"}, {"明", "ming"}, {"张", "zhang"}, {"绿", "lv"}, {"女", "nv"},
        {"掠", "lve"},  {"略", "lve"},  {"锊", "lve"},  {"疟", "nve"},   {"虐", "nve"}, {"齄", "zha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(syllableOf(c.ch), c.py);
    }
}

TEST(SqPy, CodesOutsideTheTableGiveNumberZero) {
    // Zero is also the number of "a" (see KnownRows), so the result alone does not tell a miss
    // from 啊.
    EXPECT_EQ(SqPy::binarySearch(0xB0, 0xA0), 0);
    EXPECT_EQ(SqPy::binarySearch(0xD7, 0xFA), 0) << "the unassigned end of row 55";
    EXPECT_EQ(SqPy::binarySearch(0x82, 0xC7), 0) << "a GBK-only character";
    EXPECT_EQ(SqPy::binarySearch(0xF8, 0xA1), 0);
    EXPECT_EQ(SqPy::binarySearch(0, 0), 0);
    EXPECT_EQ(SqPy::syllable(401), nullptr);
    EXPECT_EQ(SqPy::syllable(-1), nullptr);

    // The output is left alone when the syllable does not fit.
    char small[3] = {'x', 'y', 'z'};
    const unsigned char zhuang[2] = {0xD7, 0xAF}; // 庄
    // "zhuang" needs seven bytes with its terminator and small has three. The array is no C
    // string, hence the explicit length in the comparison below.
    EXPECT_FALSE(SqPy::convertToWordPy(zhuang, small, sizeof small));
    EXPECT_EQ(std::string(small, 3), "xyz");
}
