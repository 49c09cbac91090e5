#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestEnv.h"

namespace GEngine {
class COpenglDriver;
class ITexture;
} // namespace GEngine

namespace tillora::test {

// The UI singletons as the client has them after SizeChange(480, 320), made anew
// for every case: the UI manager (and its timers) and the touch-event manager.
// The frame stack starts empty and is emptied again at the end.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GEngine::CView* content() const { return ui->getContentView(); }
    // Lays the whole tree out again.
    void layout() { ui->requestLayout(480, 320); }

    // A view of class T, w x h at parent-relative (x, y), added to parent (the
    // content layer when null).
    template <class T>
    T* place(T* v, int w, int h, int x = 0, int y = 0, GEngine::CView* parent = nullptr) {
        return placeView(v, w, h, x, y, parent ? parent : content());
    }

    GEngine::CUIManager* ui = nullptr;
};

// The same on the headless GL context, with the real OpenGL ES driver installed in
// the UI manager and a picture package of solid-colour pictures (see colour()).
class WidgetGlTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Solid pictures of the test package, by id: 0xRRGGBBAA of every pixel. Set
    // before SetUp by a subclass, or use the defaults below.
    static std::map<int, uint32_t> defaultPictures();
    // The colour of a picture id as drawn at alpha 1 over black.
    static Rgba colour(int id);

    GEngine::CView* content() const { return ui->getContentView(); }
    GEngine::ITexture* texture(int id);
    template <class T>
    T* place(T* v, int w, int h, int x = 0, int y = 0, GEngine::CView* parent = nullptr) {
        return placeView(v, w, h, x, y, parent ? parent : content());
    }
    // Clears the frame and runs one UI frame of dtMs (touches queued before are
    // dispatched first, as the client's frame does).
    void draw(float dtMs = 16.0f);

    GEngine::CUIManager* ui = nullptr;
    GEngine::COpenglDriver* driver = nullptr;
    TempDir dir;
};

// Picture ids of the default package.
enum : int {
    kRed = 9001,       // opaque red
    kGreen = 9002,     // opaque green
    kBlue = 9003,      // opaque blue
    kYellow = 9004,    // opaque yellow
    kWhite = 9005,     // opaque white
    kLeftHalf = 9006,  // 8 x 8: left half opaque magenta, right half fully transparent
    kCyan = 9007,      // opaque cyan
    kClose = 8085,     // the close/exit button picture: opaque yellow
    kClosePressed = 8161, // its pressed overlay: left half magenta, right half clear
    kGreyPic = 9008,   // opaque grey (128)
};

} // namespace tillora::test
