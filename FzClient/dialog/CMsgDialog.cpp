/*
 * Builds and runs a plain notice box with a title, a text under it and one button. onCreate makes
 * the views once, and showMsgDialog only swaps the two strings and raises the box. A click on the
 * button reaches onEvent, which hides the box without destroying anything, so the next message
 * reuses the same views.
 */
#include "FzClient/dialog/CMsgDialog.h"

#include "FzClient/animalList/DialogParts.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

void CMsgDialog::onCreate() {
    // The board alone takes touches: the screen under it stays usable.
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    setPassThrough(true);
    m_pTitle = dialogparts::addTitle(board, kBoardWidth - 40, 32, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 8);
    m_pTitle->setId(kTitleId);
    m_pText = new CTextView(-1);
    m_pText->setId(kTextId);
    m_pText->setSize(kBoardWidth - 40, kBoardHeight - 100);
    m_pText->setTextViewStyle(42);
    m_pText->setFontSize(10);
    m_pText->setAlpha(0.0f);
    m_pText->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pText->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pText, 0, 0, false);
    m_pOk = dialogparts::addButton(board, kOkTexture, dialogparts::kClosePressed, 80, 32, RULE_CENTER_HORIZONTAL, board, 0,
                                   6, 0, 0);
    m_pOk->getLayoutParams()->addRule(RULE_BELOW, m_pText);
    m_pOk->setId(kOkId);
}

int CMsgDialog::onEvent(int msg, CView* src, int, int) {
    if (msg == UI_EVENT_CLICK && src && src == m_pOk) hideMsgDialog();
    return 0;
}

void CMsgDialog::showMsgDialog(const std::string& title, const std::string& text) {
    // Both pointers are null until onCreate has run; a call before that still shows the frame but
    // sets no text.
    if (m_pTitle) m_pTitle->setText(title);
    if (m_pText) m_pText->setText(text);
    // Modal while shown: it opens over modal dialogs (the atlas tasks), which
    // would otherwise take its taps.
    setModal(true);
    setVisible(true);
    bringToTop();
}

void CMsgDialog::hideMsgDialog() {
    setVisible(false);
    // Undoes the modal state set by showMsgDialog, so the two calls stay paired.
    setModal(false);
}

} // namespace GEngine
