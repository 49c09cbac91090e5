/*
 * Plays CAnimatePool's animations on a real GL driver, stepped in 16 ms frames so that times can
 * be checked as frame counts. A test hands requests to showAnimation, the pool drives the shared
 * animation view, the toast and the counter frame, and UiDriver ticks UI and scene until the
 * awaited state appears. The test doubles write down toasts, clicks and the order in which
 * invokers run and are deleted. The pool is a singleton that works on the UI and the scene, so it
 * has to be destroyed before either of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/Animate/CExpFrame.h"
#include "FzClient/Animate/IAnmInvoker.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CToastViewBase.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CView.h"
#include "FzCore/video/COpenglDriver.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"
#include "tests/support/UiTestEnv.h"

using GEngine::CAnimatePool;
using namespace tillora::test;

namespace {

// Records what it was told; shown while show() was the last call.
class RecordingToast : public GEngine::CToastViewBase {
public:
    RecordingToast() { setVisible(false); }
    // Texts are appended, not overwritten, so a test can check the number and order of toasts, and
    // an empty vector proves that none came.
    void setText(const std::string& t) override { texts.push_back(t); }
    void setDuration(int) override {}
    void show() override { setVisible(true); }
    void hide() override { setVisible(false); }
    std::vector<std::string> texts;
};

struct CountingClicks : GEngine::CUIMouseListener {
    // The count lives in the fixture, so a test reads it without reaching the listener, which is
    // handed to the button.
    explicit CountingClicks(int* n) : n(n) {}
    void mouseClicked(const GEngine::CUIMouseEvent&) override { ++*n; }
    int* n;
};

// Tells when it was run and when it went.
struct LoggingInvoker : GEngine::IAnmInvoker {
    LoggingInvoker(std::vector<std::string>* log, std::string name, std::function<void()> then = nullptr)
        : log(log), name(std::move(name)), then(std::move(then)) {}
    // The log entry makes ownership visible: "a:deleted" without "a:run" before it means that the
    // pool dropped the invoker without running it.
    ~LoggingInvoker() override { log->push_back(name + ":deleted"); }
    void inVoker() override {
        // Logged before the callback, so that whatever the callback itself causes to be logged
        // comes after this entry.
        log->push_back(name + ":run");
        if (then) then();
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> then;
};

constexpr int kButton = 77;

// How long n pictures of an interval show in frames of 16 ms: each waits whole
// frames until its interval is full.
int playMs(int n, float interval) { return n * static_cast<int>(std::ceil(interval / 16.0f)) * 16; }

// The UI singletons with the real driver and the pictures of the animations the
// suite plays (those of 5805 are left out), a scene manager whose time counters run
// the counter clock, and the pool, frame by frame at 16 ms as the client runs them.
class AnimatePoolGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before the GL state is used.
        if (HasFatalFailure()) return;
        ui = makeUiSingletons();
        std::map<int, uint32_t> pictures;
        auto range = [&](int first, int last, uint32_t colour) {
            for (int id = first; id <= last; ++id) pictures[id] = colour;
        };
        // Both ends are included: 8800 to 8806 are the seven pictures of animation 5800.
        range(8800, 8806, 0xFF0000FF);
        range(8807, 8815, 0x00FF00FF);
        range(8824, 8828, 0x0000FFFF);
        range(8098, 8105, 0xFFFF00FF);
        range(2100011, 2100013, 0xFFFFFFFF);
        pictures[9001] = 0x808080FF;
        std::string error;
        // A failure here leaves scene and pool null. GoogleTest still runs TearDown, which is why
        // the scene is checked there.
        ASSERT_TRUE(installPictureDriver(ui, driver, dir, "anim", pictures, {}, &error)) << error;
        toast = new RecordingToast();
        ui->addToastView(toast);
        scene = new GEngine::CSceneManager(driver);
        pool = CAnimatePool::getInstance();
        ASSERT_TRUE(pool->LoadConfigFile(""));
        // The pool and the frame driver get the same scene, because the counter clock advances
        // with the scene's time counters.
        pool->addSceneManager(scene);
        frames.setScene(scene);

        button = placeView(new GEngine::CView(), 64, 64, 10, 10, ui->getContentView());
        button->setId(kButton);
        button->addMouseListener(new CountingClicks(&clicks));
        frames.frame();
    }
    // The order matters: destroying the pool still reaches into the UI (input lock, animation
    // view, timer) and takes its clock from the scene, so both must be alive. The driver goes
    // last, after the scene and the views that draw with it.
    void TearDown() override {
        CAnimatePool::destroyInstance();
        if (scene) scene->release();
        dropUiSingletons();
        releasePictureDriver(driver);
        GlTest::TearDown();
    }

    // The cast gives null for a missing view or one of another type; the tests dereference the
    // result unchecked, so they may call this only while the UI stands.
    GEngine::CBlinkView* animation() const { return dynamic_cast<GEngine::CBlinkView*>(ui->getAnimationView()); }
    // Frames until pred holds; the frames run, or -1 when max ran out.
    template <class Pred>
    int framesUntil(Pred pred, int max = 1000) {
        // The condition is tested before each frame, so 0 means that it held already and no frame
        // was run.
        for (int i = 0; i < max; ++i) {
            if (pred()) return i;
            frames.frame();
        }
        // One more test after the last frame, so a condition first met by frame max still counts
        // as met.
        return pred() ? max : -1;
    }
    std::string counterText() const {
        GEngine::CExpFrame* f = pool->getExpFrame();
        return f ? f->getCaption()->getCaption() : std::string();
    }
    // A missing frame counts as not shown; that is the state after the views are removed.
    bool counterShown() const { return pool->getExpFrame() && pool->getExpFrame()->isVisible(); }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    GEngine::CAutoLock frameLock{&GEngine::CDataPool::s_critSec};
    GEngine::CUIManager* ui = nullptr;
    GEngine::COpenglDriver* driver = nullptr;
    GEngine::CSceneManager* scene = nullptr;
    RecordingToast* toast = nullptr;
    // Not owned: it points at the singleton and has to be fetched again after destroyInstance.
    CAnimatePool* pool = nullptr;
    GEngine::CView* button = nullptr;
    int clicks = 0;
    std::vector<std::string> log;
    TempDir dir;
    // The frame length on which playMs and the fixed counts of 75 and 57 frames rest; they change
    // together.
    UiDriver frames{16.0f, true};
};

TEST_F(AnimatePoolGlTest, TableHoldsTheGameAnimations) {
    struct Row {
        int id, first, last;
        float interval;
        int size, repeats;
    };
    // Columns: id, first and last texture, interval in ms, one side length checked against both
    // width and height, repeats. The last three rows share two pictures and differ only in their
    // repeats.
    const Row rows[] = {
        {5800, 8800, 8806, 150, 128, 1},       {5801, 8807, 8815, 100, 128, 1},
        {5803, 8816, 8823, 100, 128, 1},       {5804, 8824, 8828, 200, 128, 1},
        {5805, 8829, 8842, 100, 128, 1},       {5809, 8843, 8850, 100, 128, 1},
        {5814, 8851, 8858, 100, 128, 1},       {5819, 8859, 8865, 100, 128, 1},
        {5821, 2100022, 2100023, 100, 64, 4},  {5822, 2100022, 2100023, 100, 64, 8},
        {5823, 2100022, 2100023, 100, 64, 16},
    };
    for (const Row& r : rows) {
        const CAnimatePool::AnimateInfo* info = pool->findAnimation(r.id);
        ASSERT_NE(info, nullptr) << r.id;
        EXPECT_EQ(info->firstTexture, r.first) << r.id;
        EXPECT_EQ(info->lastTexture, r.last) << r.id;
        EXPECT_EQ(info->intervalMs, r.interval) << r.id;
        EXPECT_EQ(info->width, r.size) << r.id;
        EXPECT_EQ(info->height, r.size) << r.id;
        EXPECT_EQ(info->repeats, r.repeats) << r.id;
    }
    ASSERT_NE(pool->findAnimation(5824), nullptr);
    // This one names a game parameter for its interval, which is looked up when it plays.
    // Parameter 20 is the one the transition test sets.
    EXPECT_EQ(pool->findAnimation(5824)->intervalParam, 20);
    EXPECT_EQ(pool->findAnimation(5802), nullptr);
}

TEST_F(AnimatePoolGlTest, UnknownAnimationQueuesNothingAndItsInvokerGoes) {
    // The pool takes the invoker over even when it refuses the request, so the caller must not
    // delete it. The amounts are positive so that a hidden counter shows that they were refused as
    // well.
    pool->showAnimation(5802, 10, 10, 10, "text", 3000, new LoggingInvoker(&log, "a"));
    EXPECT_EQ(pool->getQueueSize(), 0u);
    EXPECT_FALSE(pool->isPlaying());
    EXPECT_EQ(log, std::vector<std::string>{"a:deleted"}) << "deleted unrun";
    EXPECT_TRUE(ui->isUIInputEnabled());
    EXPECT_FALSE(animation()->isVisible());
    EXPECT_FALSE(counterShown());
}

TEST_F(AnimatePoolGlTest, AnimationPlaysItsPicturesWhileTouchesAreBlocked) {
    // The first tap proves that the button works; without it an unchanged count later would prove
    // nothing.
    frames.tap(kButton);
    ASSERT_EQ(clicks, 1);
    pool->showAnimation(5800, 0, 0, 0, "", 0, nullptr);
    ASSERT_EQ(pool->getQueueSize(), 1u);
    // ms is the pause before the next entry of the queue, not the playing time, which follows from
    // the pictures.
    EXPECT_EQ(pool->getQueueHead()->ms, 3000) << "0 ms is stored as 3000";
    EXPECT_TRUE(pool->isPlaying());
    EXPECT_FALSE(ui->isUIInputEnabled());
    EXPECT_TRUE(animation()->isVisible());
    EXPECT_EQ(animation()->getPictureCount(), 7u);
    EXPECT_EQ(animation()->getIntervalTime(), 150.0f);
    EXPECT_EQ(animation()->getRepeatCount(), 1);
    EXPECT_EQ(animation()->getWidth(), 128);

    frames.tap(kButton);
    EXPECT_EQ(clicks, 1) << "a tap while it plays does nothing";
    // Seven pictures of 150 ms; the tap took two frames of it.
    const int played = framesUntil([&] { return !pool->isPlaying(); });
    // 150 ms need ten whole frames (9.375 rounded up), so seven pictures take 70 frames or 1120
    // ms, not 1050. The 32 ms are the two frames spent by the tap.
    EXPECT_NEAR(played * 16 + 32, playMs(7, 150), 16);
    EXPECT_TRUE(ui->isUIInputEnabled());
    EXPECT_FALSE(animation()->isVisible());
    // The entry leaves the queue when its pictures end; its 3000 ms hold back only a successor
    // that is already queued.
    EXPECT_EQ(pool->getQueueSize(), 0u);
    frames.tap(kButton);
    EXPECT_EQ(clicks, 2) << "taps work again after it";
    EXPECT_TRUE(toast->texts.empty()) << "no text, no toast";
}

TEST_F(AnimatePoolGlTest, QueuedAnimationsPlayInOrderEachAfterTheLastOnesDuration) {
    pool->showAnimation(5800, 0, 0, 0, "first", 500, new LoggingInvoker(&log, "first"));
    pool->showAnimation(5801, 0, 0, 0, "second", 10, new LoggingInvoker(&log, "second"));
    pool->showAnimation(5804, 0, 0, 0, "", 3000, new LoggingInvoker(&log, "third"));
    EXPECT_EQ(pool->getQueueSize(), 3u);
    EXPECT_EQ(pool->getQueueHead()->animId, 5800) << "only the first starts";

    std::vector<std::pair<int, int>> starts;  // animation id, frame
    std::vector<std::pair<std::string, int>> ends;
    int lastHead = 5800;
    bool wasPlaying = true;
    starts.emplace_back(5800, 0);
    // The frame limit keeps a stuck queue from hanging the test; the three animations and their
    // pauses need well under 300 frames.
    for (int frame = 1; frame < 800 && pool->getQueueSize() > 0; ++frame) {
        const size_t logged = log.size();
        frames.frame();
        // An end adds two entries in one frame, run and deleted. Only the first is taken, so each
        // end is recorded once.
        if (log.size() > logged) ends.emplace_back(log[logged], frame);
        // The change of head is tested too, so a successor that starts in the very frame in which
        // its predecessor ends is not missed.
        if (pool->isPlaying() && (!wasPlaying || pool->getQueueHead()->animId != lastHead)) {
            starts.emplace_back(pool->getQueueHead()->animId, frame);
            lastHead = pool->getQueueHead()->animId;
        }
        wasPlaying = pool->isPlaying();
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].first, 5801);
    EXPECT_EQ(starts[2].first, 5804);
    EXPECT_EQ(log, (std::vector<std::string>{"first:run", "first:deleted", "second:run", "second:deleted",
                                             "third:run", "third:deleted"}));
    ASSERT_EQ(ends.size(), 3u);
    // Each starts its predecessor's duration after the predecessor's end; 10 ms is
    // raised to 50.
    EXPECT_NEAR((starts[1].second - ends[0].second) * 16, 500, 16);
    // The pauses belong to the finished animation: 500 ms after the first, and after the second
    // its 10 ms raised to 50, about four frames.
    EXPECT_NEAR((starts[2].second - ends[1].second) * 16, 50, 16);
    // 9 pictures of 100 ms, then 5 of 200 ms.
    EXPECT_NEAR((ends[1].second - starts[1].second) * 16, playMs(9, 100), 16);
    EXPECT_NEAR((ends[2].second - starts[2].second) * 16, playMs(5, 200), 16);
    EXPECT_EQ(toast->texts, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ui->isTimerValid(CAnimatePool::kNextTimerId)) << "no timer once the queue is empty";
}

TEST_F(AnimatePoolGlTest, OneCounterShowsAloneForItsPeriod) {
    pool->showAnimation(5801, 0, 15, 0, "", 3000, nullptr);
    EXPECT_TRUE(counterShown());
    // The second amount is given in tenths, 15 showing as 1.5. The first and third are whole: 20
    // shows as +20 and 7 as +7.
    EXPECT_EQ(counterText(), "+1.5");
    EXPECT_EQ(pool->getExpFrame()->getIconTexture(), CAnimatePool::kExpIcon);
    // The period depends on how many counters are to be shown: 1200 ms for one, 900 for two, 700
    // for three.
    EXPECT_EQ(pool->getCounterClock()->getPeriod(), 1200.0f);
    // 1200 ms: the clock fires in the 75th frame of 16 ms and finds no counter left.
    const int shown = framesUntil([&] { return !counterShown(); });
    EXPECT_EQ(shown, 75);
    EXPECT_FALSE(pool->isCounterClockRunning());
}

TEST_F(AnimatePoolGlTest, CountersShowOneAfterAnother) {
    pool->showAnimation(5801, 20, 15, 0, "", 3000, nullptr);
    EXPECT_EQ(counterText(), "+20");
    EXPECT_EQ(pool->getExpFrame()->getIconTexture(), CAnimatePool::kGoldIcon);
    EXPECT_EQ(pool->getCounterClock()->getPeriod(), 900.0f);
    // 900 / 16 is 56.25, so the clock fires in the 57th frame.
    EXPECT_EQ(framesUntil([&] { return counterText() != "+20"; }), 57) << "900 ms";
    EXPECT_EQ(counterText(), "+1.5");
    EXPECT_EQ(pool->getExpFrame()->getIconTexture(), CAnimatePool::kExpIcon);
    // Again 57 frames: the 12 ms by which the first period overran (57 * 16 = 912) are not carried
    // into the second, which would otherwise end after 56.
    EXPECT_EQ(framesUntil([&] { return !counterShown(); }), 57);

    // The two counters took 114 frames, longer than the 63 of the pictures, so the pool is idle
    // again and this request starts at once instead of being queued.
    pool->showAnimation(5801, 3, 25, 7, "", 3000, nullptr);
    frames.frames(2);
    EXPECT_EQ(pool->getCounterClock()->getPeriod(), 700.0f);
    std::vector<std::string> seen{counterText()};
    // The limit of ten ends the loop should the counters go round in a circle instead of stopping.
    while (counterShown() && seen.size() < 10) {
        frames.frame();
        // Visibility is asked again because the frame just run may have hidden the counter.
        if (counterShown() && counterText() != seen.back()) seen.push_back(counterText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"+3", "+2.5", "+7"}));
}

TEST_F(AnimatePoolGlTest, AmountsOfZeroOrLessAreSkipped) {
    pool->showAnimation(5801, -1, 0, 4, "", 3000, nullptr);
    EXPECT_EQ(counterText(), "+4");
    EXPECT_EQ(pool->getExpFrame()->getIconTexture(), CAnimatePool::kExp1Icon);
    // The period of a single counter: skipped amounts do not count towards the number that sets
    // it.
    EXPECT_EQ(pool->getCounterClock()->getPeriod(), 1200.0f);
    framesUntil([&] { return !counterShown(); });
    EXPECT_FALSE(pool->isCounterClockRunning());
    // If the first animation were still playing, the next request would only be queued and the
    // checks below would pass without testing anything.
    framesUntil([&] { return !pool->isPlaying(); });
    pool->showAnimation(5801, -1, 0, 0, "", 3000, nullptr);
    EXPECT_FALSE(pool->isCounterClockRunning());
    EXPECT_FALSE(counterShown());
}

TEST_F(AnimatePoolGlTest, CounterSitsCentredAQuarterDown) {
    pool->showAnimation(5801, 5, 0, 0, "", 3000, nullptr);
    frames.frame();
    GEngine::CExpFrame* f = pool->getExpFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getParentView(), ui->getContentView());
    EXPECT_EQ(f->getX(), (480 - 128) / 2);
    // On a screen of 480 by 320 that is x 176 and y 48; with its height of 32 the frame's lower
    // edge lies on the quarter line at 80.
    EXPECT_EQ(f->getY(), 320 / 4 - 32);
    EXPECT_EQ(f->getWidth(), 128);
    EXPECT_EQ(f->getHeight(), 32);
    EXPECT_TRUE(f->isModal());
}

TEST_F(AnimatePoolGlTest, InvokerMayQueueTheNextAnimation) {
    // The callback calls into the pool while the pool is still finishing "a", so the queue has to
    // bear an addition at that moment.
    pool->showAnimation(5804, 0, 0, 0, "", 100, new LoggingInvoker(&log, "a", [this] {
                            pool->showAnimation(5800, 0, 0, 0, "", 3000, new LoggingInvoker(&log, "b"));
                        }));
    framesUntil([&] { return log.size() >= 2; });
    EXPECT_EQ(log, (std::vector<std::string>{"a:run", "a:deleted"}));
    EXPECT_EQ(pool->getQueueSize(), 1u);
    EXPECT_FALSE(pool->isPlaying()) << "it waits the finished one's duration";
    // The pause of 100 ms is a little over six frames; five as the lower bound leaves room for the
    // frames around the end.
    EXPECT_GE(framesUntil([&] { return pool->isPlaying(); }), 5);
    framesUntil([&] { return pool->getQueueSize() == 0; });
    EXPECT_EQ(log.back(), "b:deleted");
}

TEST_F(AnimatePoolGlTest, QueuedInvokersGoWithThePoolAndTouchesComeBack) {
    pool->showAnimation(5800, 0, 0, 0, "", 3000, new LoggingInvoker(&log, "a"));
    pool->showAnimation(5801, 0, 0, 0, "", 3000, new LoggingInvoker(&log, "b"));
    // Now "a" is in the middle of playing and "b" is waiting, so the destruction below meets an
    // entry in each state.
    frames.frames(3);
    ASSERT_FALSE(ui->isUIInputEnabled());
    CAnimatePool::destroyInstance();
    EXPECT_EQ(log, (std::vector<std::string>{"a:deleted", "b:deleted"})) << "deleted, never run";
    EXPECT_TRUE(ui->isUIInputEnabled());
    EXPECT_FALSE(animation()->isVisible());
    EXPECT_FALSE(ui->isTimerValid(CAnimatePool::kNextTimerId));
    frames.frames(3);  // the scene ticks without the freed clock

    // A new pool plays again on the same animation view.
    pool = CAnimatePool::getInstance();
    pool->LoadConfigFile("");
    pool->addSceneManager(scene);
    pool->showAnimation(5804, 5, 0, 0, "", 3000, new LoggingInvoker(&log, "c"));
    EXPECT_TRUE(animation()->isVisible());
    framesUntil([&] { return !pool->isPlaying(); });
    EXPECT_EQ(log.back(), "c:deleted");
}

TEST_F(AnimatePoolGlTest, MissingPicturesStillEndTheAnimation) {
    pool->showAnimation(5805, 0, 0, 0, "done", 3000, new LoggingInvoker(&log, "a"));
    EXPECT_FALSE(ui->isUIInputEnabled());
    // Its table entry spans 14 pictures of 100 ms, yet two frames are enough here: with no picture
    // to show the animation ends at once, by the usual way of invoker and toast.
    frames.frames(2);
    EXPECT_FALSE(pool->isPlaying());
    EXPECT_TRUE(ui->isUIInputEnabled()) << "touches are not blocked for ever";
    EXPECT_EQ(log, (std::vector<std::string>{"a:run", "a:deleted"}));
    EXPECT_EQ(toast->texts, std::vector<std::string>{"done"});
}

TEST_F(AnimatePoolGlTest, TransitionTakesItsIntervalFromTheGameParameterWhenItPlays) {
    pool->showAnimation(5824, 0, 0, 0, "", 3000, nullptr);
    EXPECT_EQ(animation()->getIntervalTime(), 30.0f) << "the default without a data pool";
    EXPECT_EQ(animation()->getWidth(), 64);
    // Waits for the end so that the second request plays at once and reads the parameter, instead
    // of waiting in the queue.
    framesUntil([&] { return !pool->isPlaying(); });

    // Created only now, because the first half needs to run without a data pool to get the default
    // of 30 ms.
    DataPoolEnv env(false);
    GEngine::CDataPool::getInsance()->setParam(20, 45);
    pool->showAnimation(5824, 0, 0, 0, "", 3000, nullptr);
    EXPECT_EQ(animation()->getIntervalTime(), 45.0f);
}

TEST_F(AnimatePoolGlTest, UiTakenDownMidAnimationDropsTheEntry) {
    pool->showAnimation(5800, 5, 0, 0, "", 3000, new LoggingInvoker(&log, "a"));
    frames.frames(2);
    // Kept for comparison: taking the views down must empty the pool but leave the same instance
    // in place.
    CAnimatePool* kept = pool;
    GEngine::CUIManager::getInstance()->removeAllViews();
    EXPECT_EQ(CAnimatePool::peekInstance(), kept);
    EXPECT_FALSE(pool->isPlaying());
    EXPECT_EQ(pool->getQueueSize(), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"a:deleted"});
    EXPECT_EQ(pool->getExpFrame(), nullptr);
    // 80 frames are 1280 ms, more than the 1200 ms of a single counter, so the clock is given time
    // to fire after its view has gone.
    frames.frames(80);  // the counter clock finds no counter view
}

} // namespace
