#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FzCore/base/CCritSec.h"
#include "FzCore/video/CImageLoaderPNG.h"
#include "FzCore/video/CPackageList.h"
#include "FzCore/video/ITextureCache.h"

namespace GEngine {

class IVedioDriver;

// The pictures of the picture packages listed in "texture.xml", one texture per id
// for the rest of the run. Packages stay open; a picture is decoded on demand.
//
// Ownership: the cache holds a reference of its own to every texture it made, so a
// holder's release() never frees a texture the cache still hands out; the cache
// destroys its textures when it goes (with the driver, last).
class CTextureCache : public ITextureCache {
public:
    explicit CTextureCache(IVedioDriver* driver);
    ~CTextureCache() override;
    CTextureCache(const CTextureCache&) = delete;
    CTextureCache& operator=(const CTextureCache&) = delete;

    // Folder that package paths are relative to; getRunPath() unless set.
    void setResourceFolder(const std::string& folder) {
        m_resourceFolder = folder;
        m_resourceFolderSet = true;
    }
    const std::string& getResourceFolder() const;

    bool LoadConfigFile(const std::string& path) override;
    // A package that is missing or damaged is skipped (getLastError() says why) and
    // the result is false; the packages before and after it stay usable.
    bool LoadConfigFile(const TiXmlDocument& doc) override;

    ITexture* getTexture(const std::string& name, const std::string& package) override;
    ITexture* getTexture(int id, const std::string& package = std::string()) override;
    IImage* getImage(int id, const std::string& package = std::string()) override;
    IImage* getImage(const std::string& name, const std::string& package) override;
    void removeImage(const std::string&, const std::string&) override {}
    void removeImage(int, const std::string&) override {}
    int getTextureCount() override { return 0; }
    void disableAllTexture() override;
    bool holdsTexture(const ITexture* texture) const override;

    // Decodes the picture of an id; packageName receives the package it came from.
    IImage* DecodeImage(int id, const std::string& package, std::string* packageName = nullptr);

    // The registered packages in lookup order (names).
    std::vector<std::string> getPackageNames() const;
    const std::string& getLastError() const { return m_lastError; }

private:
    // The package holding id: with a name only that package, else the first in list order.
    CPackageFile* findPackage(int id, const std::string& package) const;
    IImage* decodeFrom(CPackageFile* pkg, int id) const;
    void reopenAll();

    CPackageList m_packages;
    std::map<int, ITexture*> m_textures;
    mutable std::mutex m_texturesLock;
    CImageLoaderPNG m_decoder;
    IVedioDriver* m_driver;
    CCritSec m_decodeLock;
    std::string m_resourceFolder;
    bool m_resourceFolderSet = false;
    std::string m_lastError;
};

} // namespace GEngine
