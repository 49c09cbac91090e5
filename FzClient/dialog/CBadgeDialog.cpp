/*
 * Builds the medal dialog around a paged table and switches between that table and a text for an
 * empty list. The table and the description view are made in the constructor, while the other
 * views come in onCreate. Each showDialog runs updateDialog first, which reads the medal count
 * afresh and puts the table back to its starting state.
 */
#include "FzClient/dialog/CBadgeDialog.h"

#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CBadgeListFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

CBadgeDialog::CBadgeDialog() : m_pTable(new CBadgeListFrame()), m_pDscp(new CTextView(-1)) {}

// The description joins the table's footer at the first build; one never built
// is still this dialog's.
CBadgeDialog::~CBadgeDialog() {
    // The description is tested before the table is released: once it sits in the table's footer
    // it may go with the table, and asking for its parent afterwards would read a deleted view.
    if (!m_pDscp->getParent()) m_pDscp->release();
    if (!m_pTable->getParent()) m_pTable->release();
}

void CBadgeDialog::onCreate() {
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    setPassThrough(true);
    m_pTitle = dialogparts::addTitle(board, 300, 32, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 4);
    m_pTitle->setText(getErrStr(kTitleText));
    m_pDscp->setId(kDscpId);
    m_pTable->setId(kTableId);
    m_pTable->setRowsNum(kRows);
    m_pTable->setColomns(kColumns);
    // The table places this view when it builds its footer, so it must know it before the first
    // updateTableFrame.
    m_pTable->setDscpView(m_pDscp);
    m_pTable->setSize(320, 250);
    m_pTable->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pTable->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pTable, 0, 0, true);
    m_pClose = dialogparts::addCloseButton(board);
    m_pClose->setId(kCloseId);
    m_pEmpty = new CTextView(-1);
    m_pEmpty->setId(kEmptyId);
    m_pEmpty->setSize(300, 200);
    m_pEmpty->setAlpha(0.0f);
    m_pEmpty->setTextViewStyle(42);
    m_pEmpty->setText(getErrStr(kEmptyText));
    m_pEmpty->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, board);
    board->addChild(m_pEmpty, 0, 0, false);
}

int CBadgeDialog::onEvent(int msg, CView* src, int, int) {
    if (msg == UI_EVENT_CLICK && src && src == m_pClose) hideDialog();
    return 0;
}

void CBadgeDialog::showDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    updateDialog();
    setVisible(true);
    bringToTop();
}

void CBadgeDialog::hideDialog() { setVisible(false); }

void CBadgeDialog::updateDialog() {
    // The empty text is the last view onCreate makes, so null here means the dialog is not built
    // yet.
    if (!m_pEmpty) return;
    const bool any = CDataPool::getInsance()->m_medalData.getMedalSize() > 0;
    m_pTable->setVisible(any);
    m_pDscp->setVisible(any);
    m_pEmpty->setVisible(!any);
    if (!any) return;
    // The old description belongs to a selection that the reset drops, so it is cleared before the
    // table is filled again.
    m_pDscp->setText(std::string());
    m_pTable->uiSateReset();
    m_pTable->updateTableFrame();
}

} // namespace GEngine
