#pragma once
#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class Animal;
class CTextView;
class CTimerClock;

// The panel of the single-animal screen that describes the picked animal of the
// ranch on screen: name, sex, size, growth stage, the feed and growth or birth
// countdowns and its state; for a pet its fighting values. A clock redraws it once
// a second while the screen shows, so the countdowns run; when the picked animal
// has gone, the screen closes and the camera flies back.
class CAnimalInfoBar : public CFrame {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 176;
    static constexpr int kBackground = 8049;
    static constexpr float kClockMs = 1000.0f;
    enum { TEX_MALE = 2100007, TEX_FEMALE = 2100008 };
    // Texts.
    enum {
        TEXT_SIZE = 53140,
        TEXT_FEED_TIME = 53061,
        TEXT_GROW_TIME = 53062,
        TEXT_NOT_GROWING = 53063,
        TEXT_STAGE = 53064,
        TEXT_STAGE_YOUNG = 53065,
        TEXT_STAGE_GROWN = 53066,
        TEXT_STAGE_PAST = 53067,
        TEXT_STAGE_NUMBERS = 53068,
        TEXT_BIRTH_MALE = 53071,
        TEXT_BIRTH_TIME = 53072,
        TEXT_STATE_LABEL = 53293,
        TEXT_WAITING = 53051,
        TEXT_SICK = 53052,
        TEXT_HUNGRY = 53053,
        TEXT_HEALTHY = 53054,
        TEXT_IN_HEAT = 53055,
        TEXT_BEARING = 53056,
        TEXT_FEED_ITEM = 53069,
        TEXT_NO_FEED_ITEM = 53070,
        TEXT_PET_ATK = 53046,
        TEXT_PET_DEF = 53047,
        TEXT_PET_STA = 53048,
        TEXT_PET_HP = 53049,
        TEXT_PET_FEED = 53050,
    };
    // Its lines, for those who look at them.
    enum e_line {
        LINE_NAME,
        LINE_SIZE,
        LINE_STAGE,
        LINE_FEED_TIME,
        LINE_GROWTH,
        LINE_LABEL,
        LINE_WAITING,
        LINE_HEALTH,
        LINE_HEAT,
        LINE_FEED_ITEM,
        LINE_PET_NAME,
        LINE_PET_ATK,
        LINE_PET_DEF,
        LINE_PET_STA,
        LINE_PET_HP,
        LINE_PET_FEED,
        LINE_COUNT,
    };

    CAnimalInfoBar();
    ~CAnimalInfoBar() override;

    void onCreate() override;

    // The refresh: the picked animal's lines, or, when it has gone, the screen
    // closes and the camera flies back.
    virtual void updataAnimalInfoBar(Animal* animal);
    virtual void updataAnimalInfoBar();
    virtual void setHealth(Animal* animal);

    // Starts the clock (made on first use) when it is stopped; stops it.
    void createTimer();
    void clearState();
    void hidenAll();

    bool isClockStopped() const { return m_bStopped; }
    CTimerClock* getClock() const { return m_pClock; }
    CTextView* getLine(e_line line) const { return m_lines[line]; }
    CView* getSexIcon() const { return m_pSex; }

private:
    void createPetInfoBar();
    void createAnimalInfoBar();
    void showAnimalLines(bool show);
    void showPetLines(bool show);
    void updataPetInfo(Animal* pet);
    void updataEatingTime(Animal* animal);
    void updataGrowTime(Animal* animal);
    void updataBearTime(Animal* animal);
    void updataSeason(Animal* animal);
    void updataSex(Animal* animal);
    void updataState(Animal* animal);
    void updataItemState(Animal* animal);
    // Places a line below another (null: at the panel's top) at a left margin.
    void place(CView* line, CView* below, int left, int top);

    CTextView* m_lines[LINE_COUNT];
    CView* m_pSex;
    CTimerClock* m_pClock = nullptr;
    bool m_bStopped = true;
};

// The animal panel's clock: each second, while the single-animal screen shows, the
// panel refreshes.
class AnimalInfoBarTime : public CTimeListener {
public:
    explicit AnimalInfoBarTime(CAnimalInfoBar* bar) : m_pBar(bar) {}

    void OnTimeElpase(float ms) override;

private:
    CAnimalInfoBar* m_pBar;  // owns the clock that owns this listener
};

} // namespace GEngine
