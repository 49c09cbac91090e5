#pragma once
#include <cstdint>

namespace GEngine {

class CButton;
class CUIRelativeLayoutParams;
class CView;
class RanchActDelegate;
class RanchActRequest;
class SpinFrame;

// What the friend and ranking screens build their views and requests with.
// Under the game lock.

// Sizes the view and places it by the rule bits against the anchor, with the
// margins left, top, right, bottom; returns its rules for more.
CUIRelativeLayoutParams* placeView(CView* view, int w, int h, int rules, CView* anchor, int left = 0, int top = 0,
                                   int right = 0, int bottom = 0);
// A table's page spinner in its footer row: w x h, touched in at least
// touch x touch, placed by the rule bits with that right margin.
void placeFooterSpinner(CView* row, SpinFrame* spinner, int w, int h, int touch, int rules, int rightMargin);
// A button with that picture and the given pressed picture, alpha 1, of w x h.
CButton* friendButton(int texture, int pressedTexture, int w, int h);
// A ranch act of the friend flows: for the ranch shown (own or visited), the
// delegate given (owned by the request); the caller starts it.
RanchActRequest* friendAct(RanchActDelegate* delegate);
// A visit of that player's ranch: the visited ranch's new-events count is
// cleared and its ranch loaded in full as the visited one (scene, visited scene,
// animals); the main screen switches to it when it arrives. Nothing for the
// player's own id; false then.
bool visitPlayer(uint32_t uid);

} // namespace GEngine
