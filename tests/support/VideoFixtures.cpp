/*
 * These helpers turn in-memory pictures into the files the video code reads, and back into decoded
 * images. Pixels become PNG bytes through the respack encoder, and either those bytes go through a
 * temporary file into the game's PNG loader, or package items are written to disk together with
 * the XML that lists them. Failures to open, encode or write throw std::runtime_error, so a caller
 * need not test for them; only a null image is handed back.
 */
#include "tests/support/VideoFixtures.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "FzCore/base/FileBytes.h"
#include "FzCore/video/CImageLoaderPNG.h"
#include "tests/support/TempDir.h"

namespace tillora::test {

GEngine::IImage* decodePng(const std::string& png, size_t leadingBytes) {
    TempDir dir;
    // With leadingBytes 3 the file is "xxx" followed by the PNG, and the seek below puts the
    // stream on the PNG's first byte.
    const std::string path = dir.write("picture.bin", std::string(leadingBytes, 'x') + png);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path);
    std::fseek(file, static_cast<long>(leadingBytes), SEEK_SET);
    GEngine::CImageLoaderPNG loader;
    GEngine::IImage* image = loader.loadImage(file);
    std::fclose(file);
    return image;
}

std::string pngOf(int width, int height, int colorType, const std::vector<uint32_t>& pixels) {
    respack::PngSpec spec = respack::makePngSpec(width, height, colorType, 8, [&](int x, int y) {
        // Row-major lookup: in a picture 4 wide, pixel (1, 2) is entry 9. The index is unchecked,
        // so pixels must hold width * height entries.
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    });
    std::string error;
    std::string png = respack::encodePng(spec, &error);
    if (png.empty()) throw std::runtime_error("encodePng: " + error);
    return png;
}

std::string writePackages(const std::string& resourceFolder, const std::vector<PackageFixture>& packages,
                          const std::string& suffix) {
    std::vector<respack::PackageListing> listings;
    for (const PackageFixture& p : packages) {
        // Plain concatenation, so path has to bring its own slashes, as the default "/res/" does.
        const std::string file = resourceFolder + p.path + p.name + suffix;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        if (!GEngine::writeFileAtomic(file, respack::buildPackage(p.kind, p.items)))
            throw std::runtime_error("cannot write " + file);
        respack::PackageListing listing;
        listing.name = p.name;
        listing.path = p.path;
        for (const auto& item : p.items)
            listing.files.emplace_back("pic" + std::to_string(item.id) + ".png", item.id);
        listings.push_back(listing);
    }
    return respack::buildPackageListXml(suffix, listings);
}

} // namespace tillora::test
