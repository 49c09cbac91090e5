/*
 * Builds the main screen's parts in the constructor, places them in onCreate and keeps them in
 * step with the data pool afterwards. Showing and updating both go through showOrUpdate, which
 * recomputes the info masks, runs the refresh steps and then repacks the right row. Which ranch is
 * on show is read from the pool nearly everywhere, so the pool has to be current before these
 * methods run. A refresh may end the screen, hence the guards around it. Clicks are not handled
 * here: the listeners pass them to the installed main-screen actions.
 */
#include "FzClient/mainFrame/CMainFrame.h"

#include <string>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/TemporaryBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/mainFrame/IMainScreenRefresh.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/PrisonFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kButtonSize = 48;
const int kSmallSize = 32;
// Given to addChild as the touch size of the friend arrows, whose drawn size is left to wrap their
// picture.
const int kArrowTouch = 64;
const int kOwnBarWidth = 260;
const int kFridBarWidth = 340;
const int kBarHeight = 48;
const int kTempBarWidth = 140;
const int kTempBarHeight = 160;
const float kBlinkMs = 750.0f;

// Replaces the rules of v.
CUIRelativeLayoutParams* rules(CView* v) {
    CUIRelativeLayoutParams* lp = v->getLayoutParams();
    lp->clearRules();
    return lp;
}

} // namespace

// Parts are only created and given ids here; none has a parent until onCreate adds it, which is
// why the destructor has to look for parentless ones. The visited command bar and the track
// picture are not made here but on first use, so both pointers may be null.
CMainFrame::CMainFrame()
    : QvFullFrame(-1, -1, false), m_pFoldBtn(makeButton(ID_FOLD, 8005, TEX_PRESSED)),
      m_pHomeBtn(makeButton(ID_HOME, TEX_HOME_OWN, TEX_PRESSED)), m_pInfoFrame(new CInfoFrame()),
      m_pTicker(new CTelegramText()), m_pOwnCommandBar(new CUserCommandFrame(WHOSE_OWN_RANCH)),
      m_pMsgBar(new CMsgBarFrame()), m_pTipBtn(makeButton(ID_TIP, 2100021, TEX_PRESSED)),
      m_pPoliceLightBtn(makeButton(ID_POLICE_LIGHT, 2100022, TEX_PRESSED)),
      m_pEnergyBtn(makeButton(ID_ENERGY, -1, TEX_PRESSED)), m_pVipBtn(makeButton(ID_VIP, 2100056, TEX_PRESSED)),
      m_pMicroblogBtn(makeButton(ID_MICROBLOG, 2100064, TEX_PRESSED)), m_pActStateBar(new CActStateBar()),
      m_pNextFriendBtn(makeButton(ID_NEXT_FRIEND, 2100020, TEX_PRESSED)),
      m_pPrevFriendBtn(makeButton(ID_PREV_FRIEND, 2100019, TEX_PRESSED)),
      m_pLeaveMessBtn(makeButton(ID_LEAVE_MESS, 8033, TEX_PRESSED)),
      m_pDeleteFriendBtn(makeButton(ID_DELETE_FRIEND, 2100055, TEX_PRESSED)),
      m_pAddFriendBtn(makeButton(ID_ADD_FRIEND, 8138, 8160)),
      m_pLotteryBtn(makeButton(ID_LOTTERY, TEX_LOTTERY, TEX_PRESSED)), m_pRightRow(new CView()),
      m_pTemporaryBar(new TemporaryBar(2000)), m_pPrisonFrame(new PrisonFrame()), m_pTaskLine(new CTextView(-1)),
      m_pSignatureLine(new CTextView(2)) {
    setAlpha(0.0f);
    setId(kViewId);
    registerRetFlag(kOwnRetFlag, kFridRetFlag);
    m_pInfoFrame->setId(ID_INFO);
    m_pTicker->setId(ID_TICKER);
    m_pOwnCommandBar->setId(ID_OWN_BAR);
    m_pMsgBar->setId(ID_STATUS_BAR);
    m_pActStateBar->setId(ID_ACT_STATE);
    m_pRightRow->setId(ID_RIGHT_ROW);
    m_pTemporaryBar->setId(ID_TEMP_BAR);
    m_pPrisonFrame->setId(ID_PRISON);
    m_pTaskLine->setId(ID_TASK_LINE);
    m_pSignatureLine->setId(ID_SIGNATURE);
    m_pLotteryBtn->setSimpleAnimateTexture(TEX_LOTTERY_BLINK, kBlinkMs, CButton::BLINK_ALTERNATE, std::string());
    m_pLotteryBtn->enableSimpleAnimate(true);
}

