#pragma once
#include <string>

#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;

// The info centre's task tab: the current main task with its texts, a claim
// button, a details button and a blinking guide button for the first main
// tasks; one closing text once the main line is over. Also the entry that opens
// the task lists (processTask), which needs no tab. Built once with the info
// centre. Under the game lock.
class TaskContentFrame : public CFrame {
public:
    // The tab's view id inside the info centre.
    static constexpr int kViewId = 304;
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 280;
    // View ids of its parts.
    static constexpr int kNameId = 3041;
    static constexpr int kDscpId = 3042;
    static constexpr int kTargetId = 3043;
    static constexpr int kProgressId = 3044;
    static constexpr int kAwardId = 3045;
    static constexpr int kClaimId = 3046;
    static constexpr int kDetailsId = 3047;
    static constexpr int kList2Id = 3048;
    static constexpr int kList4Id = 3049;
    static constexpr int kList8Id = 3050;
    static constexpr int kGuideId = 3051;
    // Pictures.
    static constexpr int kClaimTexture = 8154;
    static constexpr int kDetailsTexture = 8155;
    static constexpr int kGuideTexture = 8203;
    static constexpr int kGuidePressed = 8161;
    static constexpr int kGuideBlink = 8167;
    static constexpr float kBlinkMs = 1000.0f;
    // Texts.
    static constexpr int kLineOverText = 53013;
    static constexpr int kNoTaskText = 51053;
    // The own uTask from which the main line is over (2^24 - 1).
    static constexpr unsigned kLineOver = 16777215u;
    // Main tasks below this one have help pages behind the guide button.
    static constexpr int kGuideTasks = 6;
    // The newcomer task, claimed by an act of its own.
    static constexpr int kNewcomerTask = 0;

    TaskContentFrame();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;
    // Deactivated: the guide button blinks; activated: it stops.
    void onActivate(eViewState state) override;

    // The tab from the data pool.
    void updataTaskContent();
    // Opens the task list of that type: the data pool's current task type becomes
    // it and the list is asked for; the screen opens with the reply.
    static void processTask(int type);
    // The claim of the current main task.
    void processReceive();
    // The text window on the current main task.
    void processHistory(int showType);

    // The tab of the info centre when it exists (never made here).
    static TaskContentFrame* existing();
    // The help pages of a row of the main tasks' table, or the refusal logged.
    static void showHelpPages(int row);

    CStatic* getName() const { return m_pName; }
    CTextView* getDscp() const { return m_pDscp; }
    CButton* getClaim() const { return m_pClaim; }
    CButton* getGuide() const { return m_pGuide; }

private:
    CStatic* m_pName = nullptr;
    CTextView* m_pDscp = nullptr;
    CTextView* m_pTarget = nullptr;
    CTextView* m_pProgress = nullptr;
    CTextView* m_pAward = nullptr;
    CButton* m_pClaim = nullptr;
    CButton* m_pDetails = nullptr;
    CButton* m_pList[3] = {nullptr, nullptr, nullptr};  // types 2, 4, 8
    CButton* m_pGuide = nullptr;
};

// The reply of the task-list request: the screen opens on that list, or a toast
// says there is no task of the type.
class TaskDialogDelegate : public RanchInfoDelegate {
public:
    explicit TaskDialogDelegate(int type) : m_nType(type) {}
    void didTask() override;

private:
    int m_nType;
};

// The replies of the tab's claims.
class TaskGetGiftDelegate : public GoodsActionDelegate {
public:
    void didGreenerGift(unsigned int exp, unsigned int gold, std::string& text) override;
    void didGetTaskGift(unsigned int id, unsigned int type, unsigned int s, unsigned int exp, unsigned int gold,
                        std::string& text) override;
};

} // namespace GEngine
