/*
 * Plays queued reward animations one at a time. showAnimation appends an entry and doAnimation
 * starts the head, which stays queued until onAnimationEnd pops it, runs its invoker, arms a UI
 * timer for the next entry and shows the text. Meanwhile the counter clock steps a cursor through
 * amounts copied from the head, so the counters may outlast their entry. LoadConfigFile has to run
 * before showAnimation, since unknown ids are refused, and without a scene manager from
 * addSceneManager the animations play without counters.
 */
#include "FzClient/Animate/CAnimatePool.h"

#include <cstdio>

#include "FzClient/Animate/CExpFrame.h"
#include "FzClient/Animate/IAnmInvoker.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/SceneConfig.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CBlinkViewBase.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

CAnimatePool* CAnimatePool::s_instance = nullptr;

namespace {

// Only the clock's initial period: doAnimation sets another one before the clock is ever
// registered.
constexpr float kCounterClockMs = 800.0f;
// The transition animation takes its frame interval from this game parameter.
constexpr int kTransitionIntervalParam = 20;

// Read when the animation plays: the table is built before the scene parameters
// are loaded.
float gameParam(int index) {
    CDataPool* pool = CDataPool::peekInstance();
    return static_cast<float>(pool ? pool->getParam(index) : kDefaultSceneParam);
}

void deleteInvoker(SAnmateInfo& entry) {
    delete entry.invoker;
    entry.invoker = nullptr;
}

} // namespace

CAnimatePool* CAnimatePool::getInstance() {
    if (!s_instance) s_instance = new CAnimatePool();
    return s_instance;
}

CAnimatePool* CAnimatePool::peekInstance() { return s_instance; }

void CAnimatePool::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CAnimatePool::CAnimatePool() {
    m_pExpFrame = new CExpFrame();
    m_pExpFrame->setAlpha(1.0f);
    m_pExpFrame->setVisible(false);
    m_pExpFrame->setModal(true);
    m_pExpFrame->setSize(128, 32);
    CUIManager* ui = CUIManager::getInstance();
    if (CUIRelativeLayoutParams* lp = m_pExpFrame->getLayoutParams()) lp->addRule(RULE_CENTER_HORIZONTAL, ui->getContentView());
    ui->addContentView(m_pExpFrame);
    // The UI can delete the frame while the pool lives, so getExpFrame and the destructor ask this
    // guard before touching the pointer.
    m_expGuard.reset(new CViewGuard(m_pExpFrame));

    m_pAnimateListener = new AnimateListener(this);
    m_pClock = new CTimerClock(kCounterClockMs, new AnimatePoolListener(this));
}

CAnimatePool::~CAnimatePool() {
    if (CUIManager* ui = CUIManager::peekInstance()) {
        ui->killTimer(kNextTimerId);
        // Lifts only a block this pool set, so touch input disabled elsewhere stays disabled.
        if (m_bBlockedTouch) ui->setUIInputEnabled(true);
    }
    m_bBlockedTouch = false;
    dropQueue();
    m_bPlaying = false;

    if (m_pAnimateListener) {
        AnimateListener* listener = m_pAnimateListener;
        m_pAnimateListener = nullptr;
        // Must come before the listener is deleted, as its destructor would otherwise call
        // onListenerGone on a half-destroyed pool.
        listener->detach();
        CUIManager* ui = CUIManager::peekInstance();
        CBlinkViewBase* view = ui ? ui->getAnimationView() : nullptr;
        if (m_bListenerLent && view) {
            // The view still plays with it: stop it and let the view free it.
            view->stop();
            view->setAnimationListener(nullptr);
        } else {
            delete listener;
        }
    }
    m_bListenerLent = false;

    // Unregisters the clock before it is deleted; the scene manager would otherwise keep ticking a
    // dead pointer.
    stopCounterClock();
    delete m_pClock;
    m_pClock = nullptr;

    if (m_expGuard && m_expGuard->alive()) delete m_pExpFrame;
    m_expGuard.reset();
    m_pExpFrame = nullptr;
    m_table.clear();
    if (s_instance == this) s_instance = nullptr;
}

void CAnimatePool::dropQueue() {
    // The queue owns the invokers as raw pointers, so clearing it alone would leak them. They are
    // deleted without being run.
    for (SAnmateInfo& entry : m_queue) deleteInvoker(entry);
    m_queue.clear();
}

void CAnimatePool::addSceneManager(ISceneManager* manager) {
    if (manager == m_pSceneManager) return;
    // Has to happen while m_pSceneManager is still the old manager, because the clock is removed
    // from the one it was added to.
    stopCounterClock();
    m_pSceneManager = manager;
}

