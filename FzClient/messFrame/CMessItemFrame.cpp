/*
 * Shows one message list at a time under a strip of tabs. A tab press reaches didTabItemEvent
 * through CMessBtnListener: a kind already requested shows at once, another is fetched and
 * CMessDelegate switches to its list when the reply comes. kindInfo ties each kind to its tab,
 * pool section and main screen mask, and the tab number is also the index into m_pLists. Only the
 * first list is made up front, the others on first use. Hiding the panel clears the request flags,
 * so the kinds are fetched again next time.
 */
#include "FzClient/messFrame/CMessItemFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/commctrl/TabItemDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/DataState.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

// Before C++17 a static constexpr array needs this definition, because the loop over kKinds refers
// to the array itself.
constexpr int CMessItemFrame::kKinds[];

namespace {

// A tab of the strip: the panel hears which kind was chosen.
class CMessBtnListener : public TabItemDelegate {
public:
    CMessBtnListener(CMessItemFrame* panel, int kind) : m_pPanel(panel), m_nKind(kind) {}
    void didTabItemEvent(unsigned) override {
        if (m_pPanel) m_pPanel->didTabItemEvent(m_nKind);
    }

private:
    CMessItemFrame* m_pPanel;  // owns the strip that owns this
    int m_nKind;
};

// The reply of one kind's fetch. The panel may be gone by the time it comes.
class CMessDelegate : public RanchInfoDelegate {
public:
    CMessDelegate(CMessItemFrame* panel, int kind) : m_panel(panel), m_nKind(kind) {}
    void didReceiveMess(MessData& data, e_mess_act) override {
        GENGINE_ASSERT_GAME_LOCK();
        CDataPool* pool = CDataPool::getInsance();
        // The own ranch syncs the unread count under a directory, the user's for private messages
        // and dynamics and the common one for the rest. A visited ranch only resets counters in
        // the pool, and for broadcasts none.
        if (pool->isInSelfRanch()) {
            const bool userDir = m_nKind == MESS_PRV || m_nKind == MESS_DYN;
            data.syncUnreadMessNum(userDir ? CDataPool::s_strUserDataPath : CDataPool::s_strCommDataPath, 0, m_nKind);
        } else if (m_nKind == MESS_DYN) {
            data.setFridDynChange(0);
        } else if (m_nKind == MESS_NEWS || m_nKind == MESS_SYS) {
            data.setUnreadMessNum(m_nKind, 0);
        }
        // The flags belong to the pool, so they are updated even when the panel is gone; only the
        // switch of lists needs the panel.
        data.setMessReqFlag(m_nKind);
        data.clearNewMessFlag(m_nKind);
        if (m_panel) static_cast<CMessItemFrame*>(m_panel.get())->updateCurListPointer(m_nKind);
    }

private:
    CViewGuard m_panel;
    int m_nKind;
};

} // namespace

// Fills out and returns true for the five known kinds; for another kind out stays as it was. The
// first number is the tab. Private messages come last, so a visited bar without them keeps tabs 0
// to 3 unshifted, provided kKinds follows the same order.
bool CMessItemFrame::kindInfo(int kind, KindInfo& out) {
    switch (kind) {
    case MESS_SYS: out = {0, 8112, 8113, STT_BIT_SYSMSG, CMainFrame::INFO_MASK_SYSTEM}; return true;
    case MESS_BRD: out = {1, 8116, 8117, STT_BIT_BRD, CMainFrame::INFO_MASK_SPEAKER}; return true;
    case MESS_NEWS: out = {2, 2100034, 2100035, STT_BIT_NEWSMSG, CMainFrame::INFO_MASK_NEWS}; return true;
    case MESS_DYN: out = {3, 8110, 8111, STT_BIT_DYNMSG, CMainFrame::INFO_MASK_DYNAMICS}; return true;
    case MESS_PRV: out = {4, 8118, 8119, STT_BIT_PRVMSG, CMainFrame::INFO_MASK_LEAVE_MESS}; return true;
    default: return false;
    }
}

int CMessItemFrame::slotOf(int kind) {
    KindInfo info{};
    return kindInfo(kind, info) ? info.tab : -1;
}

