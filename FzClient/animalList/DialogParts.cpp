/*
 * Builds the common pieces of the dialogs and wraps a few calls to the user interface manager and
 * the error presenter. A dialog calls addBoard first, as the board it returns is the parent for
 * the buttons, title and spinner. The add functions size a view, give it its layout rules and then
 * add it to its parent, returning it where the caller may need it later. The lookups and messages
 * do nothing when the manager or presenter is absent.
 */
#include "FzClient/animalList/DialogParts.h"

#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUILayoutParams.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace dialogparts {

CView* addBoard(CFrame* dialog, int w, int h, int texture) {
    // The dialog fills its parent so that centring the board in the dialog also centres it on the
    // whole layer.
    dialog->setSize(CUILayoutParams::MATCH_PARENT, CUILayoutParams::MATCH_PARENT);
    CView* board = new CView();
    board->setSize(w, h);
    board->setTextureId(texture, std::string());
    board->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, dialog);
    dialog->addChild(board, 0, 0, true);
    return board;
}

// The anchor may be the board itself or another view on it, while the button always becomes a
// child of the board.
CButton* addButton(CView* board, int texture, int pressed, int w, int h, int rules, CView* anchor, int left, int top,
                   int right, int bottom) {
    CButton* button = makeCommButton(kCommButtonNone, texture, pressed);
    button->setSize(w, h);
    button->getLayoutParams()->setMargin(left, top, right, bottom);
    button->getLayoutParams()->addRule(rules, anchor);
    board->addChild(button, 0, 0, true);
    return button;
}

CButton* addCloseButton(CView* board) {
    CButton* close = addButton(board, kCloseTexture, kClosePressed, kCloseSize, kCloseSize,
                               RULE_PARENT_TOP | RULE_PARENT_RIGHT, board, 0, 0, 0, 0);
    // The touch area of 40 is larger than the drawn 32, which makes the small button easier to
    // hit.
    close->setMinTouchArea(kCloseTouch, kCloseTouch, true);
    return close;
}

CTextView* addTitle(CView* board, int w, int h, int rules, int left, int top) {
    CTextView* title = new CTextView(1);
    title->setSize(w, h);
    title->setFontStyle(FONT_STYLE_BOLD);
    title->setTextViewStyle(kTitleStyle);
    title->getLayoutParams()->setMargin(left, top, 0, 0);
    title->getLayoutParams()->addRule(rules, board);
    board->addChild(title, 0, 0, false);
    return title;
}

// The spinner takes ownership of the delegate, so each call needs a newly created one; sharing a
// delegate between spinners would give it two owners.
SpinFrame* addPageSpinner(CView* board, int w, int bottom, SpinEventDelegate* delegate) {
    auto* spinner = new SpinFrame(SPIN_TYPE_PAGER);
    spinner->setSize(w, kSpinnerHeight);
    spinner->setEventDelegate(delegate);
    spinner->getLayoutParams()->setMargin(0, 0, 0, bottom);
    spinner->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_BOTTOM, board);
    board->addChild(spinner, 0, 0, true);
    return spinner;
}

// Null has three causes here: no manager, no content view or no child with that id. Callers have
// to check the result.
CView* findContentView(int viewId) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(viewId) : nullptr;
}

void addIconWithMark(CView* owner, CView* icon, CView* mark, int iconSize, int markSize) {
    icon->setSize(iconSize, iconSize);
    icon->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, owner);
    owner->addChild(icon, 0, 0, false);
    mark->setSize(markSize, markSize);
    // The mark is tied to the icon and not to the owner, so it stays on the icon's corner when the
    // owner is larger.
    mark->getLayoutParams()->addRule(RULE_ALIGN_TOP | RULE_ALIGN_RIGHT, icon);
    owner->addChild(mark, 0, 0, false);
}

std::string pageText(int page, int pages) { return std::to_string(page) + "/" + std::to_string(pages); }

void toast(const std::string& text) {
    if (text.empty()) return;
    // Without a presenter the text is dropped, not kept for later.
    if (IErrorPresenter* presenter = getErrorPresenter()) presenter->showToast(text, -1, false);
}

void hideWaitingView() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

} // namespace dialogparts

} // namespace GEngine
