#pragma once
#include <vector>

#include "FzClient/data/CTextFormat.h"

namespace tillora::test {

// Whether a text's conversions take these arguments (up to four), as the
// checked formatter decides.
inline bool textFits(const char* text, const std::vector<GEngine::CTextFormat::Arg>& a) {
    using F = GEngine::CTextFormat;
    switch (a.size()) {
    case 0: return F::fits(text, {});
    case 1: return F::fits(text, {a[0]});
    case 2: return F::fits(text, {a[0], a[1]});
    case 3: return F::fits(text, {a[0], a[1], a[2]});
    default: return F::fits(text, {a[0], a[1], a[2], a[3]});
    }
}

} // namespace tillora::test
