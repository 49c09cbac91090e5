/*
 * Builds the task screen, fills its detail area from the data pool and turns button presses into
 * requests. A row touch arrives through UpdataItemState at updataTaskFrame, which records the id
 * of the task shown; the claim, accept and resign buttons later look that id up again through
 * shownTask. Each request carries a delegate whose reply handler changes the pool's lists first
 * and then redraws the screen, if there is one. m_nTaskType selects both the list that is read and
 * the button that is shown, so it must be set before the detail is filled.
 */
#include "FzClient/taskFrame/CTaskFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/taskFrame/CTaskSubFrame.h"
#include "FzClient/taskFrame/TaskDetailText.h"
#include "FzClient/taskFrame/TaskListFrame.h"
#include "FzClient/taskFrame/TaskRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

TaskData& tasks() { return CDataPool::getInsance()->m_taskData; }

// The index of the task with that id in the list of type, or -1.
int indexOf(int id, int type) {
    // Null entries are passed over. The position found is what updataTaskFrame and selectIndex
    // take, and it holds only until the list changes.
    const TaskData& all = tasks();
    for (int i = 0; i < all.getTaskInfoSize(type); ++i)
        if (const TaskInfo* t = all.valueTaskInfoByIndex(i, type); t && t->ID == id) return i;
    return -1;
}

e_task_type asTaskType(int type) { return static_cast<e_task_type>(type); }

// Ties the request to the ranch shown at this moment and sets the delegate before the request is
// returned, so the callers can start it at once with GetTask or ResignTask.
RanchActRequest* taskActRequest() {
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new RanchActRequest(pool->getShownRanch(), pool->getCurRanchId());
    request->setDelegate(new TaskActDelegate());
    return request;
}

} // namespace

// The list is made here and not in onCreate, so setTaskType and updataListFrame have an object to
// work on from the start; the other view pointers stay null until onCreate.
CTaskFrame::CTaskFrame() : m_pList(new TaskListFrame(new UpdataItemState())) {}

void CTaskFrame::onCreate() {
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);

    m_pList->setId(kListId);
    m_pList->setSize(100, 220);
    m_pList->getLayoutParams()->setMargin(5, 35, 0, 0);
    m_pList->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, board);
    board->addChild(m_pList, 0, 0, true);

    CView* detail = new CView();
    detail->setAlpha(0.0f);
    detail->setSize(310, 215);
    detail->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_RIGHT, board);
    board->addChild(detail, 0, 0, true);

    m_pName = taskdetail::makeName(kNameId, 310, 20);
    m_pName->setStyle(STATIC_TEXT_CENTER);
    m_pName->getLayoutParams()->setMargin(0, 5, 0, 0);
    m_pName->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, board);
    board->addChild(m_pName, 0, 0, false);

    m_pDscp = taskdetail::makeText(kDscpId, 270, 60, 3);
    m_pDscp->getLayoutParams()->setMargin(0, 5, 0, 0);
    m_pDscp->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, detail);
    detail->addChild(m_pDscp, 0, 0, true);
    CView* above = m_pDscp;
    // The target, award and progress texts form a stack: each is laid out below the one before it,
    // starting under the description. The order of this table is therefore the order on the
    // screen.
    for (auto [text, id] : {std::pair<CTextView**, int>{&m_pTarget, kTargetId}, {&m_pAward, kAwardId},
                            {&m_pProgress, kProgressId}}) {
        *text = taskdetail::makeText(id, 270, 30, 2);
        (*text)->getLayoutParams()->addRule(RULE_BELOW, above);
        (*text)->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, detail);
        detail->addChild(*text, 0, 0, true);
        above = *text;
    }
    // All three buttons get the same place below the progress text, so no two of them may be
    // visible together. setVisible and the TASK_TYPE_OTHER branch of updataTaskFrame each show one
    // at most.
    for (auto [button, id, texture] : {std::tuple<CButton**, int, int>{&m_pAction, kActionId, taskrules::kClaimTexture},
                                       {&m_pAccept, kAcceptId, kAcceptTexture},
                                       {&m_pResign, kResignId, kResignTexture}}) {
        *button = dialogparts::addButton(detail, texture, dialogparts::kPressed, 80, 32, RULE_BELOW, m_pProgress, 0, 5,
                                         64, 0);
        (*button)->setId(id);
        (*button)->getLayoutParams()->addRule(RULE_PARENT_RIGHT, detail);
    }
    m_pAction->setVisible(false);
    m_pClose = dialogparts::addButton(board, kCloseTexture, kClosePressed, 32, 32, RULE_PARENT_TOP | RULE_PARENT_RIGHT,
                                      board, 0, 0, 0, 0);
    m_pClose->setId(kCloseId);
    // The picture is 32 by 32, but touches count over at least 48 by 48.
    m_pClose->setMinTouchArea(48, 48, true);
}

