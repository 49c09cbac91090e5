#pragma once
#include <string>

#include "FzClient/commctrl/CSceneClock.h"
#include "FzClient/lottery/LotteryMotion.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CCtrlView;
class CLotteryTime;
class CTimerClock;

// What the wheel tells the panel around it.
class ITurnPlateOwner {
public:
    virtual ~ITurnPlateOwner() = default;
    virtual void turnPlateStarted() = 0;
    // Full speed: the spin button becomes the stop button.
    virtual void turnPlateCruising() = 0;
    // The stop button takes no more touches (tapped, or the cruise timed out).
    virtual void turnPlateLocked() = 0;
    // At rest; failed: the spin's prize never came.
    virtual void turnPlateStopped(bool failed) = 0;
};

// The turning wheel of the lottery: a 200 x 200 wheel picture under a fixed
// pointer, its six prize slots and its motion, stepped every 25 ms by a clock
// of the scene. The spin's prize comes from the server; the wheel holds it
// with its text and stops on its slot (the fallback prize when the id is not
// in the prize list). Main thread, under the game lock.
class CTurnPlate : public CFrame {
public:
    static constexpr int kSize = 200;
    static constexpr int kWheelTexture = 2100108;
    static constexpr int kPointerTexture = 2100109;
    static constexpr float kClockMs = 25.0f;

    CTurnPlate();
    ~CTurnPlate() override;

    void onCreate() override;

    void setOwner(ITurnPlateOwner* owner) { m_pOwner = owner; }
    // Idle -> accelerating; the held prize and text are forgotten, so a spin
    // never stops on or toasts the previous spin's prize.
    void startLottery();
    void createTimer();
    // Takes the clock off the scene; it is freed once no tick can reach it.
    void clearState();
    // The stop button while cruising.
    void requestStop();
    // The spin's reply.
    void setLotteryResult(unsigned giftId, const std::string& text);
    // The spin's request ended without a reply: stop on the fallback slot.
    void setLotteryFailed();
    // The prize-list reply: prize and fallback prize.
    void setPrizeIds(unsigned prizeId, unsigned fallbackId);
    // Slot k (0..5) shows the prize at index 5 - k of the sorted prize list.
    void updateTurnPlate();
    // One animation tick.
    void onTick(float elapsedMs);
    void didRotate(float degrees);

    bool isRotate() const { return m_motion.state() != LotteryMotion::STATE_IDLE; }
    const LotteryMotion& motion() const { return m_motion; }
    float getRotation() const;
    void setRotation(float degrees);
    unsigned getPrizeId() const { return m_prizeId; }
    unsigned getFallbackId() const { return m_fallbackId; }
    const std::string& getResultText() const { return m_resultText; }
    bool isFailed() const { return m_bFailed; }
    CTimerClock* getClock() const { return m_clock.clock(); }

private:
    // The gift to stop on: the held prize when it is in the list, else the fallback.
    unsigned stopGift() const;

    LotteryMotion m_motion;
    CCtrlView* m_pWheel = nullptr;
    ITurnPlateOwner* m_pOwner = nullptr;
    unsigned m_prizeId = 0;
    unsigned m_fallbackId = 0;
    std::string m_resultText;
    bool m_bKnown = false;
    bool m_bFailed = false;
    CSceneClock m_clock{kClockMs};
    CLotteryTime* m_pListener = nullptr;
};

// The clock listener of a spin. The clock owns it; the wheel cuts the link when
// it stops, so a tick that still arrives does nothing.
class CLotteryTime : public CTimeListener {
public:
    explicit CLotteryTime(CTurnPlate* plate) : m_pPlate(plate) {}
    void OnTimeElpase(float ms) override;
    void detach() { m_pPlate = nullptr; }

private:
    CTurnPlate* m_pPlate;
};

} // namespace GEngine