bool CAnimatePool::LoadConfigFile(const std::string&) {
    struct Row {
        int id, first, last;
        float interval;
        int size, repeats;
    };
    static const Row rows[] = {
        {5800, 8800, 8806, 150, 128, 1},       {5801, 8807, 8815, 100, 128, 1},
        {5803, 8816, 8823, 100, 128, 1},       {5804, 8824, 8828, 200, 128, 1},
        {5805, 8829, 8842, 100, 128, 1},       {5809, 8843, 8850, 100, 128, 1},
        {5814, 8851, 8858, 100, 128, 1},       {5819, 8859, 8865, 100, 128, 1},
        {5821, 2100022, 2100023, 100, 64, 4},  {5822, 2100022, 2100023, 100, 64, 8},
        {5823, 2100022, 2100023, 100, 64, 16}, {5824, 8098, 8105, 0, 64, 1},
    };
    m_table.clear();
    for (const Row& r : rows) {
        AnimateInfo info;
        info.firstTexture = r.first;
        info.lastTexture = r.last;
        info.intervalMs = r.interval;
        info.width = r.size;
        info.height = r.size;
        info.repeats = r.repeats;
        // The row's interval of 0 is never used: an intervalParam of 0 or more takes precedence in
        // doAnimation.
        if (r.id == 5824) info.intervalParam = kTransitionIntervalParam;
        m_table[r.id] = info;
    }
    return true;
}

const CAnimatePool::AnimateInfo* CAnimatePool::findAnimation(int animId) const {
    auto it = m_table.find(animId);
    return it == m_table.end() ? nullptr : &it->second;
}

CExpFrame* CAnimatePool::getExpFrame() const { return (m_expGuard && m_expGuard->alive()) ? m_pExpFrame : nullptr; }

void CAnimatePool::showAnimation(int animId, int gold, int exp, int exp1, const std::string& text, int ms,
                                 IAnmInvoker* invoker) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!findAnimation(animId)) {
        // The caller gave up ownership with the call, so the invoker is freed on this path too.
        delete invoker;
        return;
    }
    SAnmateInfo entry;
    entry.animId = animId;
    entry.gold = gold;
    entry.exp = exp;
    entry.exp1 = exp1;
    entry.text = text;
    entry.ms = ms <= 0 ? kDefaultMs : ms;
    entry.invoker = invoker;
    m_queue.push_back(std::move(entry));
    // The playing entry is still in the queue, so a size of 1 means nothing was playing or
    // waiting. With more entries, the end of the current animation or the gap timer starts this
    // one.
    if (m_queue.size() == 1) doAnimation();
}

void CAnimatePool::TimerProc(int, int, int, void* user) {
    CAnimatePool* pool = static_cast<CAnimatePool*>(user);
    // The pointer is compared before it is used, so a timer that outlived its pool does nothing.
    if (pool != s_instance || !pool) return;
    if (!pool->m_bPlaying && !pool->m_queue.empty()) pool->doAnimation();
}

void CAnimatePool::doAnimation() {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_queue.empty() || m_bPlaying) return;
    const SAnmateInfo& head = m_queue.front();
    const AnimateInfo* info = findAnimation(head.animId);
    if (!info) return;
    // Copies, because the head is popped when the sprite animation ends while the clock may still
    // have amounts to show.
    m_gold = head.gold;
    m_exp = head.exp;
    m_exp1 = head.exp1;
    m_text = head.text;

    CUIManager* ui = CUIManager::getInstance();
    m_bPlaying = true;
    ui->setUIInputEnabled(false);
    m_bBlockedTouch = true;
    // onListenerGone clears the pointer when the view deletes the listener, so a new one is made
    // for the next animation.
    if (!m_pAnimateListener) m_pAnimateListener = new AnimateListener(this);
    const float interval = info->intervalParam >= 0 ? gameParam(info->intervalParam) : info->intervalMs;
    if (!ui->getAnimationView()) {
        // Nothing can play it, so it ends at once.
        onAnimationEnd();
        return;
    }
    // Set before the view receives the listener, so an end or a deletion reported from within the
    // call is already handled as lent.
    m_bListenerLent = true;
    ui->showAnimation(info->firstTexture, info->lastTexture, interval, info->width, info->height, info->repeats,
                      m_pAnimateListener, true);

    int amounts = 0;
    if (m_gold > 0) ++amounts;
    if (m_exp > 0) ++amounts;
    if (m_exp1 > 0) ++amounts;
    if (amounts == 0 || !m_pSceneManager || !m_pClock) return;
    // More amounts mean less time for each. With gold 50, exp 25 and exp1 0 the period is 900:
    // "+50" shows at once, "+2.5" after 900 ms, and the frame hides after 1800 ms.
    m_pClock->setPeriod(amounts == 1 ? 1200.0f : amounts == 2 ? 900.0f : 700.0f);
    m_cursor = 1;
    onCounterTick();
    // A clock still running from the previous animation is already registered, so it is only
    // restarted rather than added twice.
    if (m_bClockRunning) {
        m_pClock->reCount();
    } else {
        m_pSceneManager->addTimeCounter(m_pClock);
        m_bClockRunning = true;
    }
}

