/*
 * Gathers pictures, meshes, config entries and loose files in memory, then writes them as one
 * resource folder. Pictures and meshes are grouped into named packages, and the XML lists
 * describing those packages are generated from the same data when the config pack is built. The
 * add calls can come in any order, but they must precede write, which changes nothing in the
 * object.
 */
#include "tools/respack/lib/BundleWriter.h"

#include <filesystem>

#include "FzCore/base/FileBytes.h"

namespace respack {

namespace fs = std::filesystem;

// The reference holds until the next new package is added to the same list, since push_back may
// move the elements; callers use it at once.
BundleWriter::Package& BundleWriter::packageNamed(std::vector<Package>& list, const std::string& name) {
    for (Package& p : list)
        if (p.name == name) return p;
    list.push_back({name, {}});
    return list.back();
}

// The id is not checked against those already there; hasPicture answers that question across the
// picture packages.
void BundleWriter::addPicture(const std::string& package, int id, const std::string& png) {
    PackageItem item;
    item.id = id;
    item.data = png;
    packageNamed(m_pictures, package).items.push_back(std::move(item));
}

void BundleWriter::addMesh(const std::string& package, int id, const std::string& md2) {
    PackageItem item;
    item.id = id;
    item.data = md2;
    packageNamed(m_meshes, package).items.push_back(std::move(item));
}

void BundleWriter::addConfig(const std::string& name, const std::string& data) {
    // A repeated name replaces the data but keeps the entry's place in the pack.
    for (CfgPackEntry& e : m_config)
        if (e.name == name) {
            e.data = data;
            return;
        }
    m_config.push_back({name, data});
}

void BundleWriter::addFile(const std::string& relativePath, const std::string& bytes) { m_files[relativePath] = bytes; }

bool BundleWriter::hasPicture(int id) const {
    for (const Package& p : m_pictures)
        for (const PackageItem& item : p.items)
            if (item.id == id) return true;
    return false;
}

size_t BundleWriter::pictureCount() const {
    size_t n = 0;
    for (const Package& p : m_pictures) n += p.items.size();
    return n;
}

size_t BundleWriter::meshCount() const {
    size_t n = 0;
    for (const Package& p : m_meshes) n += p.items.size();
    return n;
}

std::string BundleWriter::listXml(const std::vector<Package>& list, const char* suffix, const char* kind) {
    std::vector<PackageListing> listings;
    for (const Package& p : list) {
        PackageListing l{p.name, "/res/", {}};
        // An item is listed by its kind and id, so picture 7 becomes "pic7".
        for (const PackageItem& item : p.items)
            l.files.emplace_back(std::string(kind) + std::to_string(item.id), item.id);
        listings.push_back(std::move(l));
    }
    return buildPackageListXml(suffix, listings);
}

std::vector<CfgPackEntry> BundleWriter::configEntries() const {
    // Works on a copy, so the generated lists never enter m_config and repeated calls do not pile
    // them up.
    std::vector<CfgPackEntry> config = m_config;
    config.push_back({"texture.xml", textureXml()});
    config.push_back({"mesh.xml", meshXml()});
    return config;
}

std::string BundleWriter::textureXml() const { return listXml(m_pictures, kPictureSuffix, "pic"); }
std::string BundleWriter::meshXml() const { return listXml(m_meshes, kMeshSuffix, "mesh"); }

bool BundleWriter::write(const std::string& folder, std::string* error) const {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "res", ec);
    if (ec) return fail("cannot make " + folder + "/res: " + ec.message());

    // Starts from the loose files, so a package or res/cfg.dat built below replaces a loose file
    // with the same path.
    std::map<std::string, std::string> files = m_files;
    for (const Package& p : m_pictures)
        files["res/" + p.name + kPictureSuffix] = buildPackage(kPicturePackage, p.items);
    for (const Package& p : m_meshes) files["res/" + p.name + kMeshSuffix] = buildPackage(kMeshPackage, p.items);

    std::string pack;
    // Everything is built before the first file is written: if the pack fails, the res folder may
    // have been made but no file has changed. buildCfgPack is handed error to report the reason.
    if (!buildCfgPack(configEntries(), pack, error)) return false;
    files["res/cfg.dat"] = pack;

    // Files go out in path order, and a failure stops the loop, leaving the earlier ones already
    // written.
    for (const auto& [path, bytes] : files) {
        const fs::path target = fs::path(folder) / path;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("cannot make " + target.parent_path().string() + ": " + ec.message());
        if (!GEngine::writeFileAtomic(target.string(), bytes)) return fail("cannot write " + target.string());
    }
    return true;
}

} // namespace respack