// If onCreate never ran, every part in the list is parentless and is deleted here; after it ran,
// they are children and the loop skips them. The track picture is not listed because setTrackId
// adds it to the frame as soon as it makes it.
CMainFrame::~CMainFrame() {
    // Parts never laid out are not children yet.
    for (CView* part : {static_cast<CView*>(m_pFoldBtn), static_cast<CView*>(m_pHomeBtn),
                        static_cast<CView*>(m_pInfoFrame), static_cast<CView*>(m_pTicker),
                        static_cast<CView*>(m_pMsgBar),
                        static_cast<CView*>(m_pTipBtn), static_cast<CView*>(m_pPoliceLightBtn),
                        static_cast<CView*>(m_pEnergyBtn), static_cast<CView*>(m_pVipBtn),
                        static_cast<CView*>(m_pMicroblogBtn), static_cast<CView*>(m_pActStateBar),
                        static_cast<CView*>(m_pNextFriendBtn), static_cast<CView*>(m_pPrevFriendBtn),
                        static_cast<CView*>(m_pLeaveMessBtn), static_cast<CView*>(m_pDeleteFriendBtn),
                        static_cast<CView*>(m_pAddFriendBtn), static_cast<CView*>(m_pLotteryBtn), m_pRightRow,
                        static_cast<CView*>(m_pTemporaryBar), static_cast<CView*>(m_pPrisonFrame),
                        static_cast<CView*>(m_pTaskLine), static_cast<CView*>(m_pSignatureLine)})
        if (part && !part->getParent())
            delete part;
    // Both command bars go before the other children: the pop-ups they placed are
    // children of this frame and theirs to delete.
    delete m_pOwnCommandBar;
    // Cleared because the frame is still handed to screenGone below, and the bar getters would
    // otherwise return deleted objects.
    m_pOwnCommandBar = nullptr;
    delete m_pFridCommandBar;
    m_pFridCommandBar = nullptr;
    IMainScreenRefresh::screenGone(this);
    if (IMainScreenDialogs* dialogs = getMainScreenDialogs())
        dialogs->releaseTaskFinished();
}

// The wrap-content size is a default. The fold button, the add-friend button and the two arrows
// keep it; onCreate gives the other buttons a fixed size.
CButton* CMainFrame::makeButton(int id, int texture, int pressed) {
    CButton* b = makeCommButton(id, texture, pressed);
    b->setSize(CUILayoutParams::WRAP_CONTENT, CUILayoutParams::WRAP_CONTENT);
    return b;
}

