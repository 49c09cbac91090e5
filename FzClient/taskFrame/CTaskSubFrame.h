#pragma once
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;

// e_task_show_type: which long text of a task the text window shows.
enum e_task_show_type {
    TASK_SHOW_TARGET = 0,
    TASK_SHOW_AWARD = 1,
    TASK_SHOW_TITLE = 2,
    TASK_SHOW_DSCP = 4,
    TASK_SHOW_PROGRESS = 8,
};

// The task text window (view 16): one long text of a task (target, award,
// title, description or progress) in a small box with an OK button. Made once,
// hidden; refilled from the data pool on every showing. Under the game lock.
class CTaskSubFrame : public CFrame {
public:
    static constexpr int kBoardWidth = 340;
    static constexpr int kBoardHeight = 270;
    static constexpr int kTitleId = 1601;
    static constexpr int kTextId = 1602;
    static constexpr int kOkId = 1603;
    static constexpr int kOkTexture = 8124;
    // Texts by show type.
    static constexpr int kTargetText = 53307;
    static constexpr int kAwardText = 53308;
    static constexpr int kTitleText = 53309;
    static constexpr int kDscpText = 53310;

    CTaskSubFrame();

    void onCreate() override;
    // Stores what to show and shows it again.
    void updataTaskFrame(int taskId, int type, int showType);
    // The window over every other, filled.
    void showWindow();
    // The text for a show type of a task (empty for another type).
    static std::string textOf(int taskId, int showType, const struct TaskInfo& task);

    int getTaskId() const { return m_nTaskId; }
    int getTaskType() const { return m_nTaskType; }
    int getShowType() const { return m_nShowType; }
    CStatic* getTitle() const { return m_pTitle; }
    CTextView* getText() const { return m_pText; }

private:
    void redraw();

    CStatic* m_pTitle = nullptr;
    CTextView* m_pText = nullptr;
    CButton* m_pOk = nullptr;
    int m_nTaskId = 0;
    int m_nTaskType = 1;
    int m_nShowType = TASK_SHOW_DSCP;
};

// The OK button: the window goes.
class CTaskCloseListener : public CUIMouseListener {
public:
    explicit CTaskCloseListener(CTaskSubFrame* window) : m_pWindow(window) {}
    void mouseClicked(const CUIMouseEvent&) override;

private:
    CTaskSubFrame* m_pWindow;  // owns the button that owns this listener
};

} // namespace GEngine
