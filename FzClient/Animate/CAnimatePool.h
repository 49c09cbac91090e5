#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "FzClient/Animate/SAnmateInfo.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CUIAnimationListener.h"

namespace GEngine {

class AnimateListener;
class CExpFrame;
class CTimerClock;
class CViewGuard;
class IAnmInvoker;
class ISceneManager;

// The queue of reward animations: a sprite animation in the middle of the screen,
// "+N" counters for the gold and experience gained one after the other, then the
// reward text as a toast. Animations never overlap; while one plays, touches do not
// reach the views. Frame thread and reply handlers, under the game lock.
class CAnimatePool {
public:
    // One sprite animation of the table.
    struct AnimateInfo {
        int firstTexture = 0;
        int lastTexture = 0;
        float intervalMs = 100.0f;
        int width = 128;
        int height = 128;
        int repeats = 1;
        // The interval is the game parameter of this index, read when it plays.
        int intervalParam = -1;
    };

    // Counter kinds, in the order they are shown.
    enum { COUNTER_NONE = 0, COUNTER_GOLD = 1, COUNTER_EXP = 2, COUNTER_EXP1 = 3 };
    static constexpr int kNextTimerId = 2002;
    static constexpr int kGoldIcon = 2100013;
    static constexpr int kExpIcon = 2100011;
    static constexpr int kExp1Icon = 2100012;
    static constexpr int kDefaultMs = 3000;
    static constexpr int kMinGapMs = 50;

    // Made on first use, with its counter view (added to the UI's content layer),
    // listeners and clock.
    static CAnimatePool* getInstance();
    static CAnimatePool* peekInstance();
    static void destroyInstance();

    ~CAnimatePool();
    CAnimatePool(const CAnimatePool&) = delete;
    CAnimatePool& operator=(const CAnimatePool&) = delete;

    // Whose time counters tick the counter clock.
    void addSceneManager(ISceneManager* manager);
    // Builds the animation table; the path is not read.
    bool LoadConfigFile(const std::string& path);

    // Queues an animation; it starts at once when nothing else is queued. An id not in
    // the table queues nothing and its invoker is deleted unrun. ms of 0 or less: 3000.
    void showAnimation(int animId, int gold, int exp, int exp1, const std::string& text, int ms = kDefaultMs,
                       IAnmInvoker* invoker = nullptr);

    // UI timer 2002: starts the next queued animation when nothing plays.
    static void TimerProc(int id, int elapsed, int count, void* user);

    // The counter cursor over gold, experience and second experience.
    bool hasNext() const;
    int next();
    // Icon texture and amount of a counter kind; false for another kind.
    bool returnIconValue(int kind, int& icon, int& value) const;
    // The caption of a counter: "+%d", experience "+%d.%d" in tenths.
    static std::string counterText(int kind, int value);

    // Starts the head of the queue when nothing plays.
    void doAnimation();
    // The sprite animation of the head entry has played its repeats.
    void onAnimationEnd();
    // The counter clock fired.
    void onCounterTick();
    // The animation view deleted the listener (the UI went down while one played):
    // the playing entry is dropped.
    void onListenerGone(AnimateListener* listener);

    const AnimateInfo* findAnimation(int animId) const;
    bool isPlaying() const { return m_bPlaying; }
    size_t getQueueSize() const { return m_queue.size(); }
    const SAnmateInfo* getQueueHead() const { return m_queue.empty() ? nullptr : &m_queue.front(); }
    // The queued entry at i (0 is the head), or null.
    const SAnmateInfo* getQueued(size_t i) const { return i < m_queue.size() ? &m_queue[i] : nullptr; }
    // The counter view, or null once the UI took it down.
    CExpFrame* getExpFrame() const;
    CTimerClock* getCounterClock() const { return m_pClock; }
    bool isCounterClockRunning() const { return m_bClockRunning; }

private:
    CAnimatePool();
    void stopCounterClock();
    void dropQueue();

    static CAnimatePool* s_instance;

    std::map<int, AnimateInfo> m_table;
    std::deque<SAnmateInfo> m_queue;
    bool m_bPlaying = false;
    // The touch block this pool set and has not lifted yet.
    bool m_bBlockedTouch = false;
    int m_gold = 0;
    int m_exp = 0;
    int m_exp1 = 0;
    std::string m_text;
    int m_cursor = 1;
    CExpFrame* m_pExpFrame = nullptr;
    std::unique_ptr<CViewGuard> m_expGuard;
    AnimateListener* m_pAnimateListener = nullptr;
    // The animation view holds the listener from the start of an animation to its end.
    bool m_bListenerLent = false;
    CTimerClock* m_pClock = nullptr;
    bool m_bClockRunning = false;
    ISceneManager* m_pSceneManager = nullptr;
};

// The pool's one listener of the sprite animation view. The view never deletes it
// (deleteAfterEnd is false); the pool does.
class AnimateListener : public CUIAnimationListener {
public:
    explicit AnimateListener(CAnimatePool* pool) : m_pool(pool) {}
    // Tells the pool when the animation view deletes it first (the view went down).
    ~AnimateListener() override;

    void onAnimationEnd() override;
    bool deleteAfterEnd() override { return false; }
    // The pool is going away; the end of an animation then does nothing.
    void detach() { m_pool = nullptr; }

private:
    CAnimatePool* m_pool;
};

// Turns the counter clock's ticks into the pool's next counter.
class AnimatePoolListener : public CTimeListener {
public:
    explicit AnimatePoolListener(CAnimatePool* pool) : m_pool(pool) {}

    void OnTimeElpase(float ms) override;

private:
    CAnimatePool* m_pool;
};

} // namespace GEngine
