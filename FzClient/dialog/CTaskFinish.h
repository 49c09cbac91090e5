#pragma once
#include "FzClient/commctrl/CSceneClock.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class TaskFinishTime;

// The box that, about a second after the main task was done, names it and offers
// its reward: OK claims it (the task-claim act), close only hides the box. One for
// the client while the main screen lives (the main screen lets it go), found
// through the static pointer. Frame thread and reply handling, game lock.
class CTaskFinish : public CFrame {
public:
    static constexpr float kClockMs = 1000.0f;
    static constexpr int kTickLimit = 1;
    static constexpr int kBoardWidth = 300;
    static constexpr int kBoardHeight = 160;
    static constexpr int kTitleText = 53240;
    static constexpr int kContentText = 53124;
    static constexpr int kNotDoneText = 51040;
    static constexpr unsigned kLastHelpTask = 6;
    enum { ID_BOARD = 1, ID_TITLE = 2, ID_CONTENT = 3, ID_OK = 4, ID_CLOSE = 5 };
    enum { TEX_BOARD = 8088, TEX_OK = 8124, TEX_CANCEL = 8125, TEX_PRESSED = 8160 };

    // The box, made, added to the content view and hidden on the first call.
    static CTaskFinish* getInsance();
    // The box when there is one, else null.
    static CTaskFinish* peekInstance() { return m_pTaskFinishDialog; }
    // Deletes the box (the main screen goes).
    static void releaseInstance();

    CTaskFinish();
    ~CTaskFinish() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Refreshes the texts and shows the box at the clock's next tick; asked again
    // before it, only the texts change.
    void showFinishDialog();
    void hidenFinishDialog();
    void updateDialog();
    void createTime();
    void clearState();
    void processOK();
    // One tick of the clock.
    void onTick();

    // The claim's reply: the task leaves its list, the reward is told, the info
    // centre opens on its task tab, and the next early task's help pages.
    static void didGetTaskGift(unsigned id, unsigned type, unsigned exp, unsigned gold, const std::string& text);

    bool isClockRegistered() const { return !m_bClockOff; }
    int getTickCount() const { return m_nTickCount; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getContent() const { return m_pContent; }
    CButton* getOkBtn() const { return m_pOk; }
    CButton* getCloseBtn() const { return m_pClose; }

private:
    static CTaskFinish* m_pTaskFinishDialog;

    CButton* m_pOk = nullptr;
    CTextView* m_pTitle = nullptr;
    CTextView* m_pContent = nullptr;
    CButton* m_pClose = nullptr;
    CSceneClock m_clock{kClockMs};
    TaskFinishTime* m_pListener = nullptr;  // owned by the clock
    int m_nTickLimit = kTickLimit;
    int m_nTickCount = 0;
    bool m_bClockOff = true;
};

} // namespace GEngine
