/*
 * Puts the friends screen together from a tab column and two lists that share one place, with one
 * list visible at a time. The constructor makes the three parts and onCreate hangs them in the
 * panel. showFriendGrid and showRequestTable swap the lists and keep the tab column in step. Code
 * elsewhere can reach the screen through existing, which finds it by view id.
 */
#include "FzClient/friend/CFriendFrame.h"

#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/CFriendConfirmFrame.h"
#include "FzClient/friend/CFriendInfoFrame.h"
#include "FzClient/friend/FreindTabManagerFrame.h"
#include "FzClient/friend/FriendViews.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {
constexpr int kColumnRightMargin = 15;
constexpr int kListMargin = 5;
constexpr int kRequestRows = 3;
constexpr int kRequestColumns = 2;
} // namespace

CFriendFrame::CFriendFrame()
    : QvMidFrame(kBackgroundTexture, kTitleTexture),
      m_pTabs(new FreindTabManagerFrame()),
      m_pInfo(new CFriendInfoFrame()),
      m_pConfirm(new CFriendConfirmFrame()) {
    setId(kViewId);
}

// This body runs before the base class destructor, so the parts are asked for their parent before
// the base class is torn down.
CFriendFrame::~CFriendFrame() {
    // Parts never added (the screen never created) are ours.
    for (CView* part : {static_cast<CView*>(m_pTabs), static_cast<CView*>(m_pInfo), static_cast<CView*>(m_pConfirm)})
        if (part && !part->getParent()) delete part;
}

// The base class and init go first, as the panel and title bar are fetched after them. Without a
// panel nothing is placed and the parts stay with this object. The tab column's parent marks the
// work as done, so a second call adds nothing twice.
void CFriendFrame::onCreate() {
    QvMidFrame::onCreate();
    init();
    CView* panel = getPanel();
    CView* title = getTitleBar();
    if (!panel || m_pTabs->getParent()) return;
    CUIRelativeLayoutParams* lp = placeView(m_pTabs, FreindTabManagerFrame::kWidth, FreindTabManagerFrame::kHeight,
                                            RULE_PARENT_RIGHT, panel, 0, 0, kColumnRightMargin);
    if (lp && title) lp->addRule(RULE_BELOW, title);
    panel->addChild(m_pTabs, 0, 0, true);

    // Both lists get the size of CFriendInfoFrame. CFriendConfirmFrame declares the same 315 x
    // 260, so a change to one size has to be made in the other too.
    for (CView* list : {static_cast<CView*>(m_pInfo), static_cast<CView*>(m_pConfirm)}) {
        lp = placeView(list, CFriendInfoFrame::kWidth, CFriendInfoFrame::kHeight, RULE_PARENT_LEFT, panel, kListMargin,
                       kListMargin);
        if (lp && title) lp->addRule(RULE_BELOW, title);
        panel->addChild(list, 0, 0, true);
    }
    // Three rows of two columns make six requests, as many as the friend grid has on a page.
    m_pConfirm->setRowsNum(kRequestRows);
    m_pConfirm->setColomns(kRequestColumns);
    m_pConfirm->setVisible(false);
}

// The grid is refreshed before it is made visible, so it appears with the page the data pool holds
// now.
void CFriendFrame::frameWillShow() {
    GENGINE_ASSERT_GAME_LOCK();
    updataFriendFrame();
    showFriendGrid();
}

void CFriendFrame::updataFriendFrame() { m_pInfo->updateFrame(); }

void CFriendFrame::showFriendGrid() {
    m_pConfirm->setVisible(false);
    m_pInfo->setVisible(true);
    m_pTabs->setGridShown(true);
}

void CFriendFrame::showRequestTable() {
    m_pTabs->setGridShown(false);
    m_pConfirm->setVisible(true);
    m_pInfo->setVisible(false);
}

void CFriendFrame::refreshRequestTable() { m_pConfirm->updateTableFrame(); }

// A missing manager, a missing content view or a view of another type under this id each give
// null, so callers must check the result.
CFriendFrame* CFriendFrame::existing() {
    GENGINE_ASSERT_GAME_LOCK();
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? dynamic_cast<CFriendFrame*>(content->getChildViewById(kViewId)) : nullptr;
}

} // namespace GEngine
