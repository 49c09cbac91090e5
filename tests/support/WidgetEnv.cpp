/*
 * Sets up and tears down the UI singletons around each widget case, with or without a real GL
 * driver behind them. The GL variant builds on the context its base fixture makes, so the base is
 * set up first and torn down last, with the picture driver released in between.
 */
#include "tests/support/WidgetEnv.h"

#include <GLES/gl.h>

#include "FzClient/NavigateAction.h"
#include "FzCore/video/COpenglDriver.h"
#include "tests/support/UiDriver.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {

namespace {

void dropUi() {
    NavigateAction::clearFrameQueue();
    dropUiSingletons();
}

} // namespace

void WidgetTest::SetUp() {
    ui = makeUiSingletons();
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
    // at() throws for an id outside the default pictures.
    return opaqueColour(defaultPictures().at(id));
}

void WidgetGlTest::SetUp() {
    GlTest::SetUp();
    ASSERT_TRUE(glContext().ok());
    ui = makeUiSingletons();
    std::string error;
    ASSERT_TRUE(installPictureDriver(ui, driver, dir, "ui", defaultPictures(), {kLeftHalf, kClosePressed}, &error))
        << error;
}

void WidgetGlTest::TearDown() {
    dropUi();
    ui = nullptr;
    // Released while the base fixture's GL context still exists, and after the UI that was given
    // this driver is gone.
    releasePictureDriver(driver);
    GlTest::TearDown();
}

ITexture* WidgetGlTest::texture(int id) {
    return driver->getTexture(id, std::string());
}

void WidgetGlTest::draw(float dtMs) {
    // Opaque black is the ground that colour() assumes for its expected values.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiDriver(dtMs, true).frame();
}

} // namespace tillora::test