CMessItemFrame::CMessItemFrame(CView* dialogParent) : m_pDialogParent(dialogParent) {
    setAlpha(0.0f);
    // The system list exists from the start so that m_pCurList has a list to point to before
    // onCreate.
    m_pLists[0] = new CNewsListFrame(MESS_SYS);
    m_pCurList = m_pLists[0];
}

CMessItemFrame::~CMessItemFrame() {
    // A list made but never added (the panel never created) is ours.
    if (m_pLists[0] && !m_pLists[0]->getParent()) delete m_pLists[0];
    if (m_pVisitedBar && !m_pVisitedBar->getParent()) delete m_pVisitedBar;
}

// Null means either an unknown kind or a list not made yet.
CNewsListFrame* CMessItemFrame::getList(int kind) const {
    const int slot = slotOf(kind);
    return slot < 0 ? nullptr : m_pLists[slot];
}

void CMessItemFrame::initTabBar(TabBar* bar, bool own) {
    bar->setItemDiff(2);
    for (int kind : kKinds) {
        KindInfo info{};
        // The result is not tested, so each entry of kKinds needs a case in kindInfo; otherwise
        // its tab would get texture 0.
        kindInfo(kind, info);
        // A visited ranch has no private messages, so its bar gets no such tab.
        if (kind == MESS_PRV && !own) continue;
        TabItem item;
        item.normalTextureId = info.normalTexture;
        item.activeTextureId = info.activeTexture;
        item.delegate = new CMessBtnListener(this, kind);
        bar->addTabItem(item);
    }
    bar->setSize(kListWidth, TabBar::kDefaultHeight);
    if (CUIRelativeLayoutParams* lp = bar->getLayoutParams()) {
        lp->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
        lp->m_leftMargin = 10;
        lp->m_topMargin = 12;
    }
    bar->setMinTouchArea(48, 48, true);
}

void CMessItemFrame::onCreate() {
    m_pOwnBar = new TabBar();
    m_pOwnBar->setId(kOwnTabBarId);
    initTabBar(m_pOwnBar, true);
    addChild(m_pOwnBar, 0, 0, true);
    // The list made in the constructor gets the same layout here that createListFrame gives the
    // later ones.
    m_pLists[0]->setDialogParentFrame(m_pDialogParent);
    m_pLists[0]->setSize(kListWidth, kListHeight);
    if (CUIRelativeLayoutParams* lp = m_pLists[0]->getLayoutParams()) {
        lp->addRule(RULE_BELOW, m_pOwnBar);
        lp->addRule(RULE_PARENT_LEFT, this);
        lp->m_leftMargin = 10;
        lp->m_topMargin = 5;
    }
    addChild(m_pLists[0], 0, 0, true);
}

CNewsListFrame* CMessItemFrame::createListFrame(int kind) {
    CNewsListFrame* list = new CNewsListFrame(kind);
    list->setDialogParentFrame(m_pDialogParent);
    list->setSize(kListWidth, kListHeight);
    if (CUIRelativeLayoutParams* lp = list->getLayoutParams()) {
        // The own bar is the anchor even while a visited ranch is shown: both bars get the same
        // size and margins from initTabBar. It must exist, so lists are made only after onCreate.
        lp->addRule(RULE_BELOW, m_pOwnBar);
        lp->addRule(RULE_PARENT_LEFT, this);
        lp->m_leftMargin = 10;
        lp->m_topMargin = 5;
    }
    addChild(list, 0, 0, true);
    return list;
}

// Leaves exactly one bar visible and returns it. The visited bar is made the first time another
// ranch is shown and kept after that.
TabBar* CMessItemFrame::showTabBarOfRanch() {
    if (CDataPool::getInsance()->isInSelfRanch()) {
        if (m_pVisitedBar) m_pVisitedBar->setVisible(false);
        m_pOwnBar->setVisible(true);
        return m_pOwnBar;
    }
    m_pOwnBar->setVisible(false);
    if (!m_pVisitedBar) {
        m_pVisitedBar = new TabBar();
        m_pVisitedBar->setId(kVisitedTabBarId);
        initTabBar(m_pVisitedBar, false);
        addChild(m_pVisitedBar, 0, 0, true);
    }
    m_pVisitedBar->setVisible(true);
    return m_pVisitedBar;
}

