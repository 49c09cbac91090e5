/*
 * Shows the current main task in a tab, claims its reward and opens the task lists. onCreate
 * builds the views once, and updataTaskContent fills them from the data pool, which holds the
 * state these methods share. Clicks arrive in onEvent and lead to a claim request, the text
 * window, a list request or the help pages. Requests are answered later through delegates that
 * keep no pointer to the tab: a claim reply erases the task from the pool first, then finds the
 * tab with existing() and refreshes it, so the order of erase and refresh matters.
 */
#include "FzClient/taskFrame/TaskContentFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/taskFrame/CTaskFrame.h"
#include "FzClient/taskFrame/CTaskSubFrame.h"
#include "FzClient/taskFrame/TaskDetailText.h"
#include "FzClient/taskFrame/TaskRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kTextInset = 20;
constexpr int kListTexture = 8155;

// Null when the pool has no current main task. The methods here ask again each time instead of
// keeping the pointer.
TaskInfo* mainTask() { return CDataPool::getInsance()->m_taskData.getCurMainTask(); }

void show(CView* view, bool visible) {
    if (view) view->setVisible(visible);
}

// The main screen no longer marks a task to claim.
void clearTaskMark() {
    if (CMainFrame* main = MainFrameHelper::mainScreen()) main->setMaskType(CMainFrame::INFO_MASK_TASK, true);
}

// What both claims do once answered.
void afterClaim(unsigned int exp, unsigned int gold, const std::string& text) {
    clearTaskMark();
    dialogparts::toast(taskdetail::rewardText(exp, gold, text));
    // Both replies have erased the claimed task by now, so this fills the tab from the task that
    // is current after it.
    if (TaskContentFrame* tab = TaskContentFrame::existing()) tab->updataTaskContent();
}

} // namespace

TaskContentFrame::TaskContentFrame() {
    setId(kViewId);
    setAlpha(0.0f);
}

void TaskContentFrame::onCreate() {
    // A tab without a size yet falls back to kWidth, which leaves 320 - 2 * 20 = 280 for the
    // texts.
    const int w = getWidth() > 0 ? getWidth() : kWidth;
    m_pName = taskdetail::makeName(kNameId, w - 2 * kTextInset, 20);
    m_pName->setStyle(STATIC_TEXT_LEFT);
    m_pName->getLayoutParams()->setMargin(kTextInset, 10, 0, 0);
    m_pName->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pName, 0, 0, false);

    m_pDscp = taskdetail::makeText(kDscpId, w - 2 * kTextInset, 60, 3);
    m_pDscp->getLayoutParams()->setMargin(kTextInset, 10, 0, 0);
    m_pDscp->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    m_pDscp->getLayoutParams()->addRule(RULE_BELOW, m_pName);
    addChild(m_pDscp, 0, 0, true);
    CView* above = m_pDscp;
    // Each text hangs below the one made before it, so the order of this table is the order on
    // screen: target, award, progress. The pointers to the members let one loop set all three.
    for (auto [text, id] : {std::pair<CTextView**, int>{&m_pTarget, kTargetId}, {&m_pAward, kAwardId},
                            {&m_pProgress, kProgressId}}) {
        *text = taskdetail::makeText(id, w - 2 * kTextInset, 30, 2);
        (*text)->getLayoutParams()->setMargin(kTextInset, 0, 0, 0);
        (*text)->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
        (*text)->getLayoutParams()->addRule(RULE_BELOW, above);
        addChild(*text, 0, 0, true);
        above = *text;
    }

    // The button row is anchored from right to left: claim below the progress text, details left
    // of claim, guide left of details. Each button needs its anchor to exist, so the three are
    // made in this order.
    m_pClaim = dialogparts::addButton(this, kClaimTexture, dialogparts::kPressed, 80, 32, RULE_BELOW, m_pProgress, 0, 5,
                                      kTextInset, 0);
    m_pClaim->setId(kClaimId);
    m_pClaim->getLayoutParams()->addRule(RULE_PARENT_RIGHT, this);
    m_pDetails = dialogparts::addButton(this, kDetailsTexture, dialogparts::kPressed, 80, 32, RULE_LEFT_OF, m_pClaim, 0,
                                        0, 0, 0);
    m_pDetails->setId(kDetailsId);
    m_pDetails->getLayoutParams()->addRule(RULE_ALIGN_TOP, m_pClaim);
    m_pGuide = dialogparts::addButton(this, kGuideTexture, kGuidePressed, 32, 32, RULE_LEFT_OF, m_pDetails, 0, 0, 0, 0);
    m_pGuide->setId(kGuideId);
    m_pGuide->getLayoutParams()->addRule(RULE_ALIGN_TOP, m_pClaim);
    m_pGuide->setSimpleAnimateTexture(kGuideBlink, kBlinkMs, CButton::BLINK_OVERLAY, std::string());
    m_pGuide->enableSimpleAnimate(true);

    // The list buttons, types 4, 2 and 8 from right to left; this tab never
    // shows them (the menu opens the lists).
    CView* right = this;
    // The slot is the index in m_pList, not the place on screen. In the first pass right is still
    // the tab itself, so that button takes the parent's right edge and the inset; the later ones
    // stand left of their predecessor.
    for (int slot : {1, 0, 2}) {
        const int id = slot == 0 ? kList2Id : slot == 1 ? kList4Id : kList8Id;
        CButton* b = dialogparts::addButton(this, kListTexture, dialogparts::kPressed, 64, 32,
                                            right == this ? RULE_PARENT_RIGHT : RULE_LEFT_OF, right, 0, 0,
                                            right == this ? kTextInset : 0, 0);
        b->setId(id);
        b->getLayoutParams()->addRule(RULE_BELOW, m_pAward);
        b->setVisible(false);
        // onEvent picks the task type by this index, so the ids above and the branches there must
        // keep the same slots.
        m_pList[slot] = b;
        right = b;
    }
}