// The order of the blocks matters: a rule that names a neighbour always names one that was added
// earlier, such as the task line under the status bar or the lottery button above the own command
// bar. Keep that order when adding a part.
void CMainFrame::onCreate() {
    // Status bar, then the leave-message and add-friend buttons at the bottom left.
    m_pMsgBar->setSize(CMsgBarFrame::kWidth, CMsgBarFrame::kHeight);
    rules(m_pMsgBar)->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    m_pMsgBar->addMouseListener(new MainBtnListener(this, MAIN_BTN_STATUS_BAR));
    addChild(m_pMsgBar, 0, 0, true);

    m_pLeaveMessBtn->setSize(kButtonSize, kButtonSize);
    rules(m_pLeaveMessBtn)->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, this);
    m_pLeaveMessBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_LEAVE_MESS));
    addChild(m_pLeaveMessBtn, 0, 0, true);

    CUIRelativeLayoutParams* lp = rules(m_pAddFriendBtn);
    lp->addRule(RULE_PARENT_BOTTOM, this);
    lp->addRule(RULE_RIGHT_OF, m_pLeaveMessBtn);
    m_pAddFriendBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_ADD_FRIEND));
    addChild(m_pAddFriendBtn, 0, 0, true);

    // The task line under the status bar, the act state bar under it.
    m_pTaskLine->setSize(CMsgBarFrame::kWidth, 20);
    lp = rules(m_pTaskLine);
    lp->addRule(RULE_PARENT_LEFT, this);
    lp->addRule(RULE_BELOW, m_pMsgBar);
    // Margins are set after rules() has replaced the old rules, and they shift the part from the
    // edge or neighbour that the rules name.
    lp->m_topMargin = 5;
    m_pTaskLine->setTextureId(TEX_TASK_LINE, std::string());
    m_pTaskLine->setAlpha(1.0f);
    m_pTaskLine->setTextViewStyle(10);
    m_pTaskLine->setHCenter(true);
    m_pTaskLine->setVCenter(true);
    m_pTaskLine->setFontSize(11);
    m_pTaskLine->setTextColor(kTaskTextColour);
    m_pTaskLine->addMouseListener(new MainBtnListener(this, MAIN_BTN_TASK_LINE));
    addChild(m_pTaskLine, 0, 0, true);

    lp = rules(m_pActStateBar);
    lp->addRule(RULE_PARENT_LEFT, this);
    lp->addRule(RULE_BELOW, m_pTaskLine);
    addChild(m_pActStateBar, 0, 0, true);

    // Fold button and info panel at the top right, the ticker under them.
    rules(m_pFoldBtn)->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, this);
    m_pFoldBtn->addMouseListener(new CFoldButtonsListener(this));
    addChild(m_pFoldBtn, 0, 0, true);

    m_pInfoFrame->setSize(275, 36);
    lp = rules(m_pInfoFrame);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, this);
    // Leaves the corner free for the fold button, which is anchored to the same top right corner.
    lp->m_rightMargin = 36;
    addChild(m_pInfoFrame, 0, 0, true);

    m_pTicker->setSize(300, 32);
    lp = rules(m_pTicker);
    lp->addRule(RULE_PARENT_RIGHT, this);
    lp->addRule(RULE_BELOW, m_pInfoFrame);
    lp->m_rightMargin = 10;
    lp->m_topMargin = 5;
    m_pTicker->addMouseListener(new MainBtnListener(this, MAIN_BTN_TICKER));
    addChild(m_pTicker, 0, 0, true);

    // The own command bar at the bottom left; signature and home at the bottom right.
    m_pOwnCommandBar->setSize(kOwnBarWidth, kBarHeight);
    rules(m_pOwnCommandBar)->addRule(RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, this);
    addChild(m_pOwnCommandBar, 0, 0, true);

    m_pSignatureLine->setSize(98, 40);
    lp = rules(m_pSignatureLine);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, this);
    // Keeps the text clear of the home button: that one is 48 wide with a right margin of 4, so it
    // ends 52 from the edge, and the signature starts at 64.
    lp->m_rightMargin = 64;
    lp->m_bottomMargin = 2;
    m_pSignatureLine->setFontSize(10);
    m_pSignatureLine->setTextViewStyle(42);
    addChild(m_pSignatureLine, 0, 0, false);

    m_pHomeBtn->setSize(kButtonSize, kButtonSize);
    lp = rules(m_pHomeBtn);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, this);
    lp->m_rightMargin = 4;
    lp->m_bottomMargin = 10;
    m_pHomeBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_HOME));
    addChild(m_pHomeBtn, 0, 0, true);

    // The friend arrows at the middle of both edges.
    rules(m_pPrevFriendBtn)->addRule(RULE_CENTER_VERTICAL | RULE_PARENT_LEFT, this);
    m_pPrevFriendBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_PREV_FRIEND));
    addChild(m_pPrevFriendBtn, kArrowTouch, kArrowTouch, true);
    rules(m_pNextFriendBtn)->addRule(RULE_CENTER_VERTICAL | RULE_PARENT_RIGHT, this);
    m_pNextFriendBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_NEXT_FRIEND));
    addChild(m_pNextFriendBtn, kArrowTouch, kArrowTouch, true);

    // The row of small buttons under the ticker, packed from the right. Touches
    // between its buttons reach the ranch.
    m_pRightRow->setSize(CUILayoutParams::MATCH_PARENT, kButtonSize);
    m_pRightRow->setAlpha(0.0f);
    m_pRightRow->setPassThrough(true);
    lp = rules(m_pRightRow);
    lp->addRule(RULE_BELOW, m_pTicker);
    lp->addRule(RULE_PARENT_RIGHT, this);
    addChild(m_pRightRow, 0, 0, true);

    m_pTipBtn->setSize(kSmallSize, kSmallSize);
    lp = rules(m_pTipBtn);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, m_pRightRow);
    lp->m_rightMargin = 5;
    m_pTipBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_TIP));
    m_pRightRow->addChild(m_pTipBtn, kButtonSize, kButtonSize, true);

    // Each entry hangs on the left of the one before it, starting from the tip button, so the
    // entries must stay in this order from right to left. The touch value goes to addChild for
    // both directions; only the police light asks for a larger area than its drawn size.
    const struct {
        CButton* button;
        CButton* rightNeighbour;
        int width;
        e_main_btn_type kind;
        int touch;
    } row[] = {
        {m_pPoliceLightBtn, m_pTipBtn, kSmallSize, MAIN_BTN_POLICE_LIGHT, kButtonSize},
        {m_pEnergyBtn, m_pPoliceLightBtn, kSmallSize, MAIN_BTN_ENERGY, 0},
        {m_pVipBtn, m_pEnergyBtn, 64, MAIN_BTN_VIP, 0},
        {m_pMicroblogBtn, m_pVipBtn, kSmallSize, MAIN_BTN_MICROBLOG, 0},
    };
    for (const auto& b : row) {
        b.button->setSize(b.width, kSmallSize);
        lp = rules(b.button);
        lp->addRule(RULE_LEFT_OF, b.rightNeighbour);
        lp->addRule(RULE_PARENT_TOP, m_pRightRow);
        b.button->addMouseListener(new MainBtnListener(this, b.kind));
        m_pRightRow->addChild(b.button, b.touch, b.touch, true);
    }
    // The energy button is anchored to this hidden one. RelayoutView later rebuilds the chain from
    // the visible buttons alone.
    m_pPoliceLightBtn->setVisible(false);

    m_pTemporaryBar->setSize(kTempBarWidth, kTempBarHeight);
    lp = rules(m_pTemporaryBar);
    lp->addRule(RULE_PARENT_RIGHT, this);
    lp->addRule(RULE_BELOW, m_pRightRow);
    addChild(m_pTemporaryBar, 0, 0, true);
    m_pTemporaryBar->setVisible(false);

    m_pPrisonFrame->setSize(PrisonFrame::kSize, PrisonFrame::kSize);
    rules(m_pPrisonFrame)->addRule(RULE_CENTER_VERTICAL | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pPrisonFrame, 0, 0, true);
    m_pPrisonFrame->setVisible(false);

    // Delete-friend and lottery buttons above the command bar at the left.
    m_pDeleteFriendBtn->setSize(kButtonSize, kButtonSize);
    // The lottery button below gets the same place. The two do not compete, since
    // deleteFriendShown is false in the own ranch and updataLotteryBtn hides the lottery button in
    // a visited one.
    lp = rules(m_pDeleteFriendBtn);
    lp->addRule(RULE_ABOVE, m_pOwnCommandBar);
    lp->addRule(RULE_PARENT_LEFT, this);
    m_pDeleteFriendBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_DELETE_FRIEND));
    addChild(m_pDeleteFriendBtn, 0, 0, true);

    m_pLotteryBtn->setSize(kButtonSize, kButtonSize);
    lp = rules(m_pLotteryBtn);
    lp->addRule(RULE_PARENT_LEFT, this);
    lp->addRule(RULE_ABOVE, m_pOwnCommandBar);
    m_pLotteryBtn->addMouseListener(new MainBtnListener(this, MAIN_BTN_LOTTERY));
    addChild(m_pLotteryBtn, 0, 0, true);
}

