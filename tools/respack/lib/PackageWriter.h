#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds picture and mesh packages and their "texture.xml" / "mesh.xml" lists.
namespace respack {

constexpr int kPicturePackage = 0;
constexpr int kMeshPackage = 1;

struct PackageItem {
    int32_t id = 0;
    std::string data;
    // Kept with picture entries, not read by the game.
    int32_t word2 = 0;
    int32_t word3 = 0;
};

// Package bytes: 12 zero bytes, the kind, the entry count, two zero words, the
// entries (id and offset, plus the two kept words for pictures: 16 bytes; 8 bytes
// for meshes), then the items' data in order. entrySize 0 takes the kind's size.
std::string buildPackage(int kind, const std::vector<PackageItem>& items, int entrySize = 0);

// One <package> of the list.
struct PackageListing {
    std::string name;
    std::string path; // folder relative to the resource folder, e.g. "/res/"
    std::vector<std::pair<std::string, int>> files;
};

// "texture.xml" / "mesh.xml": <root><suffix name=.../><packages><package ...><file .../>...
std::string buildPackageListXml(const std::string& suffix, const std::vector<PackageListing>& packages,
                                const std::string& rootName = "config");

// "respack picpack OUT ID=FILE..." and "respack meshpack OUT ID=FILE...".
int runPicPackCommand(int argc, char** argv);
int runMeshPackCommand(int argc, char** argv);
extern const char* const kPicPackUsage;
extern const char* const kMeshPackUsage;

} // namespace respack
