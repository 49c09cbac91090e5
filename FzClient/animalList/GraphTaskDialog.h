#pragma once
#include <cstdint>
#include <string>

#include "FzClient/animalList/DialogParts.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class GraphTaskGrid;
class SpinFrame;

// The atlas tasks (view 38): the active tasks one a page, each with its title,
// description, reward and requirements around the claim button. Not modal; the
// atlas is hidden while it shows.
class GraphTaskDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 400;
    static constexpr int kBoardHeight = 280;
    static constexpr int kCloseId = 3801;
    static constexpr int kClaimId = 3802;
    static constexpr int kRewardId = 3803;
    static constexpr int kDescriptionId = 3804;
    // Texts.
    static constexpr int kRewardText = 53296;
    static constexpr int kDescriptionText = 53297;
    static constexpr int kUnmetText = 53264;
    static constexpr int kClaimedText = 53290;
    static constexpr int kNoTaskText = 53278;
    // The title of the message box showing a whole reward or description.
    static constexpr int kWholeTextTitle = 53345;

    GraphTaskDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // From page 1 of the active tasks, shown.
    void showDialog();
    void hidenDialog();
    // Page 1, the page count from the active tasks, the first one shown.
    void uiStateReset();
    void updateDialog();
    // No wrap-around either way.
    void processIncrPage();
    void processDecrPage();
    // The claim: refused with a toast while a requirement is unmet, else sent.
    void processGetReward();
    // After a claimed reward: on to the task now in this place, or hidden when
    // none is left.
    void processGetTaskGift();

    uint32_t getShownTask() const { return m_nTaskId; }
    int getPage() const { return m_nPage; }
    int getPageCount() const { return m_nPageCount; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getReward() const { return m_pReward; }
    CTextView* getDescription() const { return m_pDescription; }
    CButton* getCloseButton() const { return m_pClose; }
    SpinFrame* getSpinner() const { return m_pSpinner; }
    GraphTaskGrid* getGrid() const { return m_pGrid; }

private:
    // The task's whole award or description in the message dialog.
    void showTaskText(bool award);
    // Active task at index page - 1 shown, when there is one.
    void showTaskOfPage();

    uint32_t m_nTaskId = 0;
    int m_nPage = 1;
    int m_nPageCount = 0;
    CTextView* m_pTitle = nullptr;
    CTextView* m_pReward;
    CTextView* m_pDescription;
    CButton* m_pClose = nullptr;
    SpinFrame* m_pSpinner = nullptr;
    GraphTaskGrid* m_pGrid;
};

// The spinner of the task dialog.
using GraphSpinEventDelegate = dialogparts::PageSpinDelegate<GraphTaskDialog>;

// The atlas tasks have arrived: the atlas is modal again; with an active task it
// hides and the task dialog shows, without one a toast says so. A failed request
// gives the atlas its modal state back too.
class GraphTaskDelegate : public RanchActDelegate {
public:
    void didGetGraphGraphTask() override;
    void didActFail() override;
};

// A claimed reward: its toast, then the task dialog moves on.
class GetGraphTaskGiftDelegate : public RanchActDelegate {
public:
    void didGetGraphTaskGift(unsigned int exp, unsigned int gold, std::string& text) override;
};

} // namespace GEngine