int CTaskFrame::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src) return 0;
    // The source is matched by pointer against the members. Besides the buttons, the four detail
    // texts react to a click and open the text window on their own kind of text.
    if (src == m_pClose)
        closeScreen();
    else if (src == m_pAction)
        processReceive();
    else if (src == m_pAccept)
        processGetTask();
    else if (src == m_pResign)
        processResign();
    else if (src == m_pDscp)
        processImformation(TASK_SHOW_DSCP);
    else if (src == m_pAward)
        processImformation(TASK_SHOW_AWARD);
    else if (src == m_pTarget)
        processImformation(TASK_SHOW_TARGET);
    else if (src == m_pProgress)
        processImformation(TASK_SHOW_PROGRESS);
    return 0;
}

void CTaskFrame::setVisible(bool visible) {
    // The buttons are made together in onCreate, so testing one covers all three when this is
    // called earlier.
    if (m_pAction) {
        m_pAction->setVisible(visible && m_nTaskType == TASK_TYPE_SPECIAL);
        m_pAccept->setVisible(visible && m_nTaskType == TASK_TYPE_EXTRA);
        m_pResign->setVisible(visible && m_nTaskType == TASK_TYPE_OTHER);
    }
    CFrame::setVisible(visible);
}

// The screen and its list each keep the type. They must agree, because a row index from the list
// is used to look up a task in the screen's list.
void CTaskFrame::setTaskType(int type) {
    m_nTaskType = type;
    m_pList->setTaskType(type);
}

void CTaskFrame::updataListFrame() { m_pList->updateListFrame(); }

void CTaskFrame::updataTaskFrame(int index) {
    GENGINE_ASSERT_GAME_LOCK();
    // Kept even when no task is found at this index, unlike m_nShowTaskId.
    m_nSelIndex = index;
    // The screen's own list, whatever the data pool's current type says now.
    TaskInfo* task = nullptr;
    switch (m_nTaskType) {
    case TASK_TYPE_SPECIAL:
    case TASK_TYPE_EXTRA: task = tasks().valueTaskInfoByIndex(index, m_nTaskType); break;
    // The main task does not come from a list position, so index plays no part here.
    case TASK_TYPE_MAIN: task = tasks().getCurMainTask(); break;
    case TASK_TYPE_OTHER:
        task = tasks().valueTaskInfoByIndex(index, m_nTaskType);
        if (task && m_pAction) {
            // The task's own state picks the button: a nonzero S shows the action button whatever
            // Get holds; with S at 0, a nonzero Get shows accept and a Get of 0 shows resign.
            const bool done = task->S != 0;
            m_pAction->setVisible(done);
            m_pAccept->setVisible(!done && task->Get != 0);
            m_pResign->setVisible(!done && task->Get == 0);
        }
        break;
    default: break;
    }
    // Leaves the former id and texts in place. If that task has left the list, shownTask finds
    // nothing and the buttons do nothing.
    if (!task) return;
    // Stored before the checks on the base record, so the buttons act on this task even when its
    // texts cannot be filled.
    m_nShowTaskId = task->ID;
    if (m_pAction) m_pAction->setTextureId(taskrules::actionTexture(*task), std::string());
    const tag_base_task* base = taskdetail::baseOf(*task);
    // m_pName is null until onCreate has run; the other texts are made along with it.
    if (!base || !m_pName) return;
    m_pName->setCaption(base->Name);
    m_pDscp->setText(taskdetail::dscpText(*base));
    m_pTarget->setText(taskdetail::targetText(*base));
    m_pAward->setText(taskdetail::awardText(*base));
    m_pProgress->setText(taskdetail::screenProgress(*task));
}

