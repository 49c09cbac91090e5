#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;
struct TaskInfo;

// One row of the task list: a transparent background and the task's name on up
// to two lines, both a little narrower than the row. The cell takes the size it
// was given before it was added.
class TaskCellView : public CFrame {
public:
    static constexpr int kCellViewId = 1790;
    static constexpr int kFontSize = 10;
    static constexpr int kTextStyle = 34;
    static constexpr int kInset = 10;

    TaskCellView();

    void onCreate() override;
    // The task's name; false (nothing shown) without a task or base task.
    bool setTask(const TaskInfo* task);

    CTextView* getText() const { return m_pText; }

private:
    CView* m_pBack = nullptr;
    CTextView* m_pText = nullptr;
};

} // namespace GEngine
