/*
 * Turns bytes into Base64 text, three bytes to four characters, with a padded group for what is
 * left over.
 */
#include "FzClient/http/ZBase64.h"

namespace GEngine {

int ZBase64::Encode(const unsigned char* data, unsigned long length, std::string& out) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.clear();
    // Null data counts as empty input: out is already cleared and the result is still 1.
    if (!data) return 1;
    out.reserve((length + 2) / 3 * 4);
    unsigned long i = 0;
    for (; i + 3 <= length; i += 3) {
        unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    unsigned long rest = length - i;
    // One byte left gives two characters, its low bits filled with zeros: 0x4D becomes indexes 19
    // and 16, so "TQ==".
    if (rest == 1) {
        unsigned v = data[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        unsigned v = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return 1;
}

} // namespace GEngine
