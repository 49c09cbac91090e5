#pragma once
#include <cstddef>
#include <cstdint>

namespace GEngine {

// One Chinese character of GB2312: its two bytes in text order, its code point
// (high byte first) and the number of its pinyin syllable.
struct tag_code_index {
    unsigned char gb[2];
    unsigned char ucs[2];
    int32_t py;
};

// One pinyin syllable: its number, the syllable in lower-case letters (u-umlaut
// written as "v") and its digits on a phone keypad.
struct tag_py_match {
    int32_t num;
    const char* py;
    uint32_t keypad;
};

// Pinyin of the GB2312 characters, for sorting names by their first letter.
// The tables are generated at build time from the Unihan readings (the first
// Mandarin reading of each character, without tones) over GB2312 as iconv
// decodes it; syllables are numbered alphabetically.
class SqPy {
public:
    static constexpr int kCodeCount = 6763;
    static constexpr int kSyllableCount = 401;
    // Longest syllable with its NUL.
    static constexpr size_t kMaxSyllable = 8;

    // Ascending by GB2312 code.
    static const tag_code_index code_index[kCodeCount];
    // Ascending by number (and so alphabetically).
    static const tag_py_match p_match[kSyllableCount];

    // The syllable number of a GB2312 character; 0 when the code is not one.
    static int binarySearch(unsigned char first, unsigned char second, int mode = 1);
    // Writes the character's syllable with its NUL into out (outSize bytes) and
    // answers true; leaves out unchanged and answers false when the syllable does
    // not fit or has no row.
    static bool convertToWordPy(const unsigned char gb[2], char* out, size_t outSize);
    // The syllable of a number, or null.
    static const char* syllable(int number);
};

} // namespace GEngine
