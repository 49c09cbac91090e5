#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"

class TiXmlDocument;

namespace GEngine {

class IAnimatedMesh;

// Meshes of the mesh packages by mesh id. An empty package name searches every
// package in the order of "mesh.xml".
class IMeshCache : public CRefBase {
public:
    ~IMeshCache() override = default;

    // Loads "mesh.xml"; false when it cannot be read or parsed, or when a package it
    // lists is missing or damaged (packages read before stay usable).
    virtual bool LoadConfigFile(const std::string& path) = 0;
    virtual bool LoadConfigFile(const TiXmlDocument& doc) = 0;
    // Lookups by name are not supported: null.
    virtual IAnimatedMesh* getMesh(const std::string& name, const std::string& package) = 0;
    // The shared mesh (the cache keeps the only reference), or null.
    virtual IAnimatedMesh* getMesh(int id, const std::string& package = std::string()) = 0;
    virtual void removeMesh(const std::string& name, const std::string& package) = 0;
    virtual void removeMesh(int id, const std::string& package) = 0;
    virtual int getMeshCount() = 0;
};

} // namespace GEngine
