#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "FzClient/mainFrame/IMainScreenRefresh.h"
#include "FzCore/base/CTimeListener.h"

namespace GEngine {

class CMainFrame;
class CTimerClock;
class TaskInfo;

// Keeps the main screen in line with the data pool: sixteen refresh steps, one per
// group of the screen's parts, chosen by a bit mask and always run in one fixed
// order. Replies and actions ask for the steps their change touched; the screen
// runs all of them whenever it shows. A one-second clock makes the task line
// glint while the player's main task is one of the first six.
//
// Every run works from its own copy of the mask it was started with, so a run
// started from inside a step (a box, a dialog, a reply delegate) runs in full and
// the run around it then finishes its own steps. Used under the game lock.
class MainUpdateControl : public IMainScreenRefresh {
public:
    // The step bits are IMainScreenRefresh's.
    static constexpr int kStepCount = 16;
    // The bits in the order their steps run.
    static const int s_stepOrder[kStepCount];
    static constexpr float kGlintMs = 1000.0f;
    static constexpr int kTickerFirstTake = 20;
    // Main tasks up to this index glint and offer their help pictures.
    static constexpr int kLastEarlyTask = 5;
    // The last row of the main tasks' help-page table.
    static constexpr int kLastHelpRow = 6;
    // A main task of this id names its base task by the own record's task id.
    static constexpr int kTaskByUserRecord = 99999;

    // The control, made on first call.
    static MainUpdateControl* getInsance();
    // The control when it exists, else null.
    static MainUpdateControl* peekInstance();
    // Deletes the control (the main screen does this when it goes).
    static void destroyInstance();
    ~MainUpdateControl() override;
    MainUpdateControl(const MainUpdateControl&) = delete;
    MainUpdateControl& operator=(const MainUpdateControl&) = delete;

    // Runs the steps of mask at once.
    void startUpdate(unsigned mask) override;
    // Runs every step.
    void startUpdate() override;
    // Runs the steps of the current mask: inside a run the steps of that run, outside
    // one (mask 0) none.
    void updateFrame();
    void clearTrack();
    // One message on the ticker.
    void setTelegramText(const std::string& caption, const std::string& text);
    // Starts and stops the glint clock.
    void createTimer();
    void clearState();

    unsigned getStepMask() const { return m_nStepMask; }
    int getTickerLoaded() const { return m_nTickerLoaded; }
    unsigned getLastLevel() const { return m_nLastLevel; }
    bool getGlintPhase() const { return m_bGlint; }
    bool isGuidePicturesPending() const { return m_bGuidePending; }
    bool isClockStopped() const { return m_bClockStopped; }
    bool isFirstHintPending() const { return m_bFirstHint; }
    CTimerClock* getClock() const { return m_pClock; }
    // The screen the steps refresh: the main screen, made when there is none.
    CMainFrame* getMainFrame();
    // The screen is going: the control forgets it.
    void forgetMainFrame(const CMainFrame* frame);
    // Told the bit of each step as it starts (diagnostics); null removes it.
    void setStepListener(std::function<void(unsigned step)> listener) { m_stepListener = std::move(listener); }

    // Help pictures of an early main task (index 0 to 5); false for another index.
    static bool guidePictures(int taskIndex, int& first, int& last);
    // First and last help page of a row (main task 0 to 6) of the table; false for
    // another row.
    static bool helpPages(int row, int& first, int& last);

private:
    MainUpdateControl();
    void runSteps(unsigned mask);
    void runStep(unsigned step, CMainFrame* frame);

    void updateInfoState(CMainFrame* frame);
    void updateTaskInfo(CMainFrame* frame);
    void updateCommandBar(CMainFrame* frame);
    void updateTelegram(CMainFrame* frame);
    void updateActState(CMainFrame* frame);
    void updateLevelUp();
    void updatePolice(CMainFrame* frame);
    void updateLeaveMess(CMainFrame* frame);
    void updateMsgBar(CMainFrame* frame);
    void updateTrack(CMainFrame* frame);
    void updateTaskGlint(CMainFrame* frame);
    void updateHintBar(CMainFrame* frame);
    void updateFriendButtons(CMainFrame* frame);
    void updatePoliceLight(CMainFrame* frame);
    void updateLottery(CMainFrame* frame);
    void updateGuide();

    static MainUpdateControl* s_instance;

    unsigned m_nStepMask = 0;
    CMainFrame* m_pMainFrame = nullptr;
    int m_nTickerLoaded = 0;
    unsigned m_nLastLevel = 0;
    bool m_bGlint = false;
    bool m_bGuidePending = true;
    bool m_bClockStopped = true;
    bool m_bFirstHint = true;
    CTimerClock* m_pClock = nullptr;
    std::function<void(unsigned)> m_stepListener;
};

// The task line's glint clock: each tick makes the line glint while the main
// screen shows, and stops the clock once it does not.
class CGuideTaskBarTime : public CTimeListener {
public:
    explicit CGuideTaskBarTime(CMainFrame* frame) : m_pFrame(frame) {}

    void OnTimeElpase(float ms) override;

private:
    CMainFrame* m_pFrame; // not owned: the screen deletes the clock before it goes
};

} // namespace GEngine
