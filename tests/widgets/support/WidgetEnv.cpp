/*
 * Builds and takes down the UI that widget tests run against. The plain fixture makes the managers
 * and asks for a 480 x 320 layout; the GL one adds a driver and a package of 8 x 8 solid pictures,
 * written to the test's folder and loaded through a texture list. One table of ids and RGBA values
 * both paints the pictures and tells a test which colour to expect.
 */
#include "tests/widgets/support/WidgetEnv.h"

#include <GLES/gl.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzCore/base/FileBytes.h"
#include "FzCore/ui/CUIDeferredList.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/support/UiDriver.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

void makeUi(CUIManager*& ui) {
    CUIEventManager::getInstance();
    ui = CUIManager::getInstance();
    ui->requestLayout(480, 320);
}

// The queued frames go before the managers, and the deferred list is flushed last so that anything
// put there while the managers are destroyed goes too.
void dropUi() {
    NavigateAction::clearFrameQueue();
    CUIManager::destroyInstance();
    CUIEventManager::destroyInstance();
    CUIDeferredList::flush();
}

std::string solidPng(uint32_t rgba, bool leftHalfOnly) {
    respack::PngSpec spec = respack::makePngSpec(8, 8, 6, 8, [&](int x, int) {
        // x runs from 0 to 7, so a half picture keeps columns 0 to 3 and has 0, fully transparent,
        // in columns 4 to 7.
        return (leftHalfOnly && x >= 4) ? 0u : rgba;
    });
    std::string error;
    std::string png = respack::encodePng(spec, &error);
    if (png.empty())
        throw std::runtime_error("encodePng: " + error);
    return png;
}

} // namespace

void WidgetTest::SetUp() {
    makeUi(ui);
}

void WidgetTest::TearDown() {
    dropUi();
    ui = nullptr;
}

std::map<int, uint32_t> WidgetGlTest::defaultPictures() {
    return {
        {kRed, 0xFF0000FF},     {kGreen, 0x00FF00FF},  {kBlue, 0x0000FFFF},         {kYellow, 0xFFFF00FF},
        {kWhite, 0xFFFFFFFF},   {kLeftHalf, 0xFF00FFFF}, {kCyan, 0x00FFFFFF},       {kClose, 0xFFFF00FF},
        {kClosePressed, 0xFF00FFFF}, {kGreyPic, 0x808080FF},
    };
}

Rgba WidgetGlTest::colour(int id) {
    // The values are 0xRRGGBBAA: kGreyPic, 0x808080FF, gives 128, 128, 128. An id that is not in
    // the table makes at() throw.
    const uint32_t c = defaultPictures().at(id);
    return Rgba{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), 255};
}

void WidgetGlTest::SetUp() {
    GlTest::SetUp();
    ASSERT_TRUE(glContext().ok());
    makeUi(ui);
    driver = new COpenglDriver();
    ui->setVedioDriver(driver);

    respack::PackageListing listing;
    listing.name = "ui";
    listing.path = "/res/";
    std::vector<respack::PackageItem> items;
    for (const auto& [id, rgba] : defaultPictures()) {
        respack::PackageItem item;
        item.id = id;
        item.data = solidPng(rgba, id == kLeftHalf || id == kClosePressed);
        items.push_back(item);
        listing.files.emplace_back("pic" + std::to_string(id) + ".png", id);
    }
    std::filesystem::create_directories(dir.path() + "/res");
    // The list gives this package as folder, name and suffix, "/res/" + "ui" + ".pkg", so the file
    // name here must change along with them.
    ASSERT_TRUE(writeFileAtomic(dir.path() + "/res/ui.pkg", respack::buildPackage(respack::kPicturePackage, items)));
    dir.write("texture.xml", respack::buildPackageListXml(".pkg", {listing}));
    driver->getCTextureCache()->setResourceFolder(dir.path());
    ASSERT_TRUE(driver->getTextureCache()->LoadConfigFile(dir.file("texture.xml")));
}

void WidgetGlTest::TearDown() {
    dropUi();
    ui = nullptr;
    // gtest calls TearDown even when an assertion ended SetUp early, possibly before the driver
    // was made.
    if (driver) {
        driver->delToDelTex();
        driver->delDisableTex();
        driver->release();
    }
    driver = nullptr;
    GlTest::TearDown();
}

ITexture* WidgetGlTest::texture(int id) {
    return driver->getTexture(id, std::string());
}

void WidgetGlTest::draw(float dtMs) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiDriver(dtMs, true).frame();
}

} // namespace tillora::test
