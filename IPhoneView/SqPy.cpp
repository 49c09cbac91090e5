/*
 * Turns a GB2312 byte pair into a toneless pinyin syllable in two lookups: a binary search gives
 * the syllable's number, and a scan of the syllable table gives its letters.
 */
#include "IPhoneView/SqPy.h"

#include <cstring>

namespace GEngine {

int SqPy::binarySearch(unsigned char first, unsigned char second, int /*mode*/) {
    // Both codes are built high byte first to follow the table's ascending order; bytes 176 and
    // 161 make 45217.
    const int key = first * 256 + second;
    int lower = 0;
    int upper = kCodeCount - 1;
    while (lower <= upper) {
        const int middle = (lower + upper) / 2;
        const int code = code_index[middle].gb[0] * 256 + code_index[middle].gb[1];
        if (code == key) return code_index[middle].py;
        if (code < key) lower = middle + 1;
        else upper = middle - 1;
    }
    return 0;
}

const char* SqPy::syllable(int number) {
    for (const tag_py_match& row : p_match) {
        if (row.num == number) return row.py;
    }
    return nullptr;
}

bool SqPy::convertToWordPy(const unsigned char gb[2], char* out, size_t outSize) {
    const char* py = syllable(binarySearch(gb[0], gb[1]));
    if (!py || !out) return false;
    // n counts the NUL, so "zhuang" needs 7 bytes.
    const size_t n = std::strlen(py) + 1;
    if (n > outSize) return false;
    std::memcpy(out, py, n);
    return true;
}

} // namespace GEngine
