#pragma once
#include <string>

#include "FzClient/commctrl/SpinEventDelegate.h"

namespace GEngine {

class CButton;
class CFrame;
class CTextView;
class CView;
class SpinFrame;

// The parts every dialog of the atlas and of compound is made of: the dialog
// covers the content layer, its board sits in the middle, the close button in
// the board's top right corner, the title at the top.
namespace dialogparts {

constexpr int kBoardTexture = 8088;
constexpr int kCloseTexture = 8085;
constexpr int kClosePressed = 8161;
constexpr int kCloseSize = 32;
constexpr int kCloseTouch = 40;
constexpr int kPressed = 8160;
constexpr int kTitleStyle = 41;
constexpr int kSpinnerHeight = 32;
// Value lines: the text and, from a character on, the value.
constexpr int kValueColour = 0x12265E;        // (18, 38, 94)
constexpr int kValueNumberColour = 0x0F5E38;  // (15, 94, 56)

// Sizes the dialog to its parent and adds the centred board of w x h.
CView* addBoard(CFrame* dialog, int w, int h, int texture = kBoardTexture);
// The close button at the board's top right corner.
CButton* addCloseButton(CView* board);
// A button of w x h with the common pressed look, placed by the rules against
// anchor (with margins left, top, right, bottom), added to board.
CButton* addButton(CView* board, int texture, int pressed, int w, int h, int rules, CView* anchor, int left, int top,
                   int right, int bottom);
// A one-line bold title of w x h at the board's top, centred (or at the left with
// the margins given).
CTextView* addTitle(CView* board, int w, int h, int rules, int left, int top);
// The page spinner (pager look) of w x 32 at the board's bottom centre, with that
// bottom margin; the spinner owns the delegate.
SpinFrame* addPageSpinner(CView* board, int w, int bottom, SpinEventDelegate* delegate);
// An icon of iconSize centred in owner with its mark of markSize on the icon's
// top right corner; neither takes touches.
void addIconWithMark(CView* owner, CView* icon, CView* mark, int iconSize, int markSize);
// "page/pages".
std::string pageText(int page, int pages);
// The top-level view of that id under the content layer, or null.
CView* findContentView(int viewId);
// A toast of a GBK text (default duration, not modal); empty text shows nothing.
void toast(const std::string& text);
void hideWaitingView();

// The page spinner's steps go to the dialog's processDecrPage and
// processIncrPage.
template <class Dialog>
class PageSpinDelegate : public SpinEventDelegate {
public:
    explicit PageSpinDelegate(Dialog* dialog) : m_pDialog(dialog) {}
    void didIncrEvent(SpinFrame*) override { m_pDialog->processIncrPage(); }
    void didDecrEvent(SpinFrame*) override { m_pDialog->processDecrPage(); }

private:
    Dialog* m_pDialog;  // owns the spinner that owns this delegate
};

} // namespace dialogparts

} // namespace GEngine
