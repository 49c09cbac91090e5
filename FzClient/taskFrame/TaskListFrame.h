#pragma once
#include <memory>

#include "FzClient/commctrl/ListFrame.h"

namespace GEngine {

class GridDataDelegate;
struct TaskInfo;

// The task list of the task screen: the tasks of one task type, five a page,
// with a spinner pager. A touched row reports its task's index in the whole list
// to the delegate (owned). Under the game lock.
class TaskListFrame : public ListFrame {
public:
    static constexpr int kMaskTexture = 8180;

    explicit TaskListFrame(GridDataDelegate* delegate);
    ~TaskListFrame() override;

    void setTaskType(int type) { m_nTaskType = type; }
    int getTaskType() const { return m_nTaskType; }
    // The task shown at that place, or null.
    TaskInfo* taskAt(int page, int position) const;
    // The page and row of the task with that index selected, the page rebuilt.
    void selectIndex(int index);

    // ListFrame
    int numberOfRowsInList() override;
    int numberOfPage() override;
    void didSelectRowAt(int page, int position, bool byUser) override;
    void getCellView(int position, int page, CView* cell) override;
    int getRowHeight(int listHeight, int position) override;
    CMaskView* getMaskView(CMaskView* proposed) override;

private:
    std::unique_ptr<GridDataDelegate> m_pDelegate;
    int m_nTaskType = 1;
};

} // namespace GEngine
