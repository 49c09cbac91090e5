#include "FzCore/video/CTextureCache.h"

#include <tinyxml.h>

#include <cstdio>

#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/video/IImage.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CTextureCache::CTextureCache(IVedioDriver* driver) : m_driver(driver) {}

CTextureCache::~CTextureCache() {
    for (auto& [id, texture] : m_textures)
        delete texture;
    m_textures.clear();
    m_packages.clear();
}

const std::string& CTextureCache::getResourceFolder() const {
    return m_resourceFolderSet ? m_resourceFolder : getRunPath();
}

bool CTextureCache::LoadConfigFile(const std::string& path) {
    TiXmlDocument doc;
    if (!doc.LoadFile(path, TIXML_ENCODING_LEGACY)) {
        m_lastError = "\"" + path + "\" cannot be read or parsed";
        return false;
    }
    return LoadConfigFile(doc);
}

bool CTextureCache::LoadConfigFile(const TiXmlDocument& doc) {
    CAutoLock lock(&m_decodeLock);
    return m_packages.load(doc, true, getResourceFolder(), "texture cache", m_lastError);
}

std::vector<std::string> CTextureCache::getPackageNames() const { return m_packages.names(); }

CPackageFile* CTextureCache::findPackage(int id, const std::string& package) const {
    return m_packages.find(id, package);
}

IImage* CTextureCache::decodeFrom(CPackageFile* pkg, int id) const {
    const CPackageFile::Entry* entry = pkg->find(id);
    std::string bytes;
    if (!entry || !pkg->readEntry(*entry, bytes)) return nullptr;
    return m_decoder.loadImage(bytes.data(), bytes.size());
}

void CTextureCache::reopenAll() { m_packages.reopenAll("texture cache"); }

IImage* CTextureCache::DecodeImage(int id, const std::string& package, std::string* packageName) {
    CAutoLock lock(&m_decodeLock);
    CPackageFile* pkg = findPackage(id, package);
    // A package the resource update replaced is indexed anew before it is read.
    if (pkg && pkg->changedOnDisk()) {
        if (!pkg->reopen()) std::fprintf(stderr, "texture cache: %s\n", pkg->error().c_str());
        pkg = findPackage(id, package);
    }
    if (!pkg || pkg->kind() != CPackageFile::KIND_PICTURE) return nullptr;
    IImage* image = decodeFrom(pkg, id);
    if (!image) {
        // A stale or damaged package: open every package again, index included,
        // and try once more.
        reopenAll();
        pkg = findPackage(id, package);
        if (!pkg || pkg->kind() != CPackageFile::KIND_PICTURE) return nullptr;
        image = decodeFrom(pkg, id);
    }
    if (image && packageName) *packageName = pkg->name();
    return image;
}

ITexture* CTextureCache::getTexture(const std::string&, const std::string&) { return nullptr; }

ITexture* CTextureCache::getTexture(int id, const std::string& package) {
    {
        std::lock_guard<std::mutex> guard(m_texturesLock);
        auto it = m_textures.find(id);
        if (it != m_textures.end()) {
            it->second->ref();
            return it->second;
        }
    }
    std::string from;
    IImage* image = DecodeImage(id, package, &from);
    // What the view asking for it draws is a plain box: say so once.
    if (!image) CMissingAssets::notePicture(id);
    if (!image || !m_driver) {
        if (image) image->release();
        return nullptr;
    }
    // The texture keeps the package it came from, so a re-upload after a release
    // reads the same picture.
    ITexture* texture = m_driver->createDeviceDependentTexture(image, from, id, nullptr);
    if (!texture) return nullptr;
    std::lock_guard<std::mutex> guard(m_texturesLock);
    auto [it, added] = m_textures.emplace(id, texture);
    if (!added) {
        // Another thread made the same texture meanwhile; keep the first.
        delete texture;
    }
    // The cache's own reference is the initial one; this one is the caller's.
    it->second->ref();
    return it->second;
}

IImage* CTextureCache::getImage(int id, const std::string& package) { return DecodeImage(id, package); }

IImage* CTextureCache::getImage(const std::string&, const std::string&) { return nullptr; }

void CTextureCache::disableAllTexture() {
    std::lock_guard<std::mutex> guard(m_texturesLock);
    for (auto& [id, texture] : m_textures)
        texture->unlock();
}

bool CTextureCache::holdsTexture(const ITexture* texture) const {
    if (!texture) return false;
    std::lock_guard<std::mutex> guard(m_texturesLock);
    auto it = m_textures.find(texture->getId());
    return it != m_textures.end() && it->second == texture;
}

} // namespace GEngine
