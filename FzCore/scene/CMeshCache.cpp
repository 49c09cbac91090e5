#include "FzCore/scene/CMeshCache.h"

#include <tinyxml.h>

#include <cstdio>

#include "FzCore/base/AppPath.h"
#include "FzCore/scene/IAnimatedMesh.h"

namespace GEngine {

CMeshCache::CMeshCache() = default;

CMeshCache::~CMeshCache() {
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
    std::string suffix;
    std::vector<CPackageFile::Listing> listings;
    if (!CPackageFile::readPackageList(doc, false, suffix, listings, m_lastError)) return false;
    const std::string base = m_resourceFolderSet ? m_resourceFolder : getRunPath();
    bool allRead = true;
    for (CPackageFile::Listing& listing : listings) {
        auto pkg = std::make_unique<CPackageFile>(listing.name, base + listing.path, suffix);
        if (!pkg->open()) {
            m_lastError = pkg->error();
            std::fprintf(stderr, "mesh cache: %s\n", m_lastError.c_str());
            allRead = false;
            continue;
        }
        pkg->fileNames() = std::move(listing.files);
        m_packages.push_back(std::move(pkg));
    }
    return allRead;
}

std::vector<std::string> CMeshCache::getPackageNames() const {
    std::vector<std::string> names;
    for (const auto& p : m_packages)
        names.push_back(p->name());
    return names;
}

CPackageFile* CMeshCache::findPackage(int id, const std::string& package) const {
    for (const auto& p : m_packages) {
        if (!package.empty()) {
            if (p->name() == package) return p->find(id) ? p.get() : nullptr;
            continue;
        }
        if (p->find(id)) return p.get();
    }
    return nullptr;
}

IAnimatedMesh* CMeshCache::getMesh(int id, const std::string& package) {
    auto it = m_meshes.find(id);
    if (it != m_meshes.end()) return it->second;
    CPackageFile* pkg = findPackage(id, package);
    if (pkg && pkg->changedOnDisk()) {
        // Replaced by the resource update since it was indexed.
        if (!pkg->reopen()) std::fprintf(stderr, "mesh cache: %s\n", pkg->error().c_str());
        m_refused.clear();
        pkg = findPackage(id, package);
    }
    if (!pkg || pkg->kind() != CPackageFile::KIND_MESH || m_refused.count(id)) return nullptr;
    std::string bytes;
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
