/*
 * Builds the UI surroundings that tests need without a full device: the two singletons, and a
 * driver with generated pictures. The pictures are encoded as PNG, packed, and listed in an XML
 * file that the texture cache then loads. Teardown goes through the matching drop and release
 * functions.
 */
#include "tests/support/UiTestEnv.h"

#include <filesystem>
#include <vector>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/base/FileBytes.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace tillora::test {

CUIManager* makeUiSingletons() {
    CUIEventManager::getInstance();
    CUIManager* ui = CUIManager::getInstance();
    ui->requestLayout(480, 320);
    return ui;
}

void dropUiSingletons() {
    CUIManager::destroyInstance();
    CUIEventManager::destroyInstance();
    // Comes last, so that whatever destroying the managers put on the deferred list is freed too.
    CUIDeferredList::flush();
}

bool installPictureDriver(CUIManager* ui, COpenglDriver*& driver, const TempDir& dir, const std::string& name,
                          const std::map<int, uint32_t>& pictures, const std::set<int>& leftHalfOnly,
                          std::string* error) {
    // Stored through the reference before the first early return, so the caller can release the
    // driver after a failure.
    driver = new COpenglDriver();
    ui->setVedioDriver(driver);

    respack::PackageListing listing;
    listing.name = name;
    listing.path = "/res/";
    std::vector<respack::PackageItem> items;
    for (const auto& picture : pictures) {
        const int id = picture.first;
        const uint32_t rgba = picture.second;
        const bool half = leftHalfOnly.count(id) != 0;
        respack::PngSpec spec =
            respack::makePngSpec(8, 8, 6, 8, [&](int x, int) { return (half && x >= 4) ? 0u : rgba; });
        respack::PackageItem item;
        item.id = id;
        item.data = respack::encodePng(spec, error);
        // Empty data means encoding failed; the encoder was handed error for the reason, so none
        // is set here.
        if (item.data.empty())
            return false;
        items.push_back(item);
        listing.files.emplace_back("pic" + std::to_string(id) + ".png", id);
    }
    std::filesystem::create_directories(dir.path() + "/res");
    // The folder and file name here must agree with the listing's path and name, which the XML
    // below passes to the texture cache.
    if (!writeFileAtomic(dir.path() + "/res/" + name + ".pkg", respack::buildPackage(respack::kPicturePackage, items))) {
        *error = "cannot write the picture package";
        return false;
    }
    dir.write("texture.xml", respack::buildPackageListXml(".pkg", {listing}));
    driver->getCTextureCache()->setResourceFolder(dir.path());
    if (!driver->getTextureCache()->LoadConfigFile(dir.file("texture.xml"))) {
        *error = "the texture cache does not read texture.xml";
        return false;
    }
    return true;
}

void releasePictureDriver(COpenglDriver*& driver) {
    if (driver) {
        // Textures are deleted through the driver, so this has to happen before it is released.
        driver->delToDelTex();
        driver->delDisableTex();
        driver->release();
    }
    driver = nullptr;
}

Rgba opaqueColour(uint32_t rgba) {
    // Red is the top byte and the alpha byte is dropped: 0x336699CC gives 0x33, 0x66, 0x99 and
    // 255.
    return Rgba{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                255};
}

} // namespace tillora::test