int TaskContentFrame::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src) return 0;
    if (src == m_pClaim) {
        processReceive();
    } else if (src == m_pList[0]) {
        processTask(TASK_TYPE_OTHER);
    } else if (src == m_pList[1]) {
        processTask(TASK_TYPE_SPECIAL);
    } else if (src == m_pList[2]) {
        processTask(TASK_TYPE_EXTRA);
    } else if (src == m_pDscp || src == m_pDetails) {
        // The description text and the details button lead to the same view of the window.
        processHistory(TASK_SHOW_DSCP);
    } else if (src == m_pAward) {
        processHistory(TASK_SHOW_AWARD);
    } else if (src == m_pTarget) {
        processHistory(TASK_SHOW_TARGET);
    } else if (src == m_pProgress) {
        processHistory(TASK_SHOW_PROGRESS);
    } else if (src == m_pGuide) {
        const TaskInfo* task = mainTask();
        // The task's id doubles as the row of the help table, and ids 0 to 5 pass. It is tested
        // here again because the current task can have changed since the last refresh set the
        // button's visibility.
        if (task && task->ID >= 0 && task->ID < kGuideTasks) showHelpPages(task->ID);
    }
    return 0;
}

void TaskContentFrame::onActivate(eViewState state) {
    // The button is null until onCreate has run.
    if (!m_pGuide) return;
    if (state == VIEW_STATE_DEACTIVATED)
        m_pGuide->enableSimpleAnimate(true);
    else if (state == VIEW_STATE_ACTIVATED)
        m_pGuide->enableSimpleAnimate(false);
}

void TaskContentFrame::updataTaskContent() {
    GENGINE_ASSERT_GAME_LOCK();
    // Before onCreate there are no views to fill.
    if (!m_pDscp) return;
    CDataPool* pool = CDataPool::getInsance();
    // Past the end of the main line the description alone carries the closing text. This is tested
    // before the task is looked up, so a task still in the pool does not matter.
    if (pool->m_myUserInfo.uTask >= kLineOver) {
        m_pDscp->setText(getErrStr(kLineOverText));
        for (CView* v : {static_cast<CView*>(m_pProgress), static_cast<CView*>(m_pAward), static_cast<CView*>(m_pClaim),
                         static_cast<CView*>(m_pGuide), static_cast<CView*>(m_pDetails),
                         static_cast<CView*>(m_pTarget), static_cast<CView*>(m_pName)})
            show(v, false);
        return;
    }
    const TaskInfo* task = mainTask();
    // Without a task, or without its base task below, the tab keeps what it showed last.
    if (!task) return;
    const tag_base_task* base = taskdetail::baseOf(*task);
    if (!base) return;
    // Every view this refresh fills shows again, also after the line was over.
    for (CView* v : {static_cast<CView*>(m_pName), static_cast<CView*>(m_pDscp), static_cast<CView*>(m_pTarget),
                     static_cast<CView*>(m_pProgress), static_cast<CView*>(m_pAward), static_cast<CView*>(m_pClaim),
                     static_cast<CView*>(m_pDetails)})
        show(v, true);
    m_pName->setCaption(base->Name);
    m_pDscp->setText(taskdetail::dscpText(*base));
    m_pTarget->setText(taskdetail::targetText(*base));
    // The placeholder is tested before S, so it gets the no-progress text whatever its S is. For
    // other tasks S 0 means unfinished and shows strM; another value shows the done text.
    if (task->ID == taskdetail::kPlaceholderTask)
        m_pProgress->setText(getErrStr(taskdetail::kNoProgressText));
    else if (task->S == 0)
        m_pProgress->setText(getFmtStr(taskdetail::kProgressText, task->strM));
    else
        m_pProgress->setText(getErrStr(taskdetail::kDoneText));
    m_pAward->setText(taskdetail::awardText(*base));
    // The guide button is left out of the loop above because it depends on the id: task 5 shows
    // it, task 6 hides it.
    show(m_pGuide, task->ID >= 0 && task->ID < kGuideTasks);
}

