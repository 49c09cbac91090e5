#pragma once
// The frame-cost scene shared by the benchmark and the scene tests: n animated
// nodes of one generated key-frame mesh (the barrel of respack::md2Barrel: 48
// vertices, 72 triangles, 20 frames) with one texture, on a real driver and scene
// manager drawing into the current GL context (480x320). The model has five
// actions of four frames each; node i plays action 1 + i % 5, so all nodes are in
// one of five animation states whatever the time. Nodes stand in a grid facing
// different ways, seen from above and in front: from afar (the benchmark's view,
// the herd small in the middle of the frame) or close (the grid fills the frame,
// for pictures and picking).
#include <string>
#include <vector>

#include "FzCore/math/Vector3d.h"

namespace GEngine {
class COpenglDriver;
class CObject3D;
class CSceneManager;
class ICameraSceneNode;
} // namespace GEngine

namespace tillora::test {

class HerdScene {
public:
    static constexpr int kTextureId = 500;
    static constexpr int kMeshId = 600;
    static constexpr int kModelId = 700;
    static constexpr int kStates = 5;
    static constexpr float kFrameTime = 100.0f; // ms per key frame

    enum class View { Afar, Close };

    // Writes the resources under folder (which must exist and stay while the scene
    // lives) and builds the scene on the current GL context. Check ok().
    HerdScene(const std::string& folder, int nodes, View view = View::Afar);
    ~HerdScene();
    HerdScene(const HerdScene&) = delete;
    HerdScene& operator=(const HerdScene&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    // Clears the frame and draws the scene advanced by step ms.
    void frame(float step = 16.0f);

    GEngine::COpenglDriver* driver() const { return m_driver; }
    GEngine::CSceneManager* scene() const { return m_scene; }
    GEngine::ICameraSceneNode* camera() const { return m_camera; }
    const std::vector<GEngine::CObject3D*>& nodes() const { return m_nodes; }
    // Where node i stands (its position; the barrel rises from there).
    static GEngine::Vector3df placement(int i, int nodes);

private:
    bool fail(const std::string& what);

    std::string m_error;
    GEngine::COpenglDriver* m_driver = nullptr;
    GEngine::CSceneManager* m_scene = nullptr;
    GEngine::ICameraSceneNode* m_camera = nullptr;
    std::vector<GEngine::CObject3D*> m_nodes;
};

} // namespace tillora::test
