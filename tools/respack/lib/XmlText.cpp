/*
 * Replaces markup characters with entities in a single pass, so the ampersands it inserts are not
 * escaped again.
 */
#include "tools/respack/lib/XmlText.h"

namespace respack {

std::string xmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Apostrophes pass unchanged, so attribute values must be double-quoted.
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace respack
