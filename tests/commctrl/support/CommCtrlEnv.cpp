/*
 * Builds the surroundings of the control tests: a UI of 480 by 320, and for the GL tests also a
 * video driver with pictures of one flat colour each. SetUp turns the colour table into PNGs,
 * packs them, writes the package and its list to a folder and has the texture cache load that
 * list. A test can then read a pixel back and compare it with colour(id) to tell which picture was
 * drawn. Teardown runs the other way, with the views before the driver and the driver before the
 * GL context.
 */
#include "tests/commctrl/support/CommCtrlEnv.h"

#include <GLES/gl.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "FzCore/base/FileBytes.h"
#include "FzCore/ui/CUIDeferredList.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/ITexture.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

void makeUi(CUIManager*& ui) {
    // Asked for before the UI manager and destroyed after it, so the event manager outlives the
    // views.
    CUIEventManager::getInstance();
    ui = CUIManager::getInstance();
    ui->requestLayout(480, 320);
}

void dropUi() {
    CUIManager::destroyInstance();
    CUIEventManager::destroyInstance();
    // Flushed last, so that whatever the two managers put off while being destroyed is dealt with
    // too.
    CUIDeferredList::flush();
}

std::string solidPng(uint32_t rgba) {
    // The callback ignores the position, so all pixels are alike and scaling or filtering cannot
    // change the colour that a test reads.
    respack::PngSpec spec = respack::makePngSpec(8, 8, 6, 8, [&](int, int) { return rgba; });
    std::string error;
    std::string png = respack::encodePng(spec, &error);
    // An empty result is how the encoder reports failure; throwing stops the test with the reason
    // instead of packing an empty picture.
    if (png.empty())
        throw std::runtime_error("encodePng: " + error);
    return png;
}

} // namespace

void CommCtrlTest::SetUp() {
    makeUi(ui);
}

void CommCtrlTest::TearDown() {
    dropUi();
    ui = nullptr;
}

const std::map<int, uint32_t>& CommCtrlGlTest::pictures() {
    // Colours are 0xRRGGBBAA, all opaque and all different, so one pixel is enough to tell the
    // pictures apart. A new entry must keep that.
    static const std::map<int, uint32_t> table = {
        {kPicMinusOther, 0x200000FF}, {kPicPlusOther, 0x400000FF},    {kPicPrevPage, 0x600000FF},
        {kPicNextPage, 0x800000FF},   {kPicPlusVertical, 0xA00000FF}, {kPicMinusVertical, 0xC00000FF},
        {kPicTabNormal, 0x002000FF},  {kPicTabActive, 0x004000FF},    {kPicSpinLabel, 0x006000FF},
        {kPicPressed8160, 0x000020FF}, {kPicPressed8161, 0x000040FF}, {kPicTicked, 0x000060FF},
        {kPicUnticked, 0x000080FF},   {kPicRed, 0xFF0000FF},          {kPicGreen, 0x00FF00FF},
        {kPicBlue, 0x0000FFFF},       {kPicWhite, 0xFFFFFFFF},        {kPicMagenta, 0xFF00FFFF},
    };
    return table;
}

Rgba CommCtrlGlTest::colour(int id) {
    // An id that is not in the table throws here. For 0x200000FF the shifts give red 0x20, green 0
    // and blue 0.
    const uint32_t c = pictures().at(id);
    return Rgba{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), 255};
}

void CommCtrlGlTest::SetUp() {
    GlTest::SetUp();
    // Stops before any UI or driver exists; TearDown is written to cope with that.
    ASSERT_TRUE(glContext().ok());
    makeUi(ui);
    video = new COpenglDriver();
    ui->setVedioDriver(video);

    respack::PackageListing listing;
    listing.name = "commctrl";
    listing.path = "/res/";
    std::vector<respack::PackageItem> items;
    for (const auto& [id, rgba] : pictures()) {
        respack::PackageItem item;
        item.id = id;
        item.data = solidPng(rgba);
        items.push_back(item);
        // The list ties a file name to the same id that the package item carries.
        listing.files.emplace_back("pic" + std::to_string(id) + ".png", id);
    }
    std::filesystem::create_directories(dir.path() + "/res");
    // Folder and file name must match the listing: its path, its name and the .pkg given below.
    ASSERT_TRUE(writeFileAtomic(dir.path() + "/res/commctrl.pkg", respack::buildPackage(respack::kPicturePackage, items)));
    dir.write("texture.xml", respack::buildPackageListXml(".pkg", {listing}));
    // Set before loading, as the paths in the list are relative to this folder.
    video->getCTextureCache()->setResourceFolder(dir.path());
    ASSERT_TRUE(video->getTextureCache()->LoadConfigFile(dir.file("texture.xml")));
}

void CommCtrlGlTest::TearDown() {
    dropUi();
    ui = nullptr;
    // Null when SetUp stopped early. Otherwise the textures are deleted and the driver released
    // while the GL context still exists.
    if (video) {
        video->delToDelTex();
        video->delDisableTex();
        video->release();
    }
    video = nullptr;
    GlTest::TearDown();
}

void CommCtrlGlTest::frame() {
    // Opaque black, so a place where no view draws reads 0, 0, 0, 255.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    driver.frame();
}

void CommCtrlGlTest::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

int textureOf(CView* view) {
    return view ? view->getTextureIdOrNone() : -1;
}

int countViews(CView* root) {
    int n = 0;
    // The root itself is not counted: a root with one child that has two children gives 3.
    for (CView* c = root->firstChildView(); c; c = c->nextSiblingView())
        n += 1 + countViews(c);
    return n;
}

int countRules(CView* root) {
    // Unlike countViews this includes the root; a view without layout parameters adds nothing.
    int n = root->getLayoutParams() ? static_cast<int>(root->getLayoutParams()->getRules().size()) : 0;
    for (CView* c = root->firstChildView(); c; c = c->nextSiblingView())
        n += countRules(c);
    return n;
}

} // namespace tillora::test
