/*
 * Feeds the tasks of one type from the data pool to a paged list and reports the rows a user
 * touches. No task is kept here: the page count and the cells read the pool at each call, so a
 * changed pool shows once the list is rebuilt. Pages count from 1 and rows from 0; taskAt joins
 * the two into an index and selectIndex splits it again.
 */
#include "FzClient/taskFrame/TaskListFrame.h"

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzClient/taskFrame/TaskCellView.h"
#include "FzClient/taskFrame/TaskRules.h"

namespace GEngine {

TaskListFrame::TaskListFrame(GridDataDelegate* delegate) : ListFrame(LIST_PAGE_SPINNER), m_pDelegate(delegate) {
    setAlpha(0.0f);
}

TaskListFrame::~TaskListFrame() = default;

int TaskListFrame::numberOfRowsInList() { return taskrules::kTasksPerPage; }

int TaskListFrame::numberOfPage() {
    return taskrules::pageCount(CDataPool::getInsance()->m_taskData.getTaskInfoSize(m_nTaskType));
}

TaskInfo* TaskListFrame::taskAt(int page, int position) const {
    GENGINE_ASSERT_GAME_LOCK();
    if (page < 1 || position < 0 || position >= taskrules::kTasksPerPage) return nullptr;
    // Page 3, row 2 is (3 - 1) * 5 + 2 = 12. The wide type keeps a huge page from overflowing
    // before the range test.
    const long long index = static_cast<long long>(page - 1) * taskrules::kTasksPerPage + position;
    if (index > 0x7fffffff) return nullptr;
    return CDataPool::getInsance()->m_taskData.valueTaskInfoByIndex(static_cast<int>(index), m_nTaskType);
}

void TaskListFrame::selectIndex(int index) {
    if (index < 0) return;
    // The reverse of taskAt: index 12 gives page 12 / 5 + 1 = 3 and row 12 % 5 = 2.
    syncCurPage(index / taskrules::kTasksPerPage + 1);
    syncSelPos(index % taskrules::kTasksPerPage);
    updateListFrame();
}

void TaskListFrame::didSelectRowAt(int page, int position, bool byUser) {
    // A rebuild keeps the detail as it is: it follows the task, not the row.
    if (!byUser || !m_pDelegate || !taskAt(page, position)) return;
    m_pDelegate->didRecvTaskGridData(static_cast<unsigned>((page - 1) * taskrules::kTasksPerPage + position));
}

void TaskListFrame::getCellView(int position, int page, CView* row) {
    // A row view that already has a cell is refilled, not given a second one.
    auto* cell = dynamic_cast<TaskCellView*>(row->getChildViewById(TaskCellView::kCellViewId));
    if (!cell) {
        cell = new TaskCellView();
        cell->setSize(getWidth(), getRowHeight(getListHeight(), position));
        if (CUIRelativeLayoutParams* lp = cell->getLayoutParams())
            lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, row);
        row->addStaticChild(cell);
    }
    row->setVisible(cell->setTask(taskAt(page, position)));
}

int TaskListFrame::getRowHeight(int listHeight, int) { return listHeight / taskrules::kTasksPerPage; }

CMaskView* TaskListFrame::getMaskView(CMaskView* proposed) {
    proposed->setTextureId(kMaskTexture, std::string());
    return proposed;
}

} // namespace GEngine
