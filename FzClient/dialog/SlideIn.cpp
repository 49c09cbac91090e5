/*
 * Adds the distance of the finished stretches to the current one, so neighbouring formulas meet,
 * at 31.25 after 125 ms and 218.75 after 375 ms, before the fraction is cut.
 */
#include "FzClient/dialog/SlideIn.h"

namespace GEngine {

namespace {
constexpr double kSpeed = 0.25;
constexpr double kFastFrom = 125.0;
constexpr double kSlowFrom = 375.0;
} // namespace

int slideInDistance(float t) {
    const double ms = t;
    if (ms < kFastFrom)
        return static_cast<int>(ms * kSpeed);
    if (ms < kSlowFrom)
        return static_cast<int>(kSpeed * 3.0 * (ms - kFastFrom) + kSpeed * kFastFrom);
    return static_cast<int>(kSpeed * 0.5 * (ms - kSlowFrom) + kSpeed * kFastFrom + kSpeed * 3.0 * (kSlowFrom - kFastFrom));
}

} // namespace GEngine