// Walks the children in order, the first being the rightmost, and anchors each visible one to the
// last visible one before it. With tip, police light and energy in the row and the police light
// hidden, tip goes to the right edge and energy directly to its left. Call it again whenever a
// button of the row is shown or hidden.
void CMainFrame::RelayoutView(CView* row) {
    if (!row)
        return;
    CView* previous = nullptr;
    for (CView* c = row->firstChildView(); c; c = c->nextSiblingView()) {
        if (!c->isVisible())
            continue;
        CUIRelativeLayoutParams* lp = c->getLayoutParams();
        // The old rules must go first, or the button would stay tied to a neighbour that may now
        // be hidden.
        lp->clearRules();
        if (previous)
            lp->addRule(RULE_LEFT_OF, previous);
        else
            lp->addRule(RULE_PARENT_RIGHT, row);
        lp->addRule(RULE_PARENT_TOP, row);
        c->setLayoutPending(true);
        previous = c;
    }
    row->setLayoutPending(true);
}

bool CMainFrame::NeedShowAdvDialog() {
    return CDataPool::getInsance()->m_advertizeData.getInfoSize() > 0;
}

// The height counts only on the call that creates the bar; later calls return the existing bar at
// its first size, whatever height they pass. Visibility is left to the caller.
CUserCommandFrame* CMainFrame::ensureFridCommandBar(int height) {
    if (m_pFridCommandBar)
        return m_pFridCommandBar;
    m_pFridCommandBar = new CUserCommandFrame(WHOSE_FRIEND_RANCH);
    m_pFridCommandBar->setId(ID_FRID_BAR);
    m_pFridCommandBar->setSize(kFridBarWidth, height);
    rules(m_pFridCommandBar)->addRule(RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, this);
    addChild(m_pFridCommandBar, 0, 0, true);
    return m_pFridCommandBar;
}

