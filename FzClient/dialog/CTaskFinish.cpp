/*
 * Announces a finished main task after a delay and lets the player claim its reward.
 * showFinishDialog fills the texts and starts a clock that ticks through TaskFinishTime; at the
 * tick limit the box appears and the clock is stopped. OK sends the claim, and the reply enters
 * the static didGetTaskGift, which updates the task data, shows the reward, hides the box and
 * opens the task view. The single instance registers itself in its constructor, so the reply can
 * test whether a box still exists.
 */
#include "FzClient/dialog/CTaskFinish.h"

#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CGuideFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"

namespace GEngine {

// The clock's listener: one tick is one step towards showing the box.
class TaskFinishTime : public CTimeListener {
public:
    explicit TaskFinishTime(CTaskFinish* dialog) : m_pDialog(dialog) {}
    void OnTimeElpase(float) override {
        if (m_pDialog)
            m_pDialog->onTick();
    }
    // Cuts the link to the box, so a tick that still arrives after clearState does nothing.
    void detach() { m_pDialog = nullptr; }

private:
    CTaskFinish* m_pDialog;
};

namespace {

constexpr int kTitleWidth = 140;
constexpr int kTitleHeight = 32;
constexpr int kTitleFont = 11;
constexpr int kTitleStyle = 33;
constexpr int kContentWidth = 240;
constexpr int kContentHeight = 80;
constexpr int kContentTop = 10;
constexpr int kContentFont = 10;
constexpr int kContentStyle = 34;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;
constexpr int kButtonSide = 45;
constexpr int kButtonBottom = 10;

// The claim's reply. It keeps no dialog: the main screen may have gone, and the
// box with it, by the time the reply comes.
class TaskFinishDelegate : public GoodsActionDelegate {
public:
    // The third number of the reply is not passed on, and experience comes before gold, the
    // reverse of didSaleAllObj.
    void didGetTaskGift(unsigned int id, unsigned int type, unsigned int, unsigned int exp, unsigned int gold,
                        std::string& text) override {
        CTaskFinish::didGetTaskGift(id, type, exp, gold, text);
    }
};

CTextView* text(int id, int w, int h, int font, int style) {
    CTextView* t = new CTextView(id == CTaskFinish::ID_TITLE ? 1 : 4);
    t->setId(id);
    t->setSize(w, h);
    t->setFontSize(font);
    t->setTextViewStyle(style);
    return t;
}

} // namespace

CTaskFinish* CTaskFinish::m_pTaskFinishDialog = nullptr;

CTaskFinish* CTaskFinish::getInsance() {
    GENGINE_ASSERT_GAME_LOCK();
    if (!m_pTaskFinishDialog) {
        // The constructor sets m_pTaskFinishDialog itself, which is why the local pointer is not
        // stored here.
        CTaskFinish* dialog = new CTaskFinish();
        CUIManager::getInstance()->addContentView(dialog);
        dialog->setVisible(false);
    }
    return m_pTaskFinishDialog;
}

// The destructor nulls the static pointer, so a second call deletes null, which does nothing, and
// a later getInsance makes a new box.
void CTaskFinish::releaseInstance() { delete m_pTaskFinishDialog; }

CTaskFinish::CTaskFinish() {
    m_pTaskFinishDialog = this;
    setId(NavigateAction::VIEW_ID_TASK_FINISH);
    CUIManager* ui = CUIManager::getInstance();
    setSize(ui->getWidth(), ui->getHeight());
    // Only the board takes touches: the notice does not hold the ranch up.
    setPassThrough(true);
}

CTaskFinish::~CTaskFinish() {
    // Off the scene's counters before it goes; the clock itself after the running
    // tick, which may be the one that is deleting the box.
    clearState();
    // Clears the pointer only if it still names this box; a box constructed later has already put
    // itself there and must stay registered.
    if (m_pTaskFinishDialog == this)
        m_pTaskFinishDialog = nullptr;
}

void CTaskFinish::onCreate() {
    CView* board = new CView();
    board->setId(ID_BOARD);
    board->setSize(kBoardWidth, kBoardHeight);
    board->setTextureId(TEX_BOARD, std::string());
    board->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(board);
    m_pTitle = text(ID_TITLE, kTitleWidth, kTitleHeight, kTitleFont, kTitleStyle);
    m_pTitle->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, board);
    board->addChild(m_pTitle);
    m_pContent = text(ID_CONTENT, kContentWidth, kContentHeight, kContentFont, kContentStyle);
    m_pContent->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pContent->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    m_pContent->getLayoutParams()->m_topMargin = kContentTop;
    board->addChild(m_pContent);
    m_pOk = makeCommButton(ID_OK, TEX_OK, TEX_PRESSED);
    m_pOk->setSize(kButtonWidth, kButtonHeight);
    m_pOk->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, board);
    m_pOk->getLayoutParams()->m_leftMargin = kButtonSide;
    m_pOk->getLayoutParams()->m_bottomMargin = kButtonBottom;
    board->addChild(m_pOk);
    m_pClose = makeCommButton(ID_CLOSE, TEX_CANCEL, TEX_PRESSED);
    m_pClose->setSize(kButtonWidth, kButtonHeight);
    m_pClose->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_RIGHT, board);
    m_pClose->getLayoutParams()->m_rightMargin = kButtonSide;
    m_pClose->getLayoutParams()->m_bottomMargin = kButtonBottom;
    board->addChild(m_pClose);
}

