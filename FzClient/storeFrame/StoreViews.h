#pragma once

namespace GEngine {

class CView;

// Where the store's parts are found again by their view ids: reply handlers and
// the panel hold no pointer to the store across a release of the game lock.
// Under the game lock.
namespace storeviews {

// View ids of the store's two halves inside the store screen.
constexpr int kItemFrameId = 301;
constexpr int kItemStateId = 302;

// The store screen under the content layer, or null; never makes one.
CView* storeScreen();
// The view of that id inside the store screen, or null.
CView* storePart(int viewId);
// Whether the store is the top frame of the frame stack.
bool storeOnTop();

} // namespace storeviews

} // namespace GEngine
