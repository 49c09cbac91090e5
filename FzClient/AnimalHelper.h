#pragma once
#include <cstdint>

#include "FzCore/math/Vector3d.h"

namespace GEngine {

// The 45 compass directions of the ranch walk, 8 degrees apart, so that walking needs
// no trigonometry, and the walk's random choices (drawn from the program's random
// source, which tests replace with a fixed sequence).
class AnimalHelper {
public:
    static constexpr int kDirections = 45;
    static constexpr float kStepDegrees = 8.0f;

    // (sin a, cos a) of a = i x 8 degrees; i is taken modulo 45.
    static float sinOf(int i);
    static float cosOf(int i);
    // The unit vector of direction i on the ground: (sin a, 0, cos a).
    static Vector3df direction(int i);
    // Direction index i brought into 0 to 44.
    static int wrap(int i);
    // A value in [0, bound) from the random source; 0 for a bound of 0 or less.
    static int random(int bound);

private:
    AnimalHelper();
    static const AnimalHelper& table();

    float m_pairs[kDirections][2];
};

} // namespace GEngine