void CTaskFinish::updateDialog() {
    const TaskInfo* task = CDataPool::getInsance()->m_taskData.getCurMainTask();
    // Without a finished main task, or before onCreate has made the title, the texts stay as they
    // were. S of 0 counts as not done, as in processOK.
    if (!task || task->S == 0 || !task->pBaseTask || !m_pTitle)
        return;
    m_pTitle->setText(getErrStr(kTitleText));
    m_pContent->setText(getFmtStr(kContentText, task->pBaseTask->Name));
}

void CTaskFinish::showFinishDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    updateDialog();
    createTime();
}

void CTaskFinish::hidenFinishDialog() { setVisible(false); }

void CTaskFinish::createTime() {
    if (!m_clock.clock()) {
        m_pListener = new TaskFinishTime(this);
        m_clock.make(m_pListener);
    }
    // m_bClockOff drops only when attach succeeds, so a failed attach is tried again on the next
    // call. While the clock runs, a further call neither attaches it twice nor restarts the count.
    if (m_bClockOff && m_clock.attach())
        m_bClockOff = false;
}

void CTaskFinish::clearState() {
    m_nTickCount = 0;
    // Detach first: once the pointer is nulled below, the box can no longer reach the listener to
    // cut its link.
    if (m_pListener)
        m_pListener->detach();
    m_pListener = nullptr;
    m_clock.stop();
    m_bClockOff = true;
}

void CTaskFinish::onTick() {
    // Counts before comparing: from 0 with a limit of 3, ticks one and two return here and the
    // third shows the box.
    if (++m_nTickCount < m_nTickLimit)
        return;
    setVisible(true);
    bringToTop();
    // Ends the count, so the box is raised once per run and does not reappear on later ticks after
    // the player closes it.
    clearState();
}

int CTaskFinish::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src)
        return 0;
    if (src == m_pOk)
        processOK();
    else if (src == m_pClose)
        hidenFinishDialog();
    return 0;
}

void CTaskFinish::processOK() {
    CDataPool* pool = CDataPool::getInsance();
    const TaskInfo* task = pool->m_taskData.getCurMainTask();
    if (!task)
        return;
    // The task is read again at the click, as it may have changed since the texts were filled.
    if (task->S == 0) {
        showErrCode(kNotDoneText);
        return;
    }
    // The claim goes out for the ranch current at the click. The box stays up meanwhile;
    // didGetTaskGift hides it.
    GoodsActionRequest* request = new GoodsActionRequest(pool->getCurRanch(), pool->getCurRanchId());
    request->autoWait(false);
    request->setDelegate(new TaskFinishDelegate());
    request->startTaskGift(static_cast<unsigned>(task->ID), TASK_TYPE_MAIN);
}

void CTaskFinish::didGetTaskGift(unsigned id, unsigned type, unsigned exp, unsigned gold, const std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    // Erased first, so that getCurMainTask further down looks at the data without the claimed
    // task.
    pool->m_taskData.eraseTaskInfoById(static_cast<int>(id), static_cast<int>(type));
    if (auto* main = dynamic_cast<CMainFrame*>(dialogparts::findContentView(NavigateAction::VIEW_ID_MAIN)))
        main->setMaskType(CMainFrame::INFO_MASK_TASK, true);
    // The toast depends on the text alone: with an empty one, no gold or experience is announced
    // either.
    if (!text.empty()) {
        std::string reward;
        makeDscpStr(reward, static_cast<int>(exp), static_cast<int>(gold), 0, nullptr, text.c_str());
        dialogparts::toast(reward);
    }
    // The box may be gone by now; the rest of the reply is handled all the same.
    if (m_pTaskFinishDialog)
        m_pTaskFinishDialog->hidenFinishDialog();
    if (CMessFrame* centre = NavigateAction::createMessFrame()) {
        NavigateAction::pushQvFrame(centre, true);
        centre->setInfoView(CMessFrame::VIEW_TASK);
    }
    // Unsigned on purpose: a claim answered with id -1 is no early task.
    const TaskInfo* next = pool->m_taskData.getCurMainTask();
    int first = 0;
    int last = 0;
    // helpPages runs only after the other tests pass, and first and last are used only when it
    // returns true.
    if (next && next->ID >= 1 && id <= kLastHelpTask && MainUpdateControl::helpPages(next->ID, first, last))
        CGuideFrame::showGuideFrame(first, last);
    // Stays last because next was taken from the same task data and is read just above. An id of
    // -1 arrives as 4294967295, hence the cast.
    if (id == static_cast<unsigned>(-1))
        pool->m_taskData.clearTaskInfo(TASK_TYPE_MAIN);
}

} // namespace GEngine
