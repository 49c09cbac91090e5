#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "FzCore/math/Rect.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestEnv.h"
#include "tests/support/UiDriver.h"

namespace GEngine {
class COpenglDriver;
// Rectangles in failure messages.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(x " << r.x1 << ".." << r.x2 << ", y " << r.y1 << ".." << r.y2 << ")";
}
} // namespace GEngine

namespace tillora::test {

// The UI singletons as the client has them after SizeChange(480, 320), made anew
// for every case. Frames run through UiDriver without drawing.
class CommCtrlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GEngine::CView* content() const { return ui->getContentView(); }
    // Gives v a size and position and adds it to parent (the content layer when null).
    template <class T>
    T* place(T* v, int w, int h, int x = 0, int y = 0, GEngine::CView* parent = nullptr) {
        return placeView(v, w, h, x, y, parent ? parent : content());
    }

    GEngine::CUIManager* ui = nullptr;
    UiDriver driver{16.0f, false};
};

// Picture ids of the test package: the controls' own pictures (each a solid colour
// of its own) and a few colours for test cells and masks.
enum : int {
    kPicMinusOther = 8065,
    kPicPlusOther = 8066,
    kPicPrevPage = 8067,
    kPicNextPage = 8068,
    kPicPlusVertical = 8069,
    kPicMinusVertical = 8070,
    kPicTabNormal = 8074,
    kPicTabActive = 8075,
    kPicSpinLabel = 8086,
    kPicPressed8160 = 8160,
    kPicPressed8161 = 8161,
    kPicTicked = 8208,
    kPicUnticked = 8209,
    kPicRed = 9101,
    kPicGreen = 9102,
    kPicBlue = 9103,
    kPicWhite = 9104,
    kPicMagenta = 9105,
};

// The same on the headless GL context, with the real OpenGL ES driver and a
// picture package of solid colours; frames draw through renderUI.
class CommCtrlGlTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // 0xRRGGBBAA of every pixel of a picture.
    static const std::map<int, uint32_t>& pictures();
    // The colour of a picture drawn at alpha 1.
    static Rgba colour(int id);

    GEngine::CView* content() const { return ui->getContentView(); }
    template <class T>
    T* place(T* v, int w, int h, int x = 0, int y = 0, GEngine::CView* parent = nullptr) {
        return placeView(v, w, h, x, y, parent ? parent : content());
    }
    // Clears to black, then one frame (queued touches first) of the driver's dt.
    void frame();
    void frames(int n);

    GEngine::CUIManager* ui = nullptr;
    GEngine::COpenglDriver* video = nullptr;
    UiDriver driver{16.0f, true};
    TempDir dir;
};

// The id of the texture a view shows, -1 without one.
int textureOf(GEngine::CView* view);

// Every view below root (root not counted).
int countViews(GEngine::CView* root);
// Every layout rule of every view below root, and of root.
int countRules(GEngine::CView* root);

} // namespace tillora::test