void CTaskFrame::refreshShownTask() {
    // A reply may have moved the task. If it went from row 0 to row 3, the search gives 3 and both
    // detail and selection follow it; a result of -1 falls back to row 0.
    const int index = indexOf(m_nShowTaskId, m_nTaskType);
    updataTaskFrame(index < 0 ? 0 : index);
    m_pList->selectIndex(index < 0 ? 0 : index);
}

void CTaskFrame::openList(int type) {
    // The order counts: setVisible picks a button from the type, and for TASK_TYPE_OTHER the later
    // updataTaskFrame replaces that pick according to the task's state.
    setTaskType(type);
    setVisible(true);
    bringToTop();
    // The list starts again at its first page: so does the detail.
    m_pList->stateReset();
    // Cleared first because updataTaskFrame does not touch the id when the list is empty; without
    // this the buttons could still act on a task shown earlier.
    m_nShowTaskId = kNoTaskShown;
    updataTaskFrame(0);
    m_pList->selectIndex(0);
}

TaskInfo* CTaskFrame::shownTask() const {
    if (m_nShowTaskId == kNoTaskShown) return nullptr;
    return tasks().valueTaskInfoById(m_nShowTaskId, m_nTaskType);
}

// Takes plain values and no screen, so the confirmation box can send the task it was opened for
// even if the screen has since moved to another one.
void CTaskFrame::sendGetTask(int taskId, int type) {
    CDataPool::getInsance()->m_nCurTaskType = type;
    taskActRequest()->GetTask(static_cast<unsigned>(taskId), asTaskType(type));
}

void CTaskFrame::processReceive() {
    GENGINE_ASSERT_GAME_LOCK();
    const TaskInfo* task = shownTask();
    if (!task) return;
    // The rule looks at the task's state as it is now, so the same button can ask for
    // confirmation, accept, claim, report an unfinished task or do nothing.
    switch (taskrules::actionPress(*task)) {
    case taskrules::PRESS_CONFIRM:
        // Nothing is sent yet: the id and type are copied into the listener, which sends them when
        // the box is confirmed.
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->showMessageBox(getErrStr(kConfirmTitle), getErrStr(kConfirmText), std::string(),
                               new CGetExclusiveListener(task->ID, m_nTaskType));
        break;
    case taskrules::PRESS_ACCEPT: sendGetTask(task->ID, m_nTaskType); break;
    case taskrules::PRESS_CLAIM: {
        CDataPool* pool = CDataPool::getInsance();
        pool->m_nCurTaskType = m_nTaskType;
        auto* request = new GoodsActionRequest(pool->getShownRanch(), pool->getCurRanchId());
        request->setDelegate(new TaskGiftDelegate());
        request->startTaskGift(static_cast<unsigned>(task->ID), asTaskType(m_nTaskType));
        break;
    }
    case taskrules::PRESS_NOT_DONE: showErrCode(taskrules::kNotDoneText); break;
    case taskrules::PRESS_NOTHING: break;
    }
}

void CTaskFrame::processGetTask() {
    // The task is looked up in the screen's own list, but the request names TASK_TYPE_OTHER
    // whatever list that is.
    if (const TaskInfo* task = shownTask()) taskActRequest()->GetTask(static_cast<unsigned>(task->ID), TASK_TYPE_OTHER);
}

void CTaskFrame::processResign() {
    // The request carries no type; didResignTask removes the task from the TASK_TYPE_OTHER list.
    if (const TaskInfo* task = shownTask()) taskActRequest()->ResignTask(static_cast<unsigned>(task->ID));
}

