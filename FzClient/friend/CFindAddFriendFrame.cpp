/*
 * Supplies the friend table with random candidates from the pool's m_findFriendList. The base
 * class gets its list through record and its cells through newItem; fillItem passes only an index,
 * and the cell reads the pool itself. fetchCandidates sends the request, and its delegate looks
 * the table up again through panel and dialog before updating it, so a reply that finds no table
 * changes no view.
 */
#include "FzClient/friend/CFindAddFriendFrame.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/friend/CFindFriendItem.h"
#include "FzClient/friend/FriendScreenParts.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

// The find-friend dialog in the friends screen's panel, or null.
CView* dialogView() {
    CView* panel = FriendScreenParts::panel();
    return panel ? panel->getChildViewById(NavigateAction::VIEW_ID_FIND_FRIEND) : nullptr;
}

} // namespace

CFindAddFriendFrame::CFindAddFriendFrame() { setId(kViewId); }

const tag_friend_info_data& CFindAddFriendFrame::record() const { return CDataPool::getInsance()->m_findFriendList; }

FriendCardFrame* CFindAddFriendFrame::newItem() { return new CFindFriendItem(); }

void CFindAddFriendFrame::fillItem(FriendCardFrame* item, int index) {
    if (auto* cell = dynamic_cast<CFindFriendItem*>(item)) cell->updataCell(index);
}

CView* CFindAddFriendFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = FriendTableFrame::getTableFooter(footer, spinner);
    // The footer may be asked for repeatedly; the member keeps it to one button with one listener.
    // When the base gives no row, nothing is made and a later call can try again.
    if (row && !m_pRefresh) {
        m_pRefresh = friendButton(kRefreshTexture, kRefreshPressedTexture, kRefreshWidth, kRefreshHeight);
        placeView(m_pRefresh, kRefreshWidth, kRefreshHeight, RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, row,
                  kFooterMargin);
        m_pRefresh->addMouseListener(new CRandomFriendInfoResetListener());
        row->addChild(m_pRefresh, 0, 0, true);
    }
    return row;
}

void CFindAddFriendFrame::willVisit() {
    if (CView* dialog = dialogView()) dialog->setVisible(false);
}

void CFindAddFriendFrame::fetchCandidates() { friendAct(new GetRandomFriendInfoDelegate())->getRandomFriendInfo(); }

// Each step of the lookup may fail, so callers must expect null.
CFindAddFriendFrame* CFindAddFriendFrame::existing() {
    CView* dialog = dialogView();
    return dialog ? dynamic_cast<CFindAddFriendFrame*>(dialog->findViewById(kViewId)) : nullptr;
}

void CRandomFriendInfoResetListener::mouseClicked(const CUIMouseEvent&) {
    // The lambda captures nothing, so a delayed run depends on neither this listener nor the
    // table.
    mainrules::runAtClickRate([] { CFindAddFriendFrame::fetchCandidates(); });
}

void GetRandomFriendInfoDelegate::didGetRandomFriendInfo() {
    if (CFindAddFriendFrame* table = CFindAddFriendFrame::existing()) table->updateTableFrame();
}

} // namespace GEngine
