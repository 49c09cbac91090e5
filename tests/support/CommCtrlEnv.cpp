/*
 * Sets up the UI for control tests, with or without real drawing, and offers helpers that inspect
 * a view tree. Both fixtures make the UI singletons in SetUp and drop them in TearDown, so no view
 * outlives its case. The drawing one also installs a driver whose pictures are plain colours,
 * which lets a test tell from a pixel which picture was drawn.
 */
#include "tests/support/CommCtrlEnv.h"

#include <GLES/gl.h>

#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {

void CommCtrlTest::SetUp() {
    ui = makeUiSingletons();
}

void CommCtrlTest::TearDown() {
    dropUiSingletons();
    ui = nullptr;
}

const std::map<int, uint32_t>& CommCtrlGlTest::pictures() {
    // No two pictures share a colour, and every alpha is FF; a new entry must keep both.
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
    // An id missing from the table makes at() throw.
    return opaqueColour(pictures().at(id));
}

void CommCtrlGlTest::SetUp() {
    GlTest::SetUp();
    ASSERT_TRUE(glContext().ok());
    ui = makeUiSingletons();
    std::string error;
    ASSERT_TRUE(installPictureDriver(ui, video, dir, "commctrl", pictures(), {}, &error)) << error;
}

void CommCtrlGlTest::TearDown() {
    // The views go before the driver whose textures they may show.
    dropUiSingletons();
    ui = nullptr;
    releasePictureDriver(video);
    GlTest::TearDown();
}

void CommCtrlGlTest::frame() {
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
    for (CView* c = root->firstChildView(); c; c = c->nextSiblingView())
        n += 1 + countViews(c);
    return n;
}

int countRules(CView* root) {
    // A view without layout parameters adds 0, but its children are still counted.
    int n = root->getLayoutParams() ? static_cast<int>(root->getLayoutParams()->getRules().size()) : 0;
    for (CView* c = root->firstChildView(); c; c = c->nextSiblingView())
        n += countRules(c);
    return n;
}

} // namespace tillora::test
