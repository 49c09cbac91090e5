/*
 * Computes order totals in whole tenths, with -1 from totalTenths becoming an empty text.
 */
#include "Platform/services/IStorePlatformKit.h"

#include <climits>
#include <cstdio>

namespace GEngine {

long long tag_platform_order::totalTenths() const {
    if (count < 0 || unitPriceTenths < 0) return -1;
    // Widened before multiplying, so two large ints can't overflow ahead of the INT_MAX check.
    const long long total = static_cast<long long>(count) * unitPriceTenths;
    return total > INT_MAX ? -1 : total;
}

std::string tag_platform_order::totalText() const {
    const long long tenths = totalTenths();
    if (tenths < 0) return std::string();
    char text[32];
    // 15 tenths give "1.5" and 0 gives "0.0".
    std::snprintf(text, sizeof text, "%lld.%lld", tenths / 10, tenths % 10);
    return text;
}

} // namespace GEngine
