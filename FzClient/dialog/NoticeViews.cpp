/*
 * Builds and lays out the parts that small dialogs share, so that a dialog supplies little more
 * than sizes, pictures and texts. The make functions return views without a parent; place gives a
 * view its layout rules and margins and adds it to the dialog, and the pair functions are fixed
 * patterns of place. The lookups at the end go through the UI manager and do nothing, or give
 * null, when there is none.
 */
#include "FzClient/dialog/NoticeViews.h"

#include <string>

#include "FzClient/commctrl/CommButton.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"

namespace GEngine {
namespace noticeviews {

void makePanel(CView* dialog, int w, int h) {
    dialog->setSize(w, h);
    dialog->setTextureId(kBackground, std::string());
    dialog->setAlpha(1.0f);
    // Without a UI manager there is no content view to centre in, so the panel gets its size and
    // look but no position rule.
    if (CUIManager* ui = CUIManager::peekInstance())
        dialog->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, ui->getContentView());
}

CTextView* makeText(int w, int h, int fontStyle, int textStyle, int fontSize, int maxLines) {
    auto* text = new CTextView(maxLines);
    text->setSize(w, h);
    // kNoStyle is -1, so 0 still counts as a real style or size and is set; a skipped setter
    // leaves the text view's own default.
    if (fontStyle != kNoStyle) text->setFontStyle(fontStyle);
    if (textStyle != kNoStyle) text->setTextViewStyle(textStyle);
    if (fontSize != kNoStyle) text->setFontSize(fontSize);
    text->setTextColor(0);
    return text;
}

CTextView* makeTitle(int w, int h, int textStyle) { return makeText(w, h, kTitleFontStyle, textStyle, kNoStyle, 1); }

CTextView* makeBody(int w, int h, int textStyle) { return makeText(w, h, kNoStyle, textStyle, kFontSize); }

CButton* makeButton(int id, int texture, int pressed, int w, int h) {
    CButton* button = makeCommButton(id, texture, pressed, PRESSED_OVER);
    button->setSize(w, h);
    return button;
}

void place(CView* parent, CView* view, const Spot& spot, bool touchable) {
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    // Earlier rules are dropped first, so that only this spot's rules hold. A sibling counts only
    // together with its rules: either one alone adds nothing.
    lp->clearRules();
    if (spot.parentRules) lp->addRule(spot.parentRules, parent);
    if (spot.sibling && spot.siblingRules) lp->addRule(spot.siblingRules, spot.sibling);
    lp->setMargin(spot.left, spot.top, spot.right, spot.bottom);
    parent->addChild(view, 0, 0, touchable);
}

void placeButtonPair(CView* dialog, CView* above, CButton* ok, CButton* cancel, int side, int top) {
    // The side margin is the left one for OK and the right one for cancel. In a panel of 280 with
    // side 40 and buttons of 64, OK takes 40 to 104 and cancel 176 to 240.
    place(dialog, ok, {RULE_PARENT_LEFT, above, RULE_BELOW, side, top}, true);
    place(dialog, cancel, {RULE_PARENT_RIGHT, above, RULE_BELOW, 0, top, side}, true);
}

void placeTitledPair(CView* dialog, CTextView* title, CTextView* text, int textTop, CButton* ok, CButton* cancel,
                     int side, int buttonTop) {
    place(dialog, title, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL});
    place(dialog, text, {RULE_CENTER_HORIZONTAL, title, RULE_BELOW, 0, textTop});
    placeButtonPair(dialog, text, ok, cancel, side, buttonTop);
}

CView* findInContent(int viewId) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(viewId) : nullptr;
}

void hideWaiting() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

} // namespace noticeviews
} // namespace GEngine