// The argument picks the home picture and the command bar, but the delete-friend rule at the end
// reads the ranch from the data pool. The pool must therefore already describe the new ranch when
// this is called.
void CMainFrame::mainFrameSwitch(e_whose_ranch whose) {
    m_pHomeBtn->setSize(kButtonSize, kButtonSize);
    CUIRelativeLayoutParams* lp = m_pHomeBtn->getLayoutParams();
    // Drops the margins of 4 and 10 that onCreate gave the button, so after the first switch it
    // sits right in the corner.
    lp->setMargin(0, 0, 0, 0);
    m_pHomeBtn->setLayoutPending(true);
    m_pHomeBtn->setTextureId(whose == WHOSE_FRIEND_RANCH ? TEX_HOME_VISITED : TEX_HOME_OWN, std::string());
    m_pHomeBtn->setMouseDownTexture(TEX_PRESSED, false, std::string());

    // The refresh can delete this screen. The guard is checked before any member is touched again.
    CViewGuard alive(this);
    IMainScreenRefresh::get()->startUpdate(IMainScreenRefresh::STEP_TRACK);
    if (!alive)
        return;

    if (whose == WHOSE_FRIEND_RANCH) {
        ensureFridCommandBar(kBarHeight);
        m_pOwnCommandBar->setVisible(false);
        m_pFridCommandBar->setVisible(true);
    } else {
        // The visited bar does not exist until a friend's ranch has been shown or the refresh has
        // asked for it.
        if (m_pFridCommandBar)
            m_pFridCommandBar->setVisible(false);
        m_pOwnCommandBar->setVisible(true);
    }
    // Another ranch is shown: whatever closing a pop-up put back follows this
    // ranch's rules, not the last one's.
    updataDeleteFriendBtn();
}

