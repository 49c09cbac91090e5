/*
 * Shows one long text of one task in a small window. A caller passes the task's id, type and kind
 * of text to updataTaskFrame, which stores them and redraws from the data pool, and then raises
 * the window with showWindow. No task pointer is kept between calls. The OK button only hides the
 * window, so it can be filled again.
 */
#include "FzClient/taskFrame/CTaskSubFrame.h"

#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/taskFrame/TaskDetailText.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

CTaskSubFrame::CTaskSubFrame() {
    CDataPool* pool = CDataPool::getInsance();
    // Starts on the main task, in keeping with the default type of 1; without one the id stays 0.
    if (const TaskInfo* main = pool->m_taskData.getCurMainTask()) m_nTaskId = main->ID;
}

void CTaskSubFrame::onCreate() {
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    m_pTitle = new CStatic(true);
    m_pTitle->setId(kTitleId);
    m_pTitle->setSize(280, 20);
    m_pTitle->setStyle(STATIC_TEXT_CENTER);
    m_pTitle->getLayoutParams()->setMargin(0, 5, 0, 0);
    m_pTitle->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, board);
    board->addChild(m_pTitle, 0, 0, false);

    m_pText = taskdetail::makeText(kTextId, 260, 170, 0);
    m_pText->getLayoutParams()->setMargin(0, 20, 0, 0);
    m_pText->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    m_pText->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    board->addChild(m_pText, 0, 0, false);

    m_pOk = dialogparts::addButton(board, kOkTexture, dialogparts::kPressed, 64, 32, RULE_BELOW, m_pText, 0, 0, 0, 0);
    m_pOk->setId(kOkId);
    m_pOk->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, board);
    m_pOk->addMouseListener(new CTaskCloseListener(this));
}

// taskId serves only the placeholder test; the texts come from task and its base record.
std::string CTaskSubFrame::textOf(int taskId, int showType, const TaskInfo& task) {
    const tag_base_task* base = taskdetail::baseOf(task);
    if (!base) return std::string();
    switch (showType) {
    case TASK_SHOW_TARGET: return getFmtStr(kTargetText, base->Target);
    case TASK_SHOW_AWARD: return getFmtStr(kAwardText, base->Award);
    case TASK_SHOW_TITLE: return getFmtStr(kTitleText, base->Title);
    case TASK_SHOW_DSCP: return getFmtStr(kDscpText, base->Dscp);
    case TASK_SHOW_PROGRESS:
        // The order decides: the placeholder never shows progress, and a task with a nonzero S
        // reads as done whatever strM holds.
        if (taskId == taskdetail::kPlaceholderTask) return getErrStr(taskdetail::kNoProgressText);
        if (task.S != 0) return getErrStr(taskdetail::kDoneText);
        return getFmtStr(taskdetail::kProgressText, task.strM);
    default: return std::string();
    }
}

void CTaskSubFrame::updataTaskFrame(int taskId, int type, int showType) {
    GENGINE_ASSERT_GAME_LOCK();
    // The three values are stored even if redraw finds no such task, so the getters may describe
    // something the window does not show.
    m_nTaskId = taskId;
    m_nTaskType = type;
    m_nShowType = showType;
    redraw();
}

void CTaskSubFrame::showWindow() {
    setVisible(true);
    bringToTop();
}

void CTaskSubFrame::redraw() {
    const TaskInfo* task = CDataPool::getInsance()->m_taskData.valueTaskInfoById(m_nTaskId, m_nTaskType);
    const tag_base_task* base = task ? taskdetail::baseOf(*task) : nullptr;
    // A missing task or base record leaves the last title and text standing. m_pText is made after
    // m_pTitle, so this test covers both views.
    if (!base || !m_pText) return;
    m_pTitle->setCaption(base->Name);
    m_pText->setText(textOf(m_nTaskId, m_nShowType, *task));
}

void CTaskCloseListener::mouseClicked(const CUIMouseEvent&) {
    if (m_pWindow) m_pWindow->setVisible(false);
}

} // namespace GEngine
