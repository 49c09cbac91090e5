// "texture.xml" and "mesh.xml" come with the resource update: any list is read,
// or refused, and the packages it names that exist give their pictures and meshes
// from inside their files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/video/CPackageFile.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzTempFolder.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace {

respack::PackageItem item(int id, std::string data) {
    respack::PackageItem i;
    i.id = id;
    i.data = std::move(data);
    return i;
}

// A picture package and a mesh package the lists can name, written once.
const tillora::fuzz::FuzzTempFolder& folder() {
    // The packages are written on the first call and stay for the whole process; each run replaces
    // only the list beside them.
    static const tillora::fuzz::FuzzTempFolder f;
    static const bool written = [] {
        auto png = [](int w) {
            return respack::encodePng(respack::makePngSpec(w, 2, 6, 8, [](int x, int y) {
                // Packs one pixel into 32 bits, with x in the top byte and y in the next. At x 2
                // and y 1 this gives 0x785A30FF. The widest picture here is 3, so x * 60 is at
                // most 120.
                return static_cast<uint32_t>(x * 60 << 24 | y * 90 << 16 | 0x30FF);
            }));
        };
        // One package lies at the top of the folder and the other under "res", so lists need
        // different path values to reach them. The first failed write makes the flag false.
        return !f.write("pics.pkg", respack::buildPackage(respack::kPicturePackage, {item(1, png(2)), item(2, png(3))}))
                    .empty() &&
               !f.write("res/meshes.pkg", respack::buildPackage(respack::kMeshPackage,
                                                                {item(1, respack::buildMd2(respack::md2Box(3))),
                                                                 item(2, respack::buildMd2(respack::md2SingleTriangle()))}))
                    .empty();
    }();
    if (!written) __builtin_trap();
    return f;
}

// Both packages hold ids 1 and 2; the others ask for items that are not there, including a
// negative id and the largest int.
const int kIds[] = {0, 1, 2, 3, -1, 0x7FFFFFFF};

// Takes the path of the list, not its text. Each package name the cache reports is tried with
// every id, and a picture that comes back must have a positive width and height.
void readTextures(const std::string& list) {
    CTextureCache cache(nullptr);
    cache.setResourceFolder(folder().dir());
    cache.LoadConfigFile(list);
    std::vector<std::string> names = cache.getPackageNames();
    // The added empty name makes the loops run at least once, even when the list was refused or
    // names no package.
    names.push_back(std::string());
    for (const std::string& name : names)
        for (int id : kIds)
            if (IImage* image = cache.getImage(id, name)) {
                if (image->getDimension().width <= 0 || image->getDimension().height <= 0) __builtin_trap();
                image->release();
            }
}

// The same walk for meshes, asking each one for a state between its first and last frame. A mesh
// with a single frame gets 0 for both.
void readMeshes(const std::string& list) {
    CMeshCache cache;
    cache.setResourceFolder(folder().dir());
    cache.LoadConfigFile(list);
    std::vector<std::string> names = cache.getPackageNames();
    names.push_back(std::string());
    for (const std::string& name : names)
        for (int id : kIds)
            if (IAnimatedMesh* mesh = cache.getMesh(id, name)) mesh->getFrameLoop(0, mesh->getFrameCount() - 1, 0.5f);
}

} // namespace

// The first byte picks the reader (bit 0: pictures or meshes); the rest is the list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string path = folder().write("list.xml", data + 1, size - 1);
    if (path.empty()) return 0;
    // An even first byte reads pictures and an odd one reads meshes.
    if (data[0] & 1)
        readMeshes(path);
    else
        readTextures(path);

    // The list is parsed again in memory so that readPackageList can be called directly, whichever
    // reader was picked above.
    TiXmlDocument doc;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    // The strings and listings are new for each mode, so an error left by the first pass cannot
    // stand in for one the second failed to give. A refusal must always come with an error text.
    for (bool anySibling : {false, true}) {
        std::string suffix, error;
        std::vector<CPackageFile::Listing> listings;
        if (!CPackageFile::readPackageList(doc, anySibling, suffix, listings, error) && error.empty()) __builtin_trap();
    }
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    // The package "gone" is listed but was never written, so a list entry without a file is
    // covered.
    const std::string textures =
        respack::buildPackageListXml(".pkg", {{"pics", "/", {{"a.png", 1}, {"b.png", 2}}}, {"gone", "/x/", {}}}, "config");
    // The mesh list also names the picture package, which leads the mesh reader to a package of
    // the wrong kind.
    const std::string meshes = respack::buildPackageListXml(
        ".pkg", {{"meshes", "/res/", {{"box.md2", 1}, {"tri.md2", 2}}}, {"pics", "/", {}}}, "meshes");
    // Each list goes to both readers, so each also gets the list made for the other.
    for (const std::string& list : {textures, meshes}) {
        out->push_back(std::string(1, '\x00') + list);
        out->push_back(std::string(1, '\x01') + list);
    }
    // The length is given because a string built from a plain literal would stop at the zero byte
    // and lose the selector. The list puts unusual element names where a file and a package are
    // expected, which matters for the two sibling modes.
    out->push_back(std::string("\x00", 1) +
                   "<config><suffix name=\".pkg\"/><packages><package name=\"pics\" path=\"/\"><file name=\"a\" id=\"1\"/>"
                   "<other name=\"b\" id=\"2\"/></package><odd name=\"meshes\" path=\"/res/\"/></packages></config>");
    // Here the suffix element is left out altogether.
    out->push_back(std::string("\x01", 1) + "<meshes><packages><package name=\"meshes\" path=\"/res/\"/></packages></meshes>");
    // Here the suffix has no name, the package has no path, and its name steps up a folder and
    // carries its own extension.
    out->push_back(std::string("\x01", 1) + "<meshes><suffix/><packages><package name=\"../pics.pkg\"/></packages></meshes>");
}
