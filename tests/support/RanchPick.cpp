/*
 * Finds an animal a test can tap: world points are projected to the 480 x 320 screen, animals
 * outside a central window are dropped, and the rest are ranked by distance to the camera. It
 * reads the live camera and pool through peekInstance(), so it creates neither.
 */
#include "tests/support/RanchPick.h"

#include <algorithm>
#include <vector>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CCamera.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/math/Matrix4f.h"

using namespace GEngine;

namespace tillora::test {

// The matrix is column-major, so M[12] to M[15] hold the translation. A point on the camera's axis
// has x and y of 0 and lands on (240, 160).
CPoint2di shellPointOf(CCamera* camera, const Vector3df& w) {
    const Matrix4f vp = camera->getProjectionMatrix() * camera->getViewMatrix();
    const float* M = vp.pointer();
    const float x = M[0] * w.x + M[4] * w.y + M[8] * w.z + M[12];
    const float y = M[1] * w.x + M[5] * w.y + M[9] * w.z + M[13];
    const float h = M[3] * w.x + M[7] * w.y + M[11] * w.z + M[15];
    // Dividing by a negative h would mirror a point behind the camera onto the screen.
    if (h <= 0.0f) return CPoint2di(-1, -1);
    return CPoint2di(static_cast<int>((x / h + 1.0f) * 240.0f + 0.5f), static_cast<int>((1.0f - y / h) * 160.0f + 0.5f));
}

bool animalInView(bool pet, float height, int nth, uint32_t& id, CPoint2di& at) {
    CCamera* camera = CCamera::peekInstance();
    CDataPool* pool = CDataPool::peekInstance();
    if (!camera || !pool) return false;
    struct Seen {
        float distance;
        uint32_t id;
        CPoint2di at;
    };
    std::vector<Seen> seen;
    AnimalData& animals = pool->getCurRanchAnimalData();
    for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
        Animal* a = animals.valueActiveAnimalByIndex(i);
        AnimalObj3D* actor = AnimalObj3D::of(a);
        if (!actor || !actor->getParent() || !actor->getVisible() || a->isPet() != pet) continue;
        const Vector3df middle = actor->getAbsolutePosition() + Vector3df(0, height, 0);
        const CPoint2di p = shellPointOf(camera, middle);
        if (p.x < 160 || p.x > 400 || p.y < 90 || p.y > 250) continue;
        seen.push_back({(middle - camera->getAbsolutePosition()).getLength(), a->uID, p});
    }
    if (seen.empty()) return false;
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return x.distance < y.distance; });
    // The index wraps: with three animals seen, nth = 4 takes the second nearest.
    const Seen& pick = seen[static_cast<size_t>(nth) % seen.size()];
    id = pick.id;
    at = pick.at;
    return true;
}

} // namespace tillora::test
