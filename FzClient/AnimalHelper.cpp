/*
 * Holds a table of sine and cosine pairs, filled once on first use and only read afterwards, and
 * draws bounded random numbers. Lookups go through wrap, so callers may add or subtract steps
 * freely.
 */
#include "FzClient/AnimalHelper.h"

#include <cmath>

#include "FzCore/base/IRandomSource.h"

namespace GEngine {

AnimalHelper::AnimalHelper() {
    for (int i = 0; i < kDirections; ++i) {
        // 45 steps of 8 degrees make exactly 360, so index 45 would repeat index 0.
        const double a = static_cast<double>(i) * kStepDegrees * 3.14159265358979323846 / 180.0;
        m_pairs[i][0] = static_cast<float>(std::sin(a));
        m_pairs[i][1] = static_cast<float>(std::cos(a));
    }
}

const AnimalHelper& AnimalHelper::table() {
    static const AnimalHelper instance;
    return instance;
}

int AnimalHelper::wrap(int i) {
    // The remainder keeps the sign of i in C++: -1 gives -1, which becomes 44.
    const int r = i % kDirections;
    return r < 0 ? r + kDirections : r;
}

float AnimalHelper::sinOf(int i) { return table().m_pairs[wrap(i)][0]; }

float AnimalHelper::cosOf(int i) { return table().m_pairs[wrap(i)][1]; }

Vector3df AnimalHelper::direction(int i) {
    const int k = wrap(i);
    return Vector3df(table().m_pairs[k][0], 0.0f, table().m_pairs[k][1]);
}

int AnimalHelper::random(int bound) {
    // A negative bound would turn into a huge one in the unsigned cast below.
    if (bound <= 0) return 0;
    return static_cast<int>(getRandomSource()->below(static_cast<uint32_t>(bound)));
}

} // namespace GEngine
