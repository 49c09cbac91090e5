#pragma once
#include <cstdint>
#include <string>

#include "FzCore/math/CPoint2d.h"
#include "FzCore/math/Vector3d.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RanchAssets.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace GEngine {
class Animal;
class AnimalData;
class AnimalObj3D;
class CCamera;
class CDevice;
class CDataPool;
class CObject3D;
class COpenglDriver;
class CSceneManager;
class CUIManager;
class ISceneManager;
} // namespace GEngine

namespace tillora::test {


// Pictures, a cube mesh and the animal models written to a temporary folder and
// loaded into a scene manager's caches and, when given, a driver's texture cache.
class RanchResources {
public:
    bool load(GEngine::CSceneManager* scene, GEngine::COpenglDriver* driver, std::string* error);
    TempDir dir;
};

// The data pool with the ranch's base data loaded from a generated pack, the actor
// factory installed and the own ranch shown. Animals are added to the own ranch.
class RanchData {
public:
    explicit RanchData(GEngine::ISceneManager* scene);
    ~RanchData();
    RanchData(const RanchData&) = delete;
    RanchData& operator=(const RanchData&) = delete;

    GEngine::CDataPool* pool() const { return m_pool; }
    GEngine::AnimalData& animals() const;
    // A non-pet of that kind and growth stage, placement pending.
    GEngine::Animal* add(uint32_t id, uint32_t kind, uint32_t stage, bool male = true);
    GEngine::Animal* addPet(uint32_t id, uint32_t kind);
    // The scene pass: new actors get id, model and start place and join the scene.
    void place();
    static GEngine::AnimalObj3D* actor(const GEngine::Animal* a);

private:
    DataPoolEnv m_env{false};
    GEngine::ISceneManager* m_scene;
    GEngine::CDataPool* m_pool;
};

// The ranch camera of the scene (start view 0, looking at the origin, y up),
// made as the client makes it and added to the scene; null when it is not made.
GEngine::CCamera* addRanchCamera(GEngine::CSceneManager* scene);

// The engine as the client brings it up, on the headless context: device, UI
// layout, touches no view takes going to the scene, the ranch resources, the ranch
// camera (start view 0, the client's projection) and the data pool. Frames run
// through UiDriver with the scene drawn, at a fixed 16 ms.
class RanchGlTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The world point on the screen: x from the left, y from the top (the shell's).
    GEngine::CPoint2di project(const GEngine::Vector3df& world) const;
    // A tap at a screen point (top-left origin) through the real touch path: down,
    // a frame, up, a frame.
    void tapAt(const GEngine::CPoint2di& p);
    // A tap on the centre of the actor's cube as drawn now.
    void tapActor(GEngine::AnimalObj3D* actor);
    // Frames until pred holds or max frames have run; whether it held.
    template <class Pred>
    bool runUntil(Pred pred, int max) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            ui.frame();
        }
        return pred();
    }
    // A plain model node with that id at a place (the crib, decorations).
    GEngine::CObject3D* addProp(int nodeId, const GEngine::Vector3df& at);

    GEngine::CDevice* device = nullptr;
    GEngine::CSceneManager* scene = nullptr;
    GEngine::COpenglDriver* driver = nullptr;
    GEngine::CUIManager* uiManager = nullptr;
    GEngine::CCamera* camera = nullptr;
    RanchResources resources;
    RanchData* data = nullptr;
    UiDriver ui{16.0f, true};
};

} // namespace tillora::test