// Looks ahead without moving the cursor; next() moves it.
bool CAnimatePool::hasNext() const {
    for (int kind = m_cursor; kind <= COUNTER_EXP1; ++kind) {
        int icon = 0, value = 0;
        if (returnIconValue(kind, icon, value) && value > 0) return true;
    }
    return false;
}

// Skips amounts of 0 or less. With gold 0, exp 25 and exp1 3 it returns 2, then 3, then
// COUNTER_NONE.
int CAnimatePool::next() {
    while (m_cursor <= COUNTER_EXP1) {
        const int kind = m_cursor++;
        int icon = 0, value = 0;
        if (returnIconValue(kind, icon, value) && value > 0) return kind;
    }
    return COUNTER_NONE;
}

bool CAnimatePool::returnIconValue(int kind, int& icon, int& value) const {
    switch (kind) {
    case COUNTER_GOLD:
        icon = kGoldIcon;
        value = m_gold;
        return true;
    case COUNTER_EXP:
        icon = kExpIcon;
        value = m_exp;
        return true;
    case COUNTER_EXP1:
        icon = kExp1Icon;
        value = m_exp1;
        return true;
    default:
        return false;
    }
}

std::string CAnimatePool::counterText(int kind, int value) {
    char text[32];
    // Integer arithmetic gives the tenths: 25 becomes "+2.5" and 7 becomes "+0.7", while a gold
    // value of 25 becomes "+25".
    if (kind == COUNTER_EXP)
        std::snprintf(text, sizeof text, "+%d.%d", value / 10, value % 10);
    else
        std::snprintf(text, sizeof text, "+%d", value);
    return text;
}

void CAnimatePool::onCounterTick() {
    CExpFrame* frame = getExpFrame();
    if (hasNext()) {
        const int kind = next();
        int icon = 0, value = 0;
        returnIconValue(kind, icon, value);
        if (frame) frame->showExpFrame(icon, counterText(kind, value));
        return;
    }
    // The tick after the last amount ends the run, so that amount stays visible for one full
    // period too.
    stopCounterClock();
    if (frame) frame->setVisible(false);
}

void CAnimatePool::stopCounterClock() {
    if (m_bClockRunning && m_pSceneManager && m_pClock) m_pSceneManager->removeTimeCounter(m_pClock);
    m_bClockRunning = false;
}

void CAnimatePool::onAnimationEnd() {
    GENGINE_ASSERT_GAME_LOCK();
    m_bListenerLent = false;
    CUIManager* ui = CUIManager::peekInstance();
    if (ui && m_bBlockedTouch) ui->setUIInputEnabled(true);
    m_bBlockedTouch = false;

    int gap = kDefaultMs;
    std::string text;
    if (!m_queue.empty()) {
        // Taken out of the queue before the invoker runs, since the invoker may itself call
        // showAnimation and change the queue.
        SAnmateInfo finished = std::move(m_queue.front());
        m_queue.pop_front();
        gap = finished.ms;
        text = finished.text;
        if (finished.invoker) {
            // Deleted even when the call throws.
            std::unique_ptr<IAnmInvoker> invoker(finished.invoker);
            finished.invoker = nullptr;
            invoker->inVoker();
        }
    }
    // Cleared only after the invoker has run: an animation it queues cannot start inside this call
    // and waits for the timer below.
    m_bPlaying = false;

    if (ui) {
        if (!m_queue.empty())
            ui->setTimer(kNextTimerId, gap < kMinGapMs ? kMinGapMs : gap, &CAnimatePool::TimerProc, this, 0, 0);
        else
            ui->killTimer(kNextTimerId);
        if (!text.empty()) ui->showToastView(text, 0, false);
    }
}

void CAnimatePool::onListenerGone(AnimateListener* listener) {
    // Called from the listener's destructor, so the pointer is only compared and forgotten, never
    // deleted here.
    if (listener != m_pAnimateListener) return;
    m_pAnimateListener = nullptr;
    if (!m_bListenerLent) return;
    m_bListenerLent = false;
    // The view went down mid-animation: its end will never come.
    if (m_bPlaying && !m_queue.empty()) {
        deleteInvoker(m_queue.front());
        m_queue.pop_front();
    }
    m_bPlaying = false;
    // Only forgets the block; input is not enabled again here.
    m_bBlockedTouch = false;
}

// m_pool is null after detach, so a listener deleted by the pool's destructor does not call back.
AnimateListener::~AnimateListener() {
    if (m_pool) m_pool->onListenerGone(this);
}

void AnimateListener::onAnimationEnd() {
    if (m_pool) m_pool->onAnimationEnd();
}

void AnimatePoolListener::OnTimeElpase(float) {
    if (m_pool) m_pool->onCounterTick();
}

} // namespace GEngine
