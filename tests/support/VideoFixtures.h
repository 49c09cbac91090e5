#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/video/IImage.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

namespace tillora::test {

// Decodes PNG bytes through the game's loader (from a temporary file, at an offset
// after some leading bytes when given). The caller owns the image; null on refusal.
GEngine::IImage* decodePng(const std::string& png, size_t leadingBytes = 0);

// An RGB or RGBA PNG from top-down rows of 0xRRGGBBAA pixels.
std::string pngOf(int width, int height, int colorType, const std::vector<uint32_t>& pixels);

// One picture package: name, folder (relative to the resource folder) and items.
struct PackageFixture {
    std::string name;
    std::string path = "/res/";
    int kind = respack::kPicturePackage;
    std::vector<respack::PackageItem> items;
};

// Writes each package as resourceFolder + path + name + suffix and returns the
// matching "texture.xml" text.
std::string writePackages(const std::string& resourceFolder, const std::vector<PackageFixture>& packages,
                          const std::string& suffix = ".pkg");

} // namespace tillora::test
