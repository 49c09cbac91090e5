/*
 * Builds the news screen and swaps its message lists in one shared place. onCreate lays out the
 * title bar, the system list, the button column and the badges; a tapped kind button reaches
 * showKind through its listener, which hides the current list, makes the wanted one through
 * createListFrame if needed, and reveals it. m_nCurKind, m_pCurList and the selected button have
 * to agree on the same list, and showKind moves all three together. updateItemFrame refreshes only
 * the current list, then both badges.
 */
#include "FzClient/messFrame/CNewsFrame.h"

#include "FzClient/LoadTaskDelegate.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/protocol/TaskSync.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kListWidth = 300;
constexpr int kListHeight = 240;
constexpr int kListLeft = 12;
constexpr int kListTop = 48;

// Sets the size and hands back the layout params so that rules can be added in one expression;
// callers test the result for null.
CUIRelativeLayoutParams* sized(CView* view, int w, int h) {
    view->setSize(w, h);
    return view->getLayoutParams();
}

} // namespace

// Before C++17 a static constexpr array indexed at run time needs this definition outside the
// class; the values stay in the header.
constexpr int CNewsFrame::kButtonTextures[];
constexpr int CNewsFrame::kButtonKinds[];

// Members initialise in declaration order, and m_pSysList is declared before m_pCurList, so the
// copy reads a pointer already set. The start state matches m_nCurKind = 2, the system kind.
CNewsFrame::CNewsFrame() : m_pSysList(new CNewsListFrame(MESS_SYS)), m_pCurList(m_pSysList) {
    setTextureId(kBackgroundTexture, std::string());
    setAlpha(1.0f);
}

CNewsFrame::~CNewsFrame() {
    // A list made but never added (the screen never created) is ours.
    if (m_pSysList && !m_pSysList->getParent()) delete m_pSysList;
}

int CNewsFrame::onEvent(int, CView*, int, int) { return 0; }

void CNewsFrame::onCreate() {
    m_pTitleBar = new CTitleBarFrame();
    m_pTitleBar->setTextureId(kTitleTexture, std::string());
    m_pTitleBar->setAlpha(1.0f);
    if (CUIRelativeLayoutParams* lp = sized(m_pTitleBar, 480, 45)) lp->addRule(RULE_PARENT_TOP, this);
    // The close listener carries kEnterGame, the same action as the fourth button; the close
    // button itself is hidden below.
    m_pTitleBar->addCloseListener(new CNewsListBtnListener(this, CNewsListBtnListener::kEnterGame));
    addChild(m_pTitleBar, 64, 64, true);
    m_pTitleBar->hidenCloseButton();

    m_pSysList->setDialogParentFrame(this);
    if (CUIRelativeLayoutParams* lp = sized(m_pSysList, kListWidth, kListHeight)) {
        lp->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
        lp->m_leftMargin = kListLeft;
        lp->m_topMargin = kListTop;
    }
    addChild(m_pSysList, 0, 0, true);

    CFrame* group = new CFrame();
    if (CUIRelativeLayoutParams* lp = sized(group, 128, 240)) {
        lp->addRule(RULE_PARENT_TOP | RULE_PARENT_RIGHT, this);
        lp->m_topMargin = 68;
        lp->m_rightMargin = 25;
    }
    addChild(group, 0, 0, true);

    CButton* previous = nullptr;
    // Each button hangs below the one before it, the first from the group's top: 10 + 32, then
    // three times 20 + 32, ends at 198 of the group's 240.
    for (int i = 0; i < kButtonCount; ++i) {
        CButton* button = makeCommButton(kCommButtonNone, kButtonTextures[i], kPressedTexture, PRESSED_OVER);
        button->setSeletedTexture(kSelectedTexture);
        button->addMouseListener(new CNewsListBtnListener(this, kButtonKinds[i]));
        if (CUIRelativeLayoutParams* lp = sized(button, 128, 32)) {
            lp->m_rightMargin = 12;
            if (previous) {
                lp->addRule(RULE_PARENT_RIGHT, group);
                lp->addRule(RULE_BELOW, previous);
                lp->m_topMargin = 20;
            } else {
                lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, group);
                lp->m_topMargin = 10;
            }
        }
        group->addChild(button, 0, 0, true);
        m_pButtons[i] = button;
        previous = button;
    }
    // Matches the system list, which is on show from the start without a showKind call.
    m_pButtons[0]->setSelected(true);

    // The unread badges sit on the corner of the events and private buttons.
    for (int i : {1, 2}) {
        CTextView* badge = new CTextView(1);
        badge->setTextureId(kBadgeTexture, std::string());
        badge->setAlpha(1.0f);
        badge->setTextColor(kBadgeColour);
        badge->setTextViewStyle(34);
        badge->setVisible(false);
        if (CUIRelativeLayoutParams* lp = sized(badge, 32, 32)) {
            lp->addRule(RULE_ALIGN_TOP, m_pButtons[i]);
            lp->m_leftMargin = 94;
            lp->m_topMargin = -10;
        }
        // Added after the buttons it is aligned to, since the rule needs m_pButtons[i] to exist.
        group->addChild(badge, 0, 0, false);
        (i == 1 ? m_pDynBadge : m_pPrvBadge) = badge;
    }
}

