/*
 * Finds a mesh by id, loading it from its package on the first request and keeping it until
 * destruction. getMesh tries the loaded meshes first, then the packages, and finally hands the
 * entry's bytes to the loader. Only success fills m_meshes, and only a loader refusal fills
 * m_refused.
 */
#include "FzCore/scene/CMeshCache.h"

#include <tinyxml.h>

#include <cstdio>

#include "FzCore/base/AppPath.h"
#include "FzCore/scene/IAnimatedMesh.h"

namespace GEngine {

CMeshCache::CMeshCache() = default;

CMeshCache::~CMeshCache() {
    // Gives up the reference held since createMesh.
    for (auto& [id, mesh] : m_meshes)
        mesh->release();
    m_meshes.clear();
}

bool CMeshCache::LoadConfigFile(const std::string& path) {
    TiXmlDocument doc;
    if (!doc.LoadFile(path, TIXML_ENCODING_LEGACY)) {
        m_lastError = "\"" + path + "\" cannot be read or parsed";
        return false;
    }
    return LoadConfigFile(doc);
}

bool CMeshCache::LoadConfigFile(const TiXmlDocument& doc) {
    const std::string base = m_resourceFolderSet ? m_resourceFolder : getRunPath();
    return m_packages.load(doc, false, base, "mesh cache", m_lastError);
}

std::vector<std::string> CMeshCache::getPackageNames() const { return m_packages.names(); }

CPackageFile* CMeshCache::findPackage(int id, const std::string& package) const {
    return m_packages.find(id, package);
}

void CMeshCache::beginFrame() {
    for (auto& entry : m_meshes) entry.second->beginFrame();
}

IAnimatedMesh* CMeshCache::getMesh(int id, const std::string& package) {
    auto it = m_meshes.find(id);
    // A hit ignores the package name and any change on disk, so a loaded mesh outlives the
    // replacement of its package.
    if (it != m_meshes.end()) return it->second;
    CPackageFile* pkg = findPackage(id, package);
    if (pkg && pkg->changedOnDisk()) {
        // Replaced by the resource update since it was indexed.
        if (!pkg->reopen()) std::fprintf(stderr, "mesh cache: %s\n", pkg->error().c_str());
        m_refused.clear();
        // Looked up again because the reopened package may no longer hold this id.
        pkg = findPackage(id, package);
    }
    if (!pkg || pkg->kind() != CPackageFile::KIND_MESH || m_refused.count(id)) return nullptr;
    std::string bytes;
    // A failed read is not remembered, so the next request tries again.
    if (!pkg->readEntry(*pkg->find(id), bytes)) return nullptr;
    IAnimatedMesh* mesh = m_loader.createMesh(bytes.data(), bytes.size());
    if (!mesh) {
        m_lastError = "mesh " + std::to_string(id) + " of package \"" + pkg->name() + "\": " + m_loader.getLastError();
        std::fprintf(stderr, "mesh cache: %s\n", m_lastError.c_str());
        m_refused.insert(id);
        return nullptr;
    }
    m_meshes.emplace(id, mesh);
    return mesh;
}

} // namespace GEngine
