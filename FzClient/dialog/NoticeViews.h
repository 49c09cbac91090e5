#pragma once
#include "FzCore/ui/CView.h"
#include "FzCore/ui/UIDefines.h"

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
// The look of most titles (font style 4, text style 41) and texts (font size 10,
// text style 42).
constexpr int kTitleFontStyle = 4;
constexpr int kTitleStyle = 41;
constexpr int kTextStyle = 42;
constexpr int kFontSize = 10;

// The dialog as its own panel: w × h, the background, centred in the content view.
void makePanel(CView* dialog, int w, int h);
// A text view of that size; font style, text style and font size only when not
// kNoStyle.
CTextView* makeText(int w, int h, int fontStyle, int textStyle, int fontSize, int maxLines = -1);
// A one-line title and a text of that size in that look.
CTextView* makeTitle(int w, int h, int textStyle = kTitleStyle);
CTextView* makeBody(int w, int h, int textStyle = kTextStyle);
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
// The title at the top, the text under it (top margin textTop), OK and cancel
// under the text.
void placeTitledPair(CView* dialog, CTextView* title, CTextView* text, int textTop, CButton* ok, CButton* cancel,
                     int side, int buttonTop);
// A click (type 3) on OK runs onOk, on cancel onCancel; anything else nothing.
// Always 0, as a dialog's onEvent answers.
template <class Ok, class Cancel>
int clickPair(int type, const CView* sender, const CView* ok, const CView* cancel, Ok onOk, Cancel onCancel) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == ok)
        onOk();
    else if (sender == cancel)
        onCancel();
    return 0;
}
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
