/*
 * Shows a task's name as one list row. onCreate sizes the views from the cell, so the cell needs
 * its size beforehand, and setTask works only afterwards.
 */
#include "FzClient/taskFrame/TaskCellView.h"

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/TaskInfo.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUILayoutParams.h"

namespace GEngine {

TaskCellView::TaskCellView() {
    setId(kCellViewId);
    setAlpha(0.0f);
}

void TaskCellView::onCreate() {
    // A row 100 wide gives views 90 wide, which centring leaves 5 clear on each side.
    const int w = getWidth() - kInset;
    const int h = getHeight();
    m_pBack = new CView();
    m_pBack->setAlpha(0.0f);
    m_pBack->setSize(w, h);
    m_pBack->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addStaticChild(m_pBack);

    m_pText = new CTextView(2);
    m_pText->setSize(w, h);
    m_pText->setFontSize(kFontSize);
    m_pText->setTextViewStyle(kTextStyle);
    m_pText->setTextColor(SColorf(0.0f, 0.5f, 1.0f, 1.0f));
    m_pText->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addStaticChild(m_pText);
}

bool TaskCellView::setTask(const TaskInfo* task) {
    // On false, a name set earlier stays in the cell.
    if (!m_pText || !task || !task->pBaseTask) return false;
    m_pText->setText(task->pBaseTask->Name);
    return true;
}

} // namespace GEngine