void TaskContentFrame::processTask(int type) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    pool->m_nCurTaskType = type;
    // The list request names the type by the own task stamp.
    if (type == TASK_TYPE_MAIN || type == TASK_TYPE_OTHER || type == TASK_TYPE_SPECIAL)
        pool->getDataState(WHOSE_OWN_RANCH).setStt(STT_TASK, type);
    auto* request = new RanchInfoRequest(pool->getCurRanchId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    // The delegate carries its own copy of the type, so the reply opens the list that was asked
    // for even if m_nCurTaskType has changed by then.
    request->setDelegate(new TaskDialogDelegate(type));
    request->startTaskRequest(static_cast<e_task_type>(type));
}

void TaskContentFrame::processReceive() {
    GENGINE_ASSERT_GAME_LOCK();
    const TaskInfo* task = mainTask();
    if (!task) return;
    // An unfinished task is turned down here, without a request.
    if (task->S == 0) {
        showErrCode(taskrules::kNotDoneText);
        return;
    }
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new GoodsActionRequest(pool->getShownRanch(), pool->getCurRanchId());
    request->autoWait(false);
    request->setDelegate(new TaskGetGiftDelegate());
    // The newcomer task has its own request and comes back through didGreenerGift; the others send
    // their id and come back through didGetTaskGift.
    if (task->ID == kNewcomerTask)
        request->startGreenerGift();
    else
        request->startTaskGift(static_cast<unsigned>(task->ID), TASK_TYPE_MAIN);
}

void TaskContentFrame::processHistory(int showType) {
    const TaskInfo* task = mainTask();
    if (!task) return;
    CTaskSubFrame* window = NavigateAction::createTaskSubFrame();
    if (!window) return;
    // The window gets its task before it is shown.
    window->updataTaskFrame(task->ID, TASK_TYPE_MAIN, showType);
    window->showWindow();
}

TaskContentFrame* TaskContentFrame::existing() {
    CView* centre = dialogparts::findContentView(NavigateAction::VIEW_ID_MESS);
    // Null when the info centre is not there, and also when the view with that id is of another
    // class.
    return centre ? dynamic_cast<TaskContentFrame*>(centre->findViewById(kViewId)) : nullptr;
}

void TaskContentFrame::showHelpPages(int row) {
    int first = 0;
    int last = 0;
    // Fills first and last by reference; a row without pages ends here quietly.
    if (!MainUpdateControl::helpPages(row, first, last)) return;
    if (IMainScreenDialogs* dialogs = getMainScreenDialogs())
        dialogs->showGuidePictures(first, last);
    else
        NavigateAction::refuseScreen("help pages", NavigateAction::VIEW_ID_HELP_OVERLAY);
}

void TaskDialogDelegate::didTask() {
    GENGINE_ASSERT_GAME_LOCK();
    // Done before the count is looked at, so it happens for an empty list too.
    dialogparts::hideWaitingView();
    // The count is taken only now that the reply is in. An empty list gives a toast and the screen
    // is not created.
    if (CDataPool::getInsance()->m_taskData.getTaskInfoSize(m_nType) == 0) {
        showErrCode(TaskContentFrame::kNoTaskText);
        return;
    }
    if (CTaskFrame* screen = NavigateAction::createTaskFrame()) screen->openList(m_nType);
}

void TaskGetGiftDelegate::didGreenerGift(unsigned int exp, unsigned int gold, std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    // This reply brings no task id, so the fixed newcomer id names the entry to erase.
    CDataPool::getInsance()->m_taskData.eraseTaskInfoById(TaskContentFrame::kNewcomerTask, TASK_TYPE_MAIN);
    afterClaim(exp, gold, text);
}

void TaskGetGiftDelegate::didGetTaskGift(unsigned int id, unsigned int type, unsigned int, unsigned int exp,
                                         unsigned int gold, std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    // Id and type come from the reply, not from the current task, which may have changed while the
    // claim was under way.
    CDataPool::getInsance()->m_taskData.eraseTaskInfoById(static_cast<int>(id), static_cast<int>(type));
    afterClaim(exp, gold, text);
    // Read after the erase, so this is the task that follows the claimed one, or null. Early in
    // the line its help pages open without a press on the guide button.
    const TaskInfo* next = mainTask();
    if (next && next->ID >= 1 && next->ID <= TaskContentFrame::kGuideTasks && id <= static_cast<unsigned>(TaskContentFrame::kGuideTasks))
        TaskContentFrame::showHelpPages(next->ID);
}

} // namespace GEngine
