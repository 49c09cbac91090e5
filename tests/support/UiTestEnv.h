#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "FzCore/ui/CView.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

namespace GEngine {
class COpenglDriver;
class CUIManager;
} // namespace GEngine

namespace tillora::test {

// The UI singletons as the client has them after SizeChange(480, 320): the UI
// manager (and its timers) and the touch-event manager.
GEngine::CUIManager* makeUiSingletons();
// Destroys them and frees what they left for later deletion.
void dropUiSingletons();

// Installs a real OpenGL ES driver in ui whose texture cache reads one picture
// package, written to dir as res/<name>.pkg: 8 x 8 pictures by id, each of one
// colour (0xRRGGBBAA); those in leftHalfOnly have their right half fully
// transparent. driver is set before anything can fail, so the caller frees it
// either way; false with error set when the package cannot be written or read.
bool installPictureDriver(GEngine::CUIManager* ui, GEngine::COpenglDriver*& driver, const TempDir& dir,
                          const std::string& name, const std::map<int, uint32_t>& pictures,
                          const std::set<int>& leftHalfOnly, std::string* error);
// Frees the driver's textures and the driver; null afterwards.
void releasePictureDriver(GEngine::COpenglDriver*& driver);

// Gives v a size w x h and the parent-relative position (x, y) and adds it to
// parent.
template <class T>
T* placeView(T* v, int w, int h, int x, int y, GEngine::CView* parent) {
    v->setLayoutParams(new GEngine::CUIRelativeLayoutParams(w, h, x, y));
    parent->addChild(v, 0, 0, true);
    return v;
}

// The colour of a picture of colour rgba drawn at alpha 1 over black.
Rgba opaqueColour(uint32_t rgba);

} // namespace tillora::test
