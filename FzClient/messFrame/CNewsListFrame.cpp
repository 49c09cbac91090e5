/*
 * Feeds the paging hooks of ListFrame with the messages of one kind from CDataPool. Pages count
 * from 1 and positions from 0; messageAt turns the pair into a message index for both drawing and
 * tapping, and locateMessByIndex does the reverse. The rows per page are fixed by the kind at
 * construction, and 0 rows marks an unknown kind, which the methods test before they divide.
 */
#include "FzClient/messFrame/CNewsListFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CMessDialog.h"
#include "FzClient/messFrame/MessListBtnListener.h"
#include "FzClient/messFrame/NewsListCell.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

CNewsListFrame::CNewsListFrame(int kind)
    : ListFrame(LIST_PAGE_SPINNER), m_nKind(kind), m_nRows(rowsOfKind(kind)),
      m_bWithBrd(kind == MESS_BRD || kind == MESS_PRV) {}

CNewsListFrame::~CNewsListFrame() = default;

int CNewsListFrame::rowsOfKind(int kind) {
    switch (kind) {
    case MESS_SYS: return 1;
    case MESS_BRD:
    case MESS_NEWS:
    case MESS_PRV: return 3;
    case MESS_DYN: return 5;
    default: return 0;
    }
}

int CNewsListFrame::numberOfRowsInList() { return m_nRows; }

int CNewsListFrame::numberOfPage() {
    if (m_nRows <= 0) return 0;
    CDataPool* pool = CDataPool::getInsance();
    const int count = pool->m_messData.getMessVecSize(m_nKind, pool->isInSelfRanch());
    // Rounds up, so a part-filled last page counts: 7 messages at 3 a page give (7 + 2) / 3 = 3
    // pages, 6 give 2.
    return count <= 0 ? 0 : (count + m_nRows - 1) / m_nRows;
}

BaseMess* CNewsListFrame::messageAt(int page, int position) const {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_nRows <= 0 || page < 1 || position < 0) return nullptr;
    // Page 3, position 1 at 3 rows is index 2 * 3 + 1 = 7. The product is taken in long long so
    // that a huge page number is rejected below instead of overflowing int.
    const long long index = static_cast<long long>(page - 1) * m_nRows + position;
    if (index > 0x7fffffff) return nullptr;
    CDataPool* pool = CDataPool::getInsance();
    return pool->m_messData.getMessVecElement(m_nKind, static_cast<int>(index), pool->getShownRanch());
}

void CNewsListFrame::didSelectRowAt(int page, int position, bool byUser) {
    // Only a user's tap opens a dialog; a selection made by code, a system message or a list
    // without a dialog parent stops here.
    if (!byUser || m_nKind == MESS_SYS || !m_pDialogParent) return;
    BaseMess* message = messageAt(page, position);
    if (!message) return;
    // One dialog at a time: the one opened before goes.
    if (CView* previous = m_pDialog ? m_pDialog->get() : nullptr) {
        // The guard gives null once the dialog has gone, so only a living one is detached and
        // retired.
        previous->setVisible(false);
        previous->Detach();
        CUIDeferredList::retire(previous);
    }
    m_pDialog.reset();
    auto* dialog = new CMessDialog(m_nKind);
    dialog->setModal(true);
    m_pDialogParent->addChild(dialog, 0, 0, true);
    m_pDialog = std::make_unique<CViewGuard>(dialog);
    // messageAt has already refused indexes above 0x7fffffff, so this int arithmetic cannot
    // overflow.
    dialog->fill(message, static_cast<unsigned>((page - 1) * m_nRows + position));
}

CMessDialog* CNewsListFrame::getMessDialog() const {
    // The cast holds because didSelectRowAt puts nothing but a CMessDialog into the guard.
    return m_pDialog ? static_cast<CMessDialog*>(m_pDialog->get()) : nullptr;
}

void CNewsListFrame::getCellView(int position, int page, CView* row) {
    // A row that already has its cell is refilled, not rebuilt.
    NewsListCell* cell = dynamic_cast<NewsListCell*>(row->getChildViewById(NewsListCell::kCellViewId));
    if (!cell) {
        if (m_nKind != MESS_SYS) {
            row->setTextureId(kRowTexture, std::string());
            row->setAlpha(1.0f);
        }
        cell = new NewsListCell(m_nKind);
        const int rowHeight = m_nRows > 0 ? getListHeight() / m_nRows : 0;
        cell->setSize(getWidth(), rowHeight);
        if (CUIRelativeLayoutParams* lp = cell->getLayoutParams())
            lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, row);
        row->addStaticChild(cell);
    }
    // Shown first because the row may have been hidden for a short page: with 7 messages at 3 a
    // page, page 3 fills one row and hides two.
    row->setVisible(true);
    if (const BaseMess* message = messageAt(page, position))
        cell->updateCell(*message);
    else
        row->setVisible(false);
}

int CNewsListFrame::getRowHeight(int listHeight, int) { return m_nRows > 0 ? listHeight / m_nRows : listHeight; }

CMaskView* CNewsListFrame::getMaskView(CMaskView* proposed) {
    if (m_nKind == MESS_SYS)
        proposed->setVisible(false);
    else
        proposed->setTextureId(kMaskTexture, std::string());
    return proposed;
}

void CNewsListFrame::pageHasChange(e_list_page_act, int) {}

CView* CNewsListFrame::getListFooter(CView* footer, SpinFrame* spinner) {
    if (spinner && !spinner->isCreated()) spinner->setSize(120, 32);
    CView* row = spinnerRow(footer, spinner);
    if (!row || !spinner) return row;
    spinner->setMinTouchArea(48, 48, true);
    if (hasWriteButton()) {
        // Looked up by id, so a repeated call adds no second button. Nothing here removes one
        // either: withBrd(false) has to come before the footer is first built.
        if (!row->getChildViewById(kWriteButtonId)) {
            CButton* write = makeCommButton(kWriteButtonId, kWriteTexture, kPressedTexture, PRESSED_OVER);
            write->setSize(64, 32);
            if (CUIRelativeLayoutParams* lp = write->getLayoutParams())
                lp->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, row);
            write->addMouseListener(new MessListBtnListener(MessListBtnListener::KIND_WRITE));
            row->addChild(write, 0, 0, true);
        }
    } else if (CUIRelativeLayoutParams* lp = freshRules(spinner)) {
        lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, row);
    }
    return row;
}

void CNewsListFrame::uiSateReset() {
    stateReset();
    updateListFrame();
}

void CNewsListFrame::locateMessByIndex(int index) {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_nRows <= 0 || index < 0) return;
    // The reverse of messageAt: index 7 at 3 rows is page 7 / 3 + 1 = 3, position 7 % 3 = 1.
    syncCurPage(index / m_nRows + 1);
    syncSelPos(index % m_nRows);
    updateListFrame();
}

} // namespace GEngine
