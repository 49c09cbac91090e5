#include "FzClient/friend/CFindAddFriendFrame.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFindFriendItem.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {
constexpr int kOwnLimitText = 53125;
constexpr int kOtherLimitText = 53126;
constexpr int kAlreadyFriendText = 53025;
constexpr int kAskedText = 53022;
constexpr unsigned kNoUser = 0xFFFFFFFFu;
} // namespace

CFindAddFriendFrame::CFindAddFriendFrame() = default;

const tag_friend_info_data& CFindAddFriendFrame::record() const { return CDataPool::getInsance()->m_findFriendList; }

FriendCardFrame* CFindAddFriendFrame::newItem() { return new CFindFriendItem(); }

void CFindAddFriendFrame::fillItem(FriendCardFrame* item, int index) {
    if (auto* cell = dynamic_cast<CFindFriendItem*>(item)) cell->updataCell(index);
}

CView* CFindAddFriendFrame::getTableFooter(CView* footer, SpinFrame* spinner) {
    CView* row = FriendTableFrame::getTableFooter(footer, spinner);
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
    if (CFindFriendDialog* dialog = CFindFriendDialog::existing()) dialog->hidenFriendDialog();
}

void CFindAddFriendFrame::fetchCandidates() { friendAct(new GetRandomFriendInfoDelegate())->getRandomFriendInfo(); }

CFindAddFriendFrame* CFindAddFriendFrame::existing() {
    CFindFriendDialog* dialog = CFindFriendDialog::existing();
    return dialog ? dialog->getTable() : nullptr;
}

void CRandomFriendInfoResetListener::mouseClicked(const CUIMouseEvent&) {
    mainrules::runAtClickRate([] { CFindAddFriendFrame::fetchCandidates(); });
}

void GetRandomFriendInfoDelegate::didGetRandomFriendInfo() {
    if (CFindAddFriendFrame* table = CFindAddFriendFrame::existing()) table->updateTableFrame();
}

void CFindAddFriendDelegate::didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) {
    CUIManager* ui = CUIManager::peekInstance();
    if (ui) ui->showWaitingView(false);
    if (toLimit == 1) {
        showErrCode(kOwnLimitText);
    } else if (toLimit == 2) {
        showErrCode(kOtherLimitText);
    } else if (isFri == 1) {
        showErrCode(kAlreadyFriendText);
    } else {
        showErrCode(kAskedText);
        if (u != kNoUser) {
            FriendData& friends = CDataPool::getInsance()->m_friendData;
            friends.addNewFriend(u, friends.nextNewFriendKey());
            MainFrameHelper::bumpStamp();
        }
    }
    if (ui) ui->hideMessageBox();
}

} // namespace GEngine
