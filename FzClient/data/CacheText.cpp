/*
 * Stores and reads back length-prefixed texts under a byte limit that both sides share: the writer
 * cuts at gbkFitLength, while the reader refuses a longer length instead of cutting it.
 */
#include "FzClient/data/CacheText.h"

#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

namespace GEngine {

size_t gbkFitLength(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A lead byte at the very end counts as one byte. Two double-byte characters with limit 3
        // give 2, because the second would end at 4.
        const size_t step = (b >= 0x81 && b <= 0xFE && i + 1 < text.size()) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

void writeCacheText(CByteWriter& w, const std::string& text, size_t maxLength, uint8_t key) {
    const size_t n = gbkFitLength(text, maxLength);
    w.u32le(static_cast<uint32_t>(n));
    if (key == 0) {
        w.bytes(text.data(), n);
    } else {
        w.str(xorScrambled(text.substr(0, n), key));
    }
}

bool readCacheText(CByteReader& r, std::string& out, size_t maxLength, uint8_t key) {
    const uint32_t n = r.u32le();
    if (!r.ok() || n > maxLength) {
        r.fail();
        return false;
    }
    out = r.str(n);
    if (!r.ok()) return false;
    if (key != 0) xorScramble(out.data(), out.size(), key);
    return true;
}

} // namespace GEngine