void CTaskFrame::processImformation(int showType) {
    CTaskSubFrame* window = NavigateAction::createTaskSubFrame();
    if (!window) return;
    // Filled before it is raised, and given the id instead of a TaskInfo pointer, so the window
    // does its own lookup.
    window->updataTaskFrame(m_nShowTaskId, m_nTaskType, showType);
    window->showWindow();
}

void CTaskFrame::closeScreen() {
    setVisible(false);
    m_pList->stateReset();
}

CTaskFrame* CTaskFrame::existing() {
    // Null both when no view has this id and when the view found is of another class. Callers ask
    // again each time because the screen may not exist when a reply arrives.
    return dynamic_cast<CTaskFrame*>(dialogparts::findContentView(NavigateAction::VIEW_ID_TASK));
}

void UpdataItemState::didRecvTaskGridData(unsigned index) {
    if (CTaskFrame* screen = CTaskFrame::existing()) screen->updataTaskFrame(static_cast<int>(index));
}

void TaskActDelegate::didGetTask(unsigned int id, unsigned int state) {
    GENGINE_ASSERT_GAME_LOCK();
    dialogparts::hideWaitingView();
    // A refusal comes back as id -1, which is 4294967295 as a 32-bit unsigned. The waiting view is
    // already hidden by then, and the lists stay as they were.
    if (id == static_cast<unsigned>(-1)) {
        showErrCode(CTaskFrame::kRefusedText);
        return;
    }
    TaskData& all = tasks();
    // Only a task already in the TASK_TYPE_SPECIAL list is handed its new state here; the object
    // passed on has just its id and G filled in.
    if (all.valueTaskInfoById(static_cast<int>(id), TASK_TYPE_SPECIAL)) {
        auto* merged = new TaskInfo();
        merged->ID = static_cast<int>(id);
        merged->G = static_cast<int>(state);
        all.addNewTask(merged, TASK_TYPE_SPECIAL);
    }
    if (CTaskFrame* screen = CTaskFrame::existing()) {
        screen->updataListFrame();
        // The accepted task's new state shows at once, wherever the list put it.
        screen->refreshShownTask();
    }
    showErrCode(CTaskFrame::kDoneText);
}

void TaskActDelegate::didResignTask(unsigned int id) {
    GENGINE_ASSERT_GAME_LOCK();
    dialogparts::hideWaitingView();
    if (id == static_cast<unsigned>(-1)) {
        showErrCode(CTaskFrame::kRefusedText);
        return;
    }
    // The server has dropped the task; so does the list that showed it.
    tasks().eraseTaskInfoById(static_cast<int>(id), TASK_TYPE_OTHER);
    if (CTaskFrame* screen = CTaskFrame::existing()) {
        // The task given up can no longer be found by id, so the detail and the selected row both
        // return to the first task.
        screen->updataListFrame();
        screen->updataTaskFrame(0);
        screen->getList()->selectIndex(0);
    }
    showErrCode(CTaskFrame::kDoneText);
}

void TaskGiftDelegate::didGetTaskGift(unsigned int id, unsigned int type, unsigned int s, unsigned int exp,
                                      unsigned int gold, std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    // A claimed task leaves its list, except that a TASK_TYPE_SPECIAL one stays unless s is 1.
    // This comes before the redraw, so that row 0 is read from the shortened list.
    if (type != TASK_TYPE_SPECIAL || s == 1) tasks().eraseTaskInfoById(static_cast<int>(id), static_cast<int>(type));
    dialogparts::hideWaitingView();
    dialogparts::toast(taskdetail::rewardText(exp, gold, text));
    if (CTaskFrame* screen = CTaskFrame::existing()) {
        screen->updataTaskFrame(0);
        screen->updataListFrame();
        screen->getList()->selectIndex(0);
    }
}

void CGetExclusiveListener::mouseClicked(const CUIMouseEvent&) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    CTaskFrame::sendGetTask(m_nTaskId, m_nTaskType);
}

} // namespace GEngine