// Builds both masks from zero, so bits set earlier through setMaskType last only until the next
// call. In the own ranch, a day gift and an unread system message give 1 + 16 = 17. In a visited
// ranch the gift is not counted, which leaves 16, and a change in the friend's dynamics puts 4 in
// the visited mask.
void CMainFrame::updateInfoMasks() {
    CDataPool* pool = CDataPool::getInsance();
    const bool own = mainrules::isOwnRanch(*pool);
    int mask = 0;
    if (own && pool->m_myUserInfo.uDayGift != 0)
        mask |= INFO_MASK_INFO;
    if (const TaskInfo* task = pool->m_taskData.getCurMainTask())
        if (task->S != 0)
            mask |= INFO_MASK_TASK;
    if (pool->m_messData.getUnreadMessNum(MESS_SYS) != 0)
        mask |= INFO_MASK_SYSTEM;
    if (pool->m_messData.getUnreadMessNum(MESS_NEWS) != 0)
        mask |= INFO_MASK_NEWS;
    if (own && pool->m_messData.getUnreadMessNum(MESS_PRV) != 0)
        mask |= INFO_MASK_LEAVE_MESS;
    if (own && pool->m_messData.getUnreadMessNum(MESS_DYN) != 0)
        mask |= INFO_MASK_DYNAMICS;
    // Stored once at the end, so the member never holds a half-built mask.
    m_nOwnInfoMask = mask;
    m_nFridInfoMask = (!own && pool->m_messData.getFridDynChange() > 0) ? INFO_MASK_DYNAMICS : 0;
}

// Masks and signature are brought up to date before the refresh steps run, so a step that reads
// the masks finds current bits. The row is repacked afterwards, because the steps decide which of
// its buttons are visible.
void CMainFrame::showOrUpdate() {
    CDataPool* pool = CDataPool::getInsance();
    // The flag lives in the data pool, not in the frame, so a newly made main screen does not
    // raise the notice again.
    if (pool->m_nChannel == kChannelNotice && !pool->m_bChannelNoticeShown) {
        pool->m_bChannelNoticeShown = true;
        ExitCode::s_RetCode = kChannelNoticeCode;
    }
    m_pSignatureLine->setText(mainrules::shownUser(*pool).strSig1);
    updateInfoMasks();
    // As in mainFrameSwitch, the screen may be gone when startUpdate returns; the row and the
    // advert check are then skipped.
    CViewGuard alive(this);
    IMainScreenRefresh::get()->startUpdate();
    if (!alive)
        return;
    RelayoutView(m_pRightRow);
    if (NeedShowAdvDialog())
        if (IMainScreenDialogs* dialogs = getMainScreenDialogs()) dialogs->showAdvertDialog();
}

void CMainFrame::frameWillShow() {
    GENGINE_ASSERT_GAME_LOCK();
    showOrUpdate();
}

// The two masks passed in are ignored: an update does the same full refresh as a show. The game
// lock must be held, since the refresh reads the shared data pool.
void CMainFrame::frameWillUpdate(int, int) {
    GENGINE_ASSERT_GAME_LOCK();
    showOrUpdate();
}

void CMainFrame::frameWillHiden(bool) {}

// The view is made on the first call and reused after that, so later calls only swap the picture.
// It lies in the middle of the screen, and is set untouchable and pass-through so that it does not
// take clicks meant for the ranch.
void CMainFrame::setTrackId(unsigned textureId) {
    m_nTrackId = static_cast<int>(textureId);
    if (!m_pTrackView) {
        m_pTrackView = new CView();
        m_pTrackView->setId(ID_TRACK);
        m_pTrackView->setPassThrough(true);
        m_pTrackView->setTouchable(false);
        m_pTrackView->setAlpha(1.0f);
        m_pTrackView->setSize(kTrackSize, kTrackSize);
        rules(m_pTrackView)->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
        addChild(m_pTrackView, 0, 0, false);
    }
    m_pTrackView->setTextureId(static_cast<int>(textureId), std::string());
}

// May be called with no track shown, as deleting null does nothing. The pointer has to be reset,
// because setTrackId uses null as the sign to build a new view; -1 stands for no track.
void CMainFrame::clearTrack() {
    delete m_pTrackView;
    m_pTrackView = nullptr;
    m_nTrackId = -1;
}