void CMessItemFrame::setDefaultTabItemActive() {
    GENGINE_ASSERT_GAME_LOCK();
    // Without the own bar onCreate has not run, and showTabBarOfRanch would use a null pointer.
    if (!m_pOwnBar) return;
    showTabBarOfRanch()->setTabItemActive(0, true);
}

void CMessItemFrame::didTabItemEvent(int kind) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    // A kind already requested needs no new fetch; its list is switched to and refreshed straight
    // away.
    if (pool->m_messData.isMessCodeRequst(kind)) {
        updateItemFrame(kind);
        return;
    }
    const bool own = pool->isInSelfRanch();
    if (kind == MESS_PRV && !own) return;
    KindInfo info{};
    // An unknown kind falls back to the system section.
    const unsigned section = kindInfo(kind, info) ? info.section : STT_BIT_SYSMSG;
    const e_whose_ranch whose = pool->getShownRanch();
    auto* request = new RanchInfoRequest(pool->getCurRanchId(), RANCH_UPDATE_CHANGES, whose);
    // The old list stays on screen until the reply; for MESS_DYN the delegate then switches to the
    // list in slot 3.
    request->setDelegate(new CMessDelegate(this, kind));
    request->startRequest(section);
}

void CMessItemFrame::updateCurListPointer(int kind) {
    if (m_pCurList) {
        m_pCurList->setVisible(false);
        m_pCurList->setTouchable(false);
    }
    // The kind is stored even when it is unknown. In that case the old list stays hidden and
    // m_pCurList still points to it.
    m_nCurKind = kind;
    KindInfo info{};
    if (!kindInfo(kind, info)) return;
    setMaskInfo(info.mainMask);
    if (!m_pLists[info.tab]) m_pLists[info.tab] = createListFrame(kind);
    m_pCurList = m_pLists[info.tab];
    m_pCurList->setVisible(true);
    m_pCurList->setTouchable(true);
}

void CMessItemFrame::updateItemFrame(int kind) {
    updateCurListPointer(kind);
    // The kinds differ after an unknown kind, and this keeps the hidden old list from being
    // refreshed in its place.
    if (m_pCurList && m_nCurKind == m_pCurList->getKind()) m_pCurList->updateListFrame();
}

void CMessItemFrame::locateMessByIndex(int kind, int index) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!m_pOwnBar) return;
    const int slot = slotOf(kind);
    // MESS_NEWS selects tab 2; an unknown kind selects tab 0. The tab's event is handled by the
    // direct call at the end.
    showTabBarOfRanch()->setTabItemActive(static_cast<unsigned>(slot < 0 ? 0 : slot), false);
    // This makes the list if it is missing, so that getList finds it and can take the index before
    // the refresh or fetch below.
    updateCurListPointer(kind);
    if (CNewsListFrame* list = getList(kind)) list->locateMessByIndex(index);
    didTabItemEvent(kind);
}

void CMessItemFrame::setMaskInfo(int mask) {
    // With no main screen there is no mask to set.
    if (CMainFrame* main = MainFrameHelper::mainScreen())
        main->setMaskType(static_cast<CMainFrame::e_info_mask_type>(mask), true);
}

void CMessItemFrame::uiStateReset() {
    if (m_pCurList) {
        m_pCurList->setVisible(false);
        m_pCurList->setTouchable(false);
    }
    // The system list becomes current but stays hidden; updateCurListPointer shows a list again.
    m_pCurList = m_pLists[0];
    m_nCurKind = MESS_SYS;
    // Clearing the flags makes didTabItemEvent send a request the next time a kind is chosen.
    CDataPool::getInsance()->m_messData.clearMessReqFlag();
    if (m_pOwnBar) m_pOwnBar->uiStateReset();
    if (m_pVisitedBar) m_pVisitedBar->uiStateReset();
    for (CNewsListFrame* list : m_pLists)
        if (list && list->isCreated()) list->uiSateReset();
}

void CMessItemFrame::setVisible(bool visible) {
    CFrame::setVisible(visible);
    // This runs on each call that hides, also when the panel was hidden already, so callers that
    // only want to refresh should not hide it first.
    if (!visible) uiStateReset();
}

} // namespace GEngine
