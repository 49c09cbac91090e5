#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/respack/lib/CfgPackWriter.h"
#include "tools/respack/lib/PackageWriter.h"

// Writes a resource folder as the game reads it: the configuration pack
// "res/cfg.dat" (with "texture.xml" and "mesh.xml" listing the packages), the
// picture and mesh packages, and plain files such as "res/scene.dat".
namespace respack {

class BundleWriter {
public:
    static constexpr const char* kPictureSuffix = ".pkg";
    static constexpr const char* kMeshSuffix = ".mpk";

    // A picture (PNG bytes) or a mesh (MD2 bytes) in the package of that name;
    // packages keep the order of their first item, items their order.
    void addPicture(const std::string& package, int id, const std::string& png);
    void addMesh(const std::string& package, int id, const std::string& md2);
    // An entry of the configuration pack (texture.xml and mesh.xml are made).
    void addConfig(const std::string& name, const std::string& data);
    // A file below the folder, "res/scene.dat"; a later one of the same path wins.
    void addFile(const std::string& relativePath, const std::string& bytes);

    bool hasPicture(int id) const;
    size_t pictureCount() const;
    size_t meshCount() const;

    // Writes everything below folder (made when missing), each file replaced as
    // a whole. False with the reason on the first failure.
    bool write(const std::string& folder, std::string* error = nullptr) const;

    // The generated lists.
    std::string textureXml() const;
    std::string meshXml() const;
    // The configuration pack's entries as write() packs them: the ones added,
    // then texture.xml and mesh.xml.
    std::vector<CfgPackEntry> configEntries() const;

private:
    struct Package {
        std::string name;
        std::vector<PackageItem> items;
    };
    static Package& packageNamed(std::vector<Package>& list, const std::string& name);
    static std::string listXml(const std::vector<Package>& list, const char* suffix, const char* kind);

    std::vector<Package> m_pictures;
    std::vector<Package> m_meshes;
    std::vector<CfgPackEntry> m_config;
    std::map<std::string, std::string> m_files;
};

} // namespace respack