// System and news bits go to the own mask in either ranch, matching updateInfoMasks, which counts
// them there too. Clearing INFO_MASK_SYSTEM from an own mask of 17 leaves 1, while setting the
// dynamics bit in a visited ranch changes only the visited mask.
void CMainFrame::setMaskType(e_info_mask_type mask, bool clear) {
    const bool own = mainrules::isOwnRanch(*CDataPool::getInsance()) || mask == INFO_MASK_SYSTEM ||
                     mask == INFO_MASK_NEWS;
    int& target = own ? m_nOwnInfoMask : m_nFridInfoMask;
    if (clear)
        target &= ~static_cast<int>(mask);
    else
        target |= static_cast<int>(mask);
}

// The friend flag of the user shown decides. Friends need a player's id and no open pop-up, an
// inactive one always qualifies, and a system one qualifies only while it is in the friend list.
// Any other flag, such as a stranger's, gives false. The open pop-up matters only in the friend
// case.
bool CMainFrame::deleteFriendShown() const {
    using namespace mainrules;
    CDataPool* pool = CDataPool::getInsance();
    if (isOwnRanch(*pool))
        return false;
    const tag_user_info& user = shownUser(*pool);
    switch (user.IsFri) {
    case FRI_FRIEND:
    case FRI_GOOD_FRIEND:
        return user.uUserID >= kFirstPlayerId && !m_bSecondBarOpen;
    case FRI_INACTIVE:
        return true;
    case FRI_SYSTEM:
        return pool->m_friendData.getFriendInfoById(user.uUserID) != nullptr;
    default:
        return false;
    }
}

void CMainFrame::updataDeleteFriendBtn() {
    m_pDeleteFriendBtn->setVisible(deleteFriendShown());
}

void CMainFrame::updataLotteryBtn() {
    CDataPool* pool = CDataPool::getInsance();
    m_pLotteryBtn->setVisible(mainrules::isOwnRanch(*pool) && mainrules::lotteryShownInOwnRanch(*pool));
}

// The argument is not used; the ranch comes from the data pool. Only the button that belongs to
// the ranch shown is hidden, as the other one is already hidden by its own rule.
void CMainFrame::secondBarOpened(e_whose_ranch) {
    m_bSecondBarOpen = true;
    CDataPool* pool = CDataPool::getInsance();
    if (!mainrules::isOwnRanch(*pool)) {
        if (mainrules::shownUser(*pool).uUserID > mainrules::kFirstPlayerId)
            m_pDeleteFriendBtn->setVisible(false);
    } else {
        m_pLotteryBtn->setVisible(false);
    }
}

void CMainFrame::secondBarClosed(e_whose_ranch) {
    // Must be cleared before deleteFriendShown is asked, as that reads the flag and would keep a
    // friend's button hidden.
    m_bSecondBarOpen = false;
    CDataPool* pool = CDataPool::getInsance();
    if (!mainrules::isOwnRanch(*pool)) {
        // Back only where the ranch's rule has it (never for a stranger).
        if (mainrules::shownUser(*pool).uUserID > mainrules::kFirstPlayerId)
            m_pDeleteFriendBtn->setVisible(deleteFriendShown());
    } else {
        updataLotteryBtn();
    }
}

// The frame is stored twice: the guard tells whether it still exists, and the plain pointer is
// what gets handed out while it does.
MainBtnListener::MainBtnListener(CMainFrame* frame, e_main_btn_type kind)
    : m_pFrame(frame), m_frame(frame), m_eKind(kind) {}

CMainFrame* MainBtnListener::getFrame() const {
    return m_frame ? m_pFrame : nullptr;
}

void MainBtnListener::mouseClicked(const CUIMouseEvent&) {
    // Comes before the actions are looked up, so a click in a box that outlived the screen never
    // passes on a dead frame.
    if (!m_frame)
        return;
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->mainButtonClicked(m_pFrame, m_eKind);
    else
        refuseMainAction("button kind", m_eKind);
}

// Folding itself is left to the installed actions, which receive the frame whose panels are meant;
// this listener keeps no folded state.
void CFoldButtonsListener::mouseClicked(const CUIMouseEvent&) {
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->foldButtonClicked(m_pFrame);
    else
        refuseMainAction("fold button", 0);
}

} // namespace GEngine
