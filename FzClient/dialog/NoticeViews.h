#pragma once
#include "FzCore/ui/CView.h"

namespace GEngine {

class CButton;
class CTextView;

// Parts of the small dialogs (breed error, energy, gift, sale, the notices): each
// is a panel of its own size with the dialog background, centred in the content
// view, hidden between showings and found again by its view id.
namespace noticeviews {

constexpr int kBackground = 8088;
constexpr int kOk = 8124;
constexpr int kCancel = 8125;
constexpr int kCloseText = 8135;
constexpr int kSmallClose = 8085;
constexpr int kPressed = 8160;
constexpr int kPressedSmall = 8161;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 32;
constexpr int kNoStyle = -1;

// The dialog as its own panel: w × h, the background, centred in the content view.
void makePanel(CView* dialog, int w, int h);
// A text view of that size; font style, text style and font size only when not
// kNoStyle.
CTextView* makeText(int w, int h, int fontStyle, int textStyle, int fontSize, int maxLines = -1);
// A button with that view id and size, its picture and pressed picture drawn over
// it.
CButton* makeButton(int id, int texture, int pressed, int w = kButtonWidth, int h = kButtonHeight);
// Where a part goes: rules against the parent, rules against a sibling (when
// given), the margins.
struct Spot {
    int parentRules = 0;
    CView* sibling = nullptr;
    int siblingRules = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// Places view at the spot and adds it to parent, touchable or not.
void place(CView* parent, CView* view, const Spot& spot, bool touchable = false);
// OK and cancel under above, at the left and the right with side margins, top
// margin top, both touchable.
void placeButtonPair(CView* dialog, CView* above, CButton* ok, CButton* cancel, int side, int top);
// The view with that id under the content view, or null.
CView* findInContent(int viewId);
template <class T>
T* findDialog(int viewId) {
    return dynamic_cast<T*>(findInContent(viewId));
}
// The waiting view goes (a reply came).
void hideWaiting();

} // namespace noticeviews

} // namespace GEngine