// Null for the events and private kinds until showKind has made their lists.
CNewsListFrame* CNewsFrame::getList(int kind) const {
    switch (kind) {
    case MESS_SYS: return m_pSysList;
    case MESS_DYN: return m_pDynList;
    case MESS_PRV: return m_pPrvList;
    default: return nullptr;
    }
}

void CNewsFrame::showBadge(CTextView* badge, int count) {
    if (!badge || count == 0) return;
    badge->setText(CTextFormat::format("%d", count));
    badge->setVisible(true);
}

void CNewsFrame::updateItemFrame() {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_pCurList) m_pCurList->updateListFrame();
    const MessData& mess = CDataPool::getInsance()->m_messData;
    showBadge(m_pDynBadge, mess.getUnreadMessNum(MESS_DYN));
    showBadge(m_pPrvBadge, mess.getUnreadMessNum(MESS_PRV));
}

// Sets m_nCurKind but neither m_pCurList nor the selected button; showKind does both after the
// call.
CNewsListFrame* CNewsFrame::createListFrame(int kind) {
    m_nCurKind = kind;
    CNewsListFrame* list = new CNewsListFrame(kind);
    // The list's constructor turns the write button on for private messages; it is turned off
    // before the list is added, so the footer is built without it.
    if (kind == MESS_PRV) list->withBrd(false);
    list->setDialogParentFrame(this);
    if (CUIRelativeLayoutParams* lp = sized(list, kListWidth, kListHeight)) {
        lp->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
        lp->m_leftMargin = kListLeft;
        lp->m_topMargin = kListTop;
    }
    addChild(list, 0, 0, true);
    return list;
}

// Covers the three kind buttons only; the enter button at index 3 never takes the selected state.
void CNewsFrame::selectButton(int index) {
    for (int i = 0; i < 3; ++i)
        if (m_pButtons[i]) m_pButtons[i]->setSelected(i == index);
}

void CNewsFrame::showKind(int kind) {
    GENGINE_ASSERT_GAME_LOCK();
    if (kind == m_nCurKind) return;
    // Tested before any state changes: an unknown kind would otherwise be recorded in m_nCurKind
    // while the old list stayed current.
    if (kind != MESS_SYS && kind != MESS_DYN && kind != MESS_PRV) return;
    m_nCurKind = kind;
    if (m_pCurList) {
        // The lists lie on top of each other at the same margins, so the outgoing one is made
        // untouchable as well as hidden.
        m_pCurList->setVisible(false);
        m_pCurList->setTouchable(false);
    }
    CDataPool* pool = CDataPool::getInsance();
    switch (kind) {
    case MESS_SYS:
        m_pCurList = m_pSysList;
        selectButton(0);
        break;
    case MESS_DYN:
        if (!m_pDynList) {
            m_pDynList = createListFrame(MESS_DYN);
            // Runs only when the list is made; later switches back to this kind just reveal it.
            pool->m_messData.syncUnreadMessNum(CDataPool::s_strUserDataPath, 0, MESS_DYN);
            if (m_pDynBadge) m_pDynBadge->setVisible(false);
        }
        m_pCurList = m_pDynList;
        selectButton(1);
        break;
    case MESS_PRV:
        if (!m_pPrvList) {
            m_pPrvList = createListFrame(MESS_PRV);
            pool->m_messData.syncUnreadMessNum(CDataPool::s_strUserDataPath, 0, MESS_PRV);
            if (m_pPrvBadge) m_pPrvBadge->setVisible(false);
        }
        m_pCurList = m_pPrvList;
        selectButton(2);
        break;
    }
    m_pCurList->setVisible(true);
    m_pCurList->setTouchable(true);
}

void CNewsListBtnListener::mouseClicked(const CUIMouseEvent&) {
    if (m_nKind == kEnterGame)
        didEnterEvent();
    else if (m_pScreen)
        m_pScreen->showKind(m_nKind);
}

void CNewsListBtnListener::didEnterEvent() {
    TaskSync* sync = new TaskSync(false);
    // The delegate is set before startSync, so it is in place whenever the sync finishes.
    sync->setDelegate(new LoadTaskDelegate());
    sync->startSync();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
}

} // namespace GEngine
