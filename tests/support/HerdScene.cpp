/*
 * Builds a herd of animated barrels by the same route as real game data. The constructor generates
 * a skin, a mesh and a model, writes them as packages with XML lists, loads those lists through
 * the engine's caches, and then adds a camera and the nodes. The first step that fails leaves its
 * message in m_error and ends the construction, so ok() has to be checked before frame(), which
 * uses the scene without a null check.
 */
#include "tests/support/HerdScene.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "FzCore/base/FileBytes.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/support/TestCamera.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/ModelXmlWriter.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

// Four colour bands round the barrel, brighter in the upper half of the skin.
uint32_t skinPixel(int x, int y) {
    // Each band is 16 pixels wide, so the four fill the 64 pixel skin once.
    static const uint32_t kBands[4] = {0xC83232u, 0x32B43Cu, 0x3250C8u, 0xDCC828u};
    uint32_t rgb = kBands[(x / 16) % 4];
    // Halves all three channels at once; the mask removes the bit each channel would shift into
    // its neighbour. 0x32B43C becomes 0x195A1E, and the return adds an alpha of 0xFF below it.
    if (y >= 32) rgb = (rgb >> 1) & 0x7F7F7Fu;
    return rgb << 8 | 0xFFu;
}

// Distance between neighbouring nodes in world units, the same along x and z.
constexpr float kSpacing = 36.0f;

// The grid is about one and a half times as wide as it is deep.
int columns(int nodes) { return std::max(1, static_cast<int>(std::ceil(std::sqrt(nodes * 1.5)))); }

} // namespace

// Centres the grid on the origin, filling it row by row. For 100 nodes there are 13 columns and 8
// rows: node 0 stands at (-216, 0, -126), node 99 in column 8 of row 7 at (72, 0, 126).
Vector3df HerdScene::placement(int i, int nodes) {
    const int cols = columns(nodes);
    // Rounds up, so a last row that is only partly filled still counts.
    const int rows = (nodes + cols - 1) / cols;
    const int col = i % cols, row = i / cols;
    return Vector3df((col - (cols - 1) / 2.0f) * kSpacing, 0.0f, (row - (rows - 1) / 2.0f) * kSpacing);
}

bool HerdScene::fail(const std::string& what) {
    // Keeps the first message, which names the cause. Returning false lets callers fail and report
    // in one expression.
    if (m_error.empty()) m_error = what;
    return false;
}

HerdScene::HerdScene(const std::string& folder, int nodes, View view) {
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return writeFileAtomic(path, bytes) || fail("cannot write " + path);
    };

    // The ids tie the pieces together: an item carries the id its listing gives for the file name,
    // and the model refers to mesh and texture by those same ids.
    respack::PackageItem skin;
    skin.id = kTextureId;
    skin.data = respack::encodePng(respack::makePngSpec(64, 64, 2, 8, skinPixel));
    respack::PackageItem mesh;
    mesh.id = kMeshId;
    mesh.data = respack::buildMd2(respack::md2Barrel(20));

    respack::ModelSpec model;
    model.id = kModelId;
    model.name = "barrel";
    model.meshId = kMeshId;
    model.texId = kTextureId;
    model.animate = "true";
    model.actId = 1;
    model.cullface = "B";
    // Splits the 20 key frames into runs that do not overlap: action 1 plays frames 0 to 3, action
    // 2 frames 4 to 7, action 5 frames 16 to 19.
    for (int a = 0; a < kStates; ++a) {
        respack::ModelActionSpec action;
        action.id = a + 1;
        action.begin = a * 4;
        action.end = a * 4 + 3;
        action.delta = kFrameTime;
        model.actions.push_back(action);
    }

    respack::PackageListing skins;
    skins.name = "skins";
    skins.path = "/res/";
    skins.files.emplace_back("barrel.png", kTextureId);
    respack::PackageListing meshes;
    meshes.name = "meshes";
    meshes.path = "/res/";
    meshes.files.emplace_back("barrel.md2", kMeshId);
    respack::ModelAreaSpec farm;
    farm.name = "farm";
    farm.models.push_back(model);
    // The chain stops at the first file that cannot be written; driver and scene are then still
    // null.
    if (!write("res/skins.pkg", respack::buildPackage(respack::kPicturePackage, {skin})) ||
        !write("texture.xml", respack::buildPackageListXml(".pkg", {skins})) ||
        !write("res/meshes.mpk", respack::buildPackage(respack::kMeshPackage, {mesh})) ||
        !write("mesh.xml", respack::buildPackageListXml(".mpk", {meshes}, "meshes")) ||
        !write("model.xml", respack::buildModelXml({farm})))
        return;

    m_driver = new COpenglDriver();
    m_driver->setViewPort(CDimension2d<int>(480, 320));
    m_scene = new CSceneManager(m_driver);
    m_driver->getCTextureCache()->setResourceFolder(folder);
    m_scene->getCMeshCache()->setResourceFolder(folder);
    if (!m_driver->getTextureCache()->LoadConfigFile(folder + "/texture.xml")) {
        fail("texture.xml refused");
        return;
    }
    if (!m_scene->getMeshCache()->LoadConfigFile(folder + "/mesh.xml")) {
        fail("mesh.xml refused");
        return;
    }
    if (!m_scene->getModelCache()->LoadConfigFile(folder + "/model.xml")) {
        fail("model.xml refused");
        return;
    }

    auto* camera = new TestCamera(m_scene);
    camera->setAspectRatio(480.0f / 320.0f);
    if (view == View::Close) {
        // Just far enough up and back that the whole grid is in view.
        const float width = columns(nodes) * kSpacing;
        // Height and distance grow with the grid's width: 100 nodes make it 468 wide, which puts
        // the camera at about (0, 277, 311).
        camera->place(Vector3df(0, 0.55f * width + 20.0f, 0.6f * width + 30.0f), Vector3df(0, 8, 0));
    } else {
        camera->place(Vector3df(0, 220, 260), Vector3df(0, 10, 0));
    }
    m_scene->addCameraNode(camera);
    m_camera = camera;

    for (int i = 0; i < nodes; ++i) {
        auto* node = new CObject3D(m_scene);
        node->setID(i + 1);
        node->setActionId(1 + i % kStates);
        node->setModelId(kModelId);
        node->setPosition(placement(i, nodes));
        // 47 and 360 share no factor, so headings repeat only after 360 nodes; node 8 faces 376 -
        // 360 = 16 degrees.
        node->setRotation(Vector3df(0, static_cast<float>((i * 47) % 360), 0));
        m_scene->addSceneNode(node);
        // A model that cannot be found would otherwise show only as an empty picture or a frame
        // cost that is too low.
        if (!node->getModel()) {
            fail("the barrel model was not found");
            return;
        }
        m_nodes.push_back(node);
    }
}

HerdScene::~HerdScene() {
    // The scene was built on the driver, so it goes first. Either pointer is null if the
    // constructor stopped before creating it.
    if (m_scene) m_scene->release();
    if (m_driver) m_driver->release();
}

void HerdScene::frame(float step) {
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_scene->drawAll(step, nullptr);
}

} // namespace tillora::test
