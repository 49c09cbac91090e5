/*
 * Builds a small message box and keeps its two texts apart from the views. showDialog stores the
 * texts and sets them on the views that exist, and onCreate sets the stored ones after building,
 * so the box can be filled before or after it is created.
 */
#include "FzClient/compound/CompoundDetailDialog.h"

#include "FzClient/animalList/DialogParts.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kTitleWidth = 140;
constexpr int kTitleHeight = 32;
constexpr int kBodyWidth = 260;
constexpr int kBodyHeight = 120;
constexpr int kBodyStyle = 42;
constexpr int kFont = 10;
constexpr int kOkWidth = 64;
constexpr int kOkHeight = 32;

} // namespace

CompoundDetailDialog::CompoundDetailDialog() = default;

void CompoundDetailDialog::onCreate() {
    setPassThrough(true);
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    // Title, body and button are made in this order because each is placed below the one before
    // it.
    m_pTitle = dialogparts::addTitle(board, kTitleWidth, kTitleHeight, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 0);
    m_pBody = new CTextView(-1);
    m_pBody->setSize(kBodyWidth, kBodyHeight);
    m_pBody->setFontSize(kFont);
    m_pBody->setTextViewStyle(kBodyStyle);
    m_pBody->getLayoutParams()->setMargin(0, 10, 0, 0);
    m_pBody->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pBody->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pBody, 0, 0, false);
    // Title 32, gap 10, body 120, gap 8 and button 32 take 202 of the board's 220 pixels.
    m_pOk = dialogparts::addButton(board, kOkTexture, dialogparts::kPressed, kOkWidth, kOkHeight,
                                   RULE_CENTER_HORIZONTAL, board, 0, 8, 0, 0);
    m_pOk->getLayoutParams()->addRule(RULE_BELOW, m_pBody);
    m_pOk->setId(kOkId);
    m_pTitle->setText(m_title);
    m_pBody->setText(m_body);
}

int CompoundDetailDialog::onEvent(int msg, CView* src, int, int) {
    // The null test keeps a click without a source from matching m_pOk while there is no button
    // yet.
    if (msg == UI_EVENT_CLICK && src && src == m_pOk) hidenDialog();
    return 0;
}

void CompoundDetailDialog::showDialog(const std::string& title, const std::string& body) {
    m_title = title;
    m_body = body;
    if (m_pTitle) m_pTitle->setText(m_title);
    if (m_pBody) m_pBody->setText(m_body);
    setVisible(true);
    bringToTop();
}

void CompoundDetailDialog::hidenDialog() { setVisible(false); }

} // namespace GEngine
