#pragma once
#include <string>

#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class TaskListFrame;
struct TaskInfo;

// The task screen (view 17): the tasks of one type, five a page, a detail area
// for the task shown, and buttons to accept, give up or claim it. Every button
// acts on the task the detail shows, found again by its id in the screen's own
// list (nothing happens when it has gone), so a reply that re-sorts the lists
// between a touch and a press changes nothing. The detail is filled when the
// screen opens, when a row is touched and after every reply. Stays over the
// info centre until closed. Under the game lock.
class CTaskFrame : public CFrame {
public:
    static constexpr int kBoardWidth = 400;
    static constexpr int kBoardHeight = 260;
    // View ids.
    static constexpr int kNameId = 1701;
    static constexpr int kDscpId = 1702;
    static constexpr int kTargetId = 1703;
    static constexpr int kAwardId = 1704;
    static constexpr int kProgressId = 1705;
    static constexpr int kListId = 1706;
    static constexpr int kActionId = 1707;
    static constexpr int kAcceptId = 1708;
    static constexpr int kResignId = 1709;
    static constexpr int kCloseId = 1710;
    // Pictures.
    static constexpr int kAcceptTexture = 8158;
    static constexpr int kResignTexture = 8156;
    static constexpr int kCloseTexture = 8085;
    static constexpr int kClosePressed = 8161;
    // Texts.
    static constexpr int kRefusedText = 51010;
    static constexpr int kDoneText = 51005;
    static constexpr int kConfirmTitle = 53324;
    static constexpr int kConfirmText = 53401;
    static constexpr int kNoTaskShown = -1;

    CTaskFrame();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;
    // The buttons of the screen's type go with it: action for type 4, accept for
    // type 8, resign for type 2.
    void setVisible(bool visible) override;

    // The list the screen shows (1, 2, 4 or 8).
    void setTaskType(int type);
    int getTaskType() const { return m_nTaskType; }
    // The list rebuilt from the data pool at the next layout.
    void updataListFrame();
    // The detail of the task at index of the screen's list (the main task for
    // type 1); nothing changes when there is none.
    void updataTaskFrame(int index);
    void updataTaskFrame() { updataTaskFrame(0); }
    // The detail of the task shown, found again by id, and its row selected; the
    // first task when it has gone.
    void refreshShownTask();
    // Opened on the list of that type, its first task shown.
    void openList(int type);

    // The buttons.
    void processReceive();
    void processGetTask();
    void processResign();
    void processImformation(int showType);
    void closeScreen();

    // The task the detail shows, or null when it is no longer in the list.
    TaskInfo* shownTask() const;
    int getShownTaskId() const { return m_nShowTaskId; }
    int getSelectedIndex() const { return m_nSelIndex; }
    TaskListFrame* getList() const { return m_pList; }
    CButton* getActionButton() const { return m_pAction; }
    CButton* getAcceptButton() const { return m_pAccept; }
    CButton* getResignButton() const { return m_pResign; }

    // The screen when it exists (never made here).
    static CTaskFrame* existing();
    // A task act for the ranch shown, answered to this screen.
    static void sendGetTask(int taskId, int type);

private:
    CStatic* m_pName = nullptr;
    CTextView* m_pDscp = nullptr;
    CTextView* m_pTarget = nullptr;
    CTextView* m_pAward = nullptr;
    CTextView* m_pProgress = nullptr;
    TaskListFrame* m_pList;
    CButton* m_pAction = nullptr;
    CButton* m_pAccept = nullptr;
    CButton* m_pResign = nullptr;
    CButton* m_pClose = nullptr;
    int m_nSelIndex = 1;
    int m_nShowTaskId = kNoTaskShown;
    int m_nTaskType = 1;
};

// The list's touches: the detail of the touched task.
class UpdataItemState : public GridDataDelegate {
public:
    void didRecvTaskGridData(unsigned index) override;
};

// Replies of accepting and giving up a task.
class TaskActDelegate : public RanchActDelegate {
public:
    void didGetTask(unsigned int id, unsigned int state) override;
    void didResignTask(unsigned int id) override;
};

// The reply of a claim on the task screen.
class TaskGiftDelegate : public GoodsActionDelegate {
public:
    void didGetTaskGift(unsigned int id, unsigned int type, unsigned int s, unsigned int exp, unsigned int gold,
                        std::string& text) override;
};

// The confirmation box's OK for an exclusive task: the task is taken. Owned by
// the box.
class CGetExclusiveListener : public CUIMouseListener {
public:
    CGetExclusiveListener(int taskId, int type) : m_nTaskId(taskId), m_nTaskType(type) {}
    void mouseClicked(const CUIMouseEvent&) override;

private:
    int m_nTaskId;
    int m_nTaskType;
};

} // namespace GEngine
