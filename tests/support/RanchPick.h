#pragma once
#include <cstdint>

#include "FzCore/math/CPoint2d.h"
#include "FzCore/math/Vector3d.h"

namespace GEngine {
class CCamera;
}

namespace tillora::test {

// Where the camera draws a world point, in shell coordinates (top-left origin);
// (-1, -1) for a point behind the camera.
GEngine::CPoint2di shellPointOf(GEngine::CCamera* camera, const GEngine::Vector3df& world);

// An animal of the ranch on screen drawn in the middle of the screen, where no
// bar covers it, a pet or not as asked: its id and where to tap it (its middle,
// `height` above its place). The nearest to the camera first; nth > 0 takes the
// ones behind it (in turn, around). False when none is. Under the game lock.
bool animalInView(bool pet, float height, int nth, uint32_t& id, GEngine::CPoint2di& at);

} // namespace tillora::test
