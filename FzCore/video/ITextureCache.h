#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"

class TiXmlDocument;

namespace GEngine {

class IImage;
class ITexture;

// Pictures of the picture packages by texture id. An empty package name searches
// every package in the order of "texture.xml".
class ITextureCache : public CRefBase {
public:
    ~ITextureCache() override = default;

    // Loads "texture.xml" from a file; false when it cannot be read or parsed, or when
    // a package it lists is missing or damaged (packages read before stay usable).
    virtual bool LoadConfigFile(const std::string& path) = 0;
    virtual bool LoadConfigFile(const TiXmlDocument& doc) = 0;

    // Lookups by file name are not supported: null.
    virtual ITexture* getTexture(const std::string& name, const std::string& package) = 0;
    // The one texture of that id, with a reference added for the caller, or null when
    // no package holds a readable picture of that id. The package is consulted only
    // the first time an id is asked for.
    virtual ITexture* getTexture(int id, const std::string& package = std::string()) = 0;
    // A newly decoded image the caller owns, or null.
    virtual IImage* getImage(int id, const std::string& package = std::string()) = 0;
    virtual IImage* getImage(const std::string& name, const std::string& package) = 0;
    virtual void removeImage(const std::string& name, const std::string& package) = 0;
    virtual void removeImage(int id, const std::string& package) = 0;
    virtual int getTextureCount() = 0;
    // Frees the GPU copies of all cached textures (they upload again when bound).
    virtual void disableAllTexture() = 0;

    // True when texture is one the cache hands out (and so must not be destroyed by
    // anyone else).
    virtual bool holdsTexture(const ITexture* texture) const = 0;
};

} // namespace GEngine
