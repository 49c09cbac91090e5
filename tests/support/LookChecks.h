#pragma once

namespace GEngine {
class CUIManager;
class CView;
} // namespace GEngine

namespace tillora::test {

// The UI drawn frames times on a black frame, under the game lock, then finished.
void drawUi(GEngine::CUIManager* ui, int frames = 3);
// A blank box: every pixel of the view's rectangle, inset by a third, white.
bool blankWhite(GEngine::CView* view);

} // namespace tillora::test
