/*
 * Converts a whole text with a single iconv call and hands back a result only if the entire input
 * was consumed.
 */
#include "tools/respack/lib/GbkText.h"

#include <iconv.h>

#include <vector>

namespace respack {

bool utf8ToGbkText(const std::string& utf8, std::string& out) {
    out.clear();
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // iconv wants a non-const input pointer, so it reads from a copy.
    std::vector<char> in(utf8.begin(), utf8.end());
    // GBK never takes more bytes than UTF-8 for the same characters.
    std::vector<char> buffer(utf8.size() + 4);
    char* inp = in.data();
    char* outp = buffer.data();
    size_t inLeft = in.size(), outLeft = buffer.size();
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    // outLeft has shrunk by the bytes written, so the difference is the length.
    if (ok) out.assign(buffer.data(), buffer.size() - outLeft);
    return ok;
}

} // namespace respack
