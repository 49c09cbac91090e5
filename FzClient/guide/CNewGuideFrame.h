#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FzClient/guide/GuideRules.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CArrow;
class CButton;
class CGuideTime;
class CTextView;
class GuideClock;
class CViewGuard;
struct tag_guide_step_info;
struct tag_view_info;

// The newcomer guide over the trial ranch: a dimming layer with copies of the
// views to tap, a bobbing arrow and a tip above it. A tap on a copy is passed to
// the real view, so the real action runs while the rest of the screen is blocked.
// The steps come from the guide script; the server orders them, phase by phase.
// Made once by the registry (view id 48) and kept. Main thread, game lock.
class CNewGuideFrame : public CFrame {
public:
    static constexpr float kDimAlpha = 0.7f;
    static constexpr float kTrialOverAlpha = 0.3f;
    static constexpr float kClockMs = 50.0f;
    static constexpr float kDelayMs = 150.0f;
    static constexpr int kArrowAmplitude = 10;
    enum {
        ID_OVERLAY = 1,
        ID_REGISTER = 2,
        ID_TIP = 3,
        ID_ARROW = 4,
        ID_TRIAL_HOLDER = 5,
        ID_BACK_TO_LOGIN = 6,
        ID_TRIAL_REGISTER = 7,
    };
    enum {
        TEX_REGISTER = 2100121,
        TEX_REGISTER_PRESSED = 8161,
        TEX_TIP = 2100106,
        TEX_BACK_TO_LOGIN = 2100124,
        TEX_BACK_TO_LOGIN_PRESSED = 2100125,
        TEX_TRIAL_REGISTER = 2100126,
        TEX_TRIAL_REGISTER_PRESSED = 2100127,
    };
    enum {
        TEXT_REGISTER_TITLE = 53127,
        TEXT_REGISTER = 56064,
        // The finish request's retry box borrows the network-error texts.
        TEXT_RETRY_TITLE = 52300,
        TEXT_RETRY = 51008,
    };

    CNewGuideFrame();
    ~CNewGuideFrame() override;

    void onCreate() override;
    // Taps on the register button and on the copies.
    int onEvent(int msg, CView* src, int a, int b) override;

    // Starts the guide at the first step of the current phase and shows the
    // dimming; the waiting clock is armed by the phase dialog's OK. A run already
    // started (the own ranch loaded again) keeps its place: false then.
    bool show();
    // Ends the guide on screen: the scene pickable, the full-screen flag off, the
    // main screen back when a full-screen tip had hidden it, the frame hidden.
    void hiden();
    void createTimer();
    void clearState();

    // One tick of the waiting clock.
    void onTick(float elapsedMs);
    bool isSourceReady();
    void updateGuide();
    void guideRelayout();
    void updateStep();
    guiderules::NextStep getNextStepParams();
    void processClickBtn();
    void processRegBtn();
    // The guest's trial is over: the menu back to login or on to registration.
    void finishTrial();
    void clearFrame();

    // The finish request answered / failed (its delegate went without an answer).
    void onFinishConfirmed();
    void onFinishFailed();
    // Sends the finish confirmation for the own ranch.
    void sendFinish();

    // The view at the end of the path of ids from the content layer; null as soon
    // as one id is not found.
    static CView* findViewbyIdFlow(const tag_view_info& path);

    CView* getOverlay() const { return m_pOverlay; }
    CButton* getRegisterBtn() const { return m_pRegBtn; }
    CArrow* getArrow() const { return m_pArrow; }
    CTextView* getTip() const { return m_pTip; }
    // The copies on the overlay in path order (null where one was freed).
    std::vector<CView*> getCopies() const;
    const guiderules::ArrowTip& getArrowTip() const { return m_arrowTip; }
    const tag_guide_step_info* getStep() const { return m_pStep; }
    unsigned getPhase() const { return m_nPhase; }
    bool isTapsAccepted() const { return m_bTapsAccepted; }
    bool isClockRunning() const;
    bool isStarted() const { return m_bStarted; }
    bool isFinishPending() const { return m_bFinishPending; }
    float getWaited() const;

private:
    void initGuide();
    // Loads the step record of a run entry; false (logged) when the entry has
    // no record or a type the guide cannot show.
    bool loadStep(unsigned stepNumber);
    void showRegisterBtnIfGuest();
    void createTipView(int width, int left, int top, bool centred);
    void setMainScreenVisible(bool visible);
    void takeTouches(bool take);

    CView* m_pOverlay = nullptr;
    CButton* m_pRegBtn = nullptr;
    CArrow* m_pArrow = nullptr;
    CTextView* m_pTip = nullptr;
    // The step's copies; the real targets are found again by path on the tap.
    std::vector<std::unique_ptr<CViewGuard>> m_copies;
    std::vector<const tag_view_info*> m_copyPaths;
    const tag_guide_step_info* m_pStep = nullptr;
    unsigned m_nPhase = 1;
    int m_nStepType = 0;
    int m_nTipText = 0;
    int m_nToastText = 0;
    guiderules::ArrowTip m_arrowTip;
    bool m_bTapsAccepted = true;
    bool m_bStarted = false;
    bool m_bMainHidden = false;
    bool m_bTransparent = false;
    // The run is over after a full-screen tip: the finish goes once the server
    // has answered the player's act (its step value moves).
    bool m_bFinishAfterTip = false;
    unsigned m_nStepAtTip = 0;
    bool m_bFinishPending = false;
    std::unique_ptr<GuideClock> m_clock;
    CGuideTime* m_pTime = nullptr;  // owned by the clock
};

// The waiting clock's listener.
class CGuideTime : public CTimeListener {
public:
    explicit CGuideTime(CNewGuideFrame* frame) : m_pFrame(frame) {}
    void OnTimeElpase(float ms) override;
    float getWaited() const { return m_fWaited; }
    void setWaited(float ms) { m_fWaited = ms; }

private:
    CNewGuideFrame* m_pFrame;
    float m_fWaited = 0.0f;
};

// The buttons of the registration box and the trial-over menu.
class GuideListener : public CUIMouseListener {
public:
    enum GuideBtnType { CONFIRM_REGISTER = 0, BACK_TO_LOGIN = 4, REGISTER = 5 };
    static constexpr int kCodeLogin = 1;
    static constexpr int kCodeRegister = 27;
    explicit GuideListener(int type) : m_type(type) {}
    void mouseClicked(const CUIMouseEvent&) override;
    int getType() const { return m_type; }

private:
    int m_type;
};

} // namespace GEngine
