#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FzCore/scene/CMD2MeshFileLoader.h"
#include "FzCore/scene/IMeshCache.h"
#include "FzCore/video/CPackageList.h"

namespace GEngine {

// The meshes of the mesh packages listed in "mesh.xml", loaded on first request and
// shared by every model until the cache goes. Used on the GL thread only.
class CMeshCache : public IMeshCache {
public:
    CMeshCache();
    ~CMeshCache() override;
    CMeshCache(const CMeshCache&) = delete;
    CMeshCache& operator=(const CMeshCache&) = delete;

    // Folder that package paths are relative to; getRunPath() unless set.
    void setResourceFolder(const std::string& folder) {
        m_resourceFolder = folder;
        m_resourceFolderSet = true;
    }

    bool LoadConfigFile(const std::string& path) override;
    // A package that is missing or damaged is skipped (getLastError() says why) and
    // the result is false; the other packages stay usable.
    bool LoadConfigFile(const TiXmlDocument& doc) override;
    IAnimatedMesh* getMesh(const std::string&, const std::string&) override { return nullptr; }
    IAnimatedMesh* getMesh(int id, const std::string& package = std::string()) override;
    void removeMesh(const std::string&, const std::string&) override {}
    void removeMesh(int, const std::string&) override {}
    int getMeshCount() override { return 0; }

    std::vector<std::string> getPackageNames() const;
    // A new scene frame: every loaded mesh hears of it (IAnimatedMesh::beginFrame).
    void beginFrame();
    const std::string& getLastError() const { return m_lastError; }

private:
    CPackageFile* findPackage(int id, const std::string& package) const;

    CMD2MeshFileLoader m_loader;
    CPackageList m_packages;
    std::map<int, IAnimatedMesh*> m_meshes;
    // Ids whose data was refused, so a model asking every frame is not read again
    // (forgotten when a package is read anew).
    std::set<int> m_refused;
    std::string m_resourceFolder;
    bool m_resourceFolderSet = false;
    std::string m_lastError;
};

} // namespace GEngine
