/*
 * Builds and copies the cells of the friend grid and carries a touch on a cell, or on its delete
 * button, through to the server's reply. The delete button's listener opens a box holding a second
 * listener, which sends the request with a delegate. The delegate then takes the friend out of the
 * data pool's order and asks for a page again. Each step holds the user id itself, so none depends
 * on what the cell shows by then.
 */
#include "FzClient/friend/CFrameInfoItem.h"

#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/friend/CFriendInfoFrame.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {
// In the order of e_mark: the index here becomes the index in m_pMarks, so changing one order
// alone would put the wrong picture behind getMark.
constexpr int kMarkTextures[CFrameInfoItem::kMarks] = {CFrameInfoItem::kStealTexture, CFrameInfoItem::kWaitTexture,
                                                      CFrameInfoItem::kSickTexture, CFrameInfoItem::kMicroblogTexture};
constexpr int kDeleteBottomMargin = 4;
constexpr int kMarkTopMargin = 2;
constexpr int kDeleteTitle = 53105;
constexpr int kDeleteText = 53106;
} // namespace

CFrameInfoItem::CFrameInfoItem() = default;

// The parts form a chain to the right. The first mark aligns with the left edge of the star bar,
// each later one stands right of the mark before it, and after the loop left is the last mark,
// which the delete button follows.
void CFrameInfoItem::buildParts() {
    CView* left = getStarBar();
    for (int i = 0; i < kMarks; ++i) {
        CView* mark = new CView();
        mark->setAlpha(1.0f);
        mark->setTextureId(kMarkTextures[i], std::string());
        mark->setVisible(false);
        CUIRelativeLayoutParams* lp = placeView(mark, kMarkSize, kMarkSize, RULE_BELOW, getStarBar(), 0, kMarkTopMargin);
        if (lp) lp->addRule(i == 0 ? RULE_ALIGN_LEFT : RULE_RIGHT_OF, left);
        addChild(mark, 0, 0, false);
        m_pMarks[i] = mark;
        left = mark;
    }
    m_pDelete = friendButton(kDeleteTexture, kButtonPressedTexture, kButtonSize, kButtonSize);
    CUIRelativeLayoutParams* lp = placeView(m_pDelete, kButtonSize, kButtonSize, RULE_RIGHT_OF, left, 0, 0, 0,
                                            kDeleteBottomMargin);
    if (lp) lp->addRule(RULE_PARENT_BOTTOM, this);
    addChild(m_pDelete, kButtonTouch, kButtonTouch, true);
}

CNode* CFrameInfoItem::Copy() {
    CFrameInfoItem* fresh = new CFrameInfoItem();
    finishCopy(fresh);
    if (!isCreated() || !m_pPhoto) return fresh;
    // Children were added photo, nick, stars, the marks, the delete button.
    takeCopiedCard(fresh);
    // Counting from the star bar, siblings 1 to 4 are the marks and sibling 5 is the delete
    // button. A part added between them in buildParts would shift these pointers. If the chain
    // ends early, the pointers not reached stay null.
    CView* v = fresh->getStarBar() ? fresh->getStarBar()->nextSiblingView() : nullptr;
    for (int i = 0; i < kMarks && v; ++i, v = v->nextSiblingView()) fresh->m_pMarks[i] = v;
    fresh->m_pDelete = dynamic_cast<CButton*>(v);
    return fresh;
}

// A target of another type, this cell itself, or a pair in which either side is not built gets the
// base class copy alone. The photo stands for all the parts in that check, so the others must
// exist whenever it does.
void CFrameInfoItem::Copy(CNode* target) {
    CView::Copy(target);
    auto* item = dynamic_cast<CFrameInfoItem*>(target);
    if (!item || item == this || !item->m_pPhoto || !m_pPhoto) return;
    // A cell already built takes this one's look onto its own parts.
    item->m_pPhoto->setTextureId(m_pPhoto->getTextureIdOrNone(), std::string());
    item->m_pNick->setCaption(m_pNick->getCaption());
    item->m_pStars->UpdateLevelBar(m_pStars->getPicture());
    for (int i = 0; i < kMarks; ++i) item->m_pMarks[i]->setVisible(m_pMarks[i]->isVisible());
    item->m_pDelete->setVisible(m_pDelete->isVisible());
}

// Outside the guide a swipe returns here even when there is no spinner or the direction is neither
// left nor right, so it never visits a player as well. While the guide runs, a swipe counts as a
// plain touch.
void CFriendInfoListener::mouseClicked(const CUIMouseEvent& ev) {
    CDataPool* pool = CDataPool::getInsance();
    const int slide = ev.getExtra();
    if (!pool->isGuideRunning() && slide != SWIPE_NONE) {
        if (SpinFrame* spinner = m_pFrame ? m_pFrame->getSpinner() : nullptr) {
            if (slide == SWIPE_TO_LEFT)
                spinner->doDecre();
            else if (slide == SWIPE_TO_RIGHT)
                spinner->doIncre();
        }
        return;
    }
    visitPlayer(m_uid);
}

void CDeleteDialogListener::mouseClicked(const CUIMouseEvent&) {
    CUIManager* ui = CUIManager::peekInstance();
    if (!ui) return;
    ui->showMessageBox(getErrStr(kDeleteTitle), getFmtStr(kDeleteText, m_nick), std::string(),
                       new CFriendDeleteListener(m_uid));
}

// The waiting view put up here stays until didDeleteFriend takes it down.
void CFriendDeleteListener::mouseClicked(const CUIMouseEvent&) {
    if (CUIManager* ui = CUIManager::peekInstance()) {
        ui->hideMessageBox();
        ui->showWaitingView(true);
    }
    friendAct(new CFriendDeleteDelegate())->deleteFriend(m_uid);
}

// The friend leaves the order before the page is asked for, because the grid picks its cells by
// place in that order. The farmId of the reply serves as the friend's user id. The new page
// depends on the old page and its number of entries: page 2 with a single entry leads to page 1.
void CFriendDeleteDelegate::didDeleteFriend(unsigned int farmId) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    CDataPool* pool = CDataPool::getInsance();
    pool->m_friendData.DeleteFriendInfoById(farmId);
    MainFrameHelper::bumpStamp();
    const tag_friend_info_data& page = pool->m_friendList;
    const int next = FriendRules::pageAfterDelete(page.nPage, page.getItemSize());
    if (pool->m_fridUserInfo.uUserID == farmId) pool->m_fridUserInfo.IsFri = 0;
    CFriendInfoFrame::requestPage(next);
}

} // namespace GEngine
