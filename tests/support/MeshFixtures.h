#pragma once
// Mesh and model fixtures built at test time through the respack library, and a
// scene manager that hands the models their real mesh and model caches.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "FzCore/base/FileBytes.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/scene/ISceneNode.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/PackageWriter.h"

namespace tillora::test {

struct MeshPackageFixture {
    std::string name;
    std::string path = "/res/";
    int kind = respack::kMeshPackage;
    std::vector<respack::PackageItem> items;
};

inline respack::PackageItem meshItem(int id, const respack::Md2Model& model) {
    respack::PackageItem item;
    item.id = id;
    item.data = respack::buildMd2(model);
    return item;
}

// 22000 copies of the triangle (0, 0, 0) (10, 0, 0) (0, 0, 10) in file axes, in
// two frames (the second moved 4 along x), each corner with a texture coordinate value
// of its own: 66000 pairs of vertex and texture coordinate, more than 16-bit indices
// can address. scale multiplies every length.
inline respack::Md2Model unindexableTriangles(float scale = 1.0f) {
    respack::Md2Model m;
    m.skinWidth = m.skinHeight = 256;
    for (int i = 0; i < 65536; ++i)
        m.texCoords.push_back({static_cast<int16_t>(i % 256), static_cast<int16_t>(i / 256)});
    for (int t = 0; t < 22000; ++t) {
        respack::Md2Triangle tri;
        for (int k = 0; k < 3; ++k) {
            tri.vertex[k] = static_cast<uint16_t>(k);
            tri.texCoord[k] = static_cast<uint16_t>((t * 3 + k) % 65536);
        }
        m.triangles.push_back(tri);
    }
    respack::Md2Frame f;
    f.scale[0] = f.scale[1] = f.scale[2] = scale;
    f.vertices.resize(3);
    f.vertices[1].x = 10;
    f.vertices[2].z = 10;
    m.frames = {f, f};
    m.frames[1].translate[0] = 4 * scale;
    return m;
}

// Writes the packages under folder and returns the matching "mesh.xml".
inline std::string writeMeshPackages(const std::string& folder, const std::vector<MeshPackageFixture>& packages,
                                     const std::string& suffix = ".mpk") {
    std::vector<respack::PackageListing> listings;
    for (const MeshPackageFixture& p : packages) {
        const std::string file = folder + p.path + p.name + suffix;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        if (!GEngine::writeFileAtomic(file, respack::buildPackage(p.kind, p.items)))
            throw std::runtime_error("cannot write " + file);
        respack::PackageListing listing{p.name, p.path, {}};
        for (const auto& item : p.items)
            listing.files.emplace_back("mesh" + std::to_string(item.id) + ".md2", item.id);
        listings.push_back(listing);
    }
    return respack::buildPackageListXml(suffix, listings, "meshes");
}

// Owns a mesh cache and a model cache and passes the models' questions to them;
// everything about nodes, cameras and passes is left out.
class ModelSceneManager : public GEngine::ISceneManager {
public:
    explicit ModelSceneManager(GEngine::IVedioDriver* driver = nullptr) : m_driver(driver), m_models(this) {}

    GEngine::CMeshCache& meshes() { return m_meshes; }
    GEngine::CModelCache& models() { return m_models; }

    void drawAll(float, void*) override {}
    GEngine::IVedioDriver* getVedioDriver() override { return m_driver; }
    GEngine::ISceneNode* getRootSceneNode() override { return nullptr; }
    void addCameraNode(GEngine::ICameraSceneNode*) override {}
    GEngine::ICameraSceneNode* getActivateCamera() override { return nullptr; }
    void addSceneNode(GEngine::ISceneNode*) override {}
    GEngine::ISceneNode* getSceneNodeById(int) override { return nullptr; }
    GEngine::ISceneCollisionManager* getSceneCollisionManager() override { return nullptr; }
    void addInput(GEngine::CBaseUserInput*) override {}
    GEngine::CBaseUserInput* getActivateInput() override { return nullptr; }
    GEngine::IAnimatedMesh* getMesh(int id, const std::string& package) override {
        return m_meshes.getMesh(id, package);
    }
    GEngine::IMeshCache* getMeshCache() override { return &m_meshes; }
    GEngine::IModel* getModel(int id) override { return m_models.createModel(id); }
    GEngine::IModel* getModel(const std::string& name) override { return m_models.createModel(name); }
    GEngine::IModelCache* getModelCache() override { return &m_models; }
    GEngine::ExtraInfo* getModelExtraInfo(int id) const override { return m_models.getModelExtraInfo(id); }
    GEngine::ISceneNode* createBillBoardSceneNode(const GEngine::CDimension2d<float>&) override { return nullptr; }
    GEngine::ITriangleSelector* createTriangleSelectorFromBoundingBox(GEngine::ISceneNode*) override {
        return nullptr;
    }
    bool registerNodeForRendering(GEngine::ISceneNode*, GEngine::E_SCENE_NODE_RENDER_PASS) override { return false; }
    bool isCulled(const GEngine::ISceneNode*) override { return false; }
    void addTimeCounter(GEngine::CTimeCounter*) override {}
    void removeTimeCounter(GEngine::CTimeCounter*) override {}
    void addSkyBoxSceneNode(GEngine::ISceneNode*) override {}

private:
    GEngine::IVedioDriver* m_driver;
    GEngine::CMeshCache m_meshes;
    GEngine::CModelCache m_models;
};

} // namespace tillora::test
