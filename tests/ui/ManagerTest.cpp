#include <gtest/gtest.h>

#include <vector>

#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CBlinkViewBase.h"
#include "FzCore/ui/CMessageBoxBase.h"
#include "FzCore/ui/CToastViewBase.h"
#include "FzCore/ui/CUIAnimationListener.h"
#include "tests/support/UiDriver.h"
#include "tests/support/RecordingViews.h"
#include "tests/support/UiTest.h"
#include "FzCore/ui/CViewGuard.h"

using namespace GEngine;
using tillora::test::EventLog;
using tillora::test::LoggingListener;
using tillora::test::UiDriver;
using tillora::test::UiTest;

namespace {

// Minimal stand-ins that record what the manager asks of its slots; the real
// widgets are built on the same bases.
class FakeToast : public CToastViewBase {
public:
    // Hidden from the start, so a visible toast means that show() ran.
    FakeToast() {
        setKind(VIEW_KIND_TOAST);
        setFlag(VIEW_FLAG_VISIBLE, false);
    }
    void setText(const std::string& t) override { text = t; }
    void setDuration(int ms) override { duration = ms; }
    // Counts calls besides showing, because visibility alone can't tell a refused second toast
    // from one that was shown again.
    void show() override {
        ++shown;
        setVisible(true);
    }
    void hide() override { setVisible(false); }
    CNode* Copy() override { return finishCopy(new FakeToast()); }
    std::string text;
    int duration = 0;
    int shown = 0;
};

// Owns the listener it holds: both the destructor and a replacement delete it, which lets the
// tests follow ownership by counting live listeners.
class FakeBox : public CMessageBoxBase {
public:
    FakeBox() { setFlag(VIEW_FLAG_VISIBLE, false); }
    ~FakeBox() override { delete positive; }
    void setTitle(const std::string& t) override { title = t; }
    void setContent(const std::string& c) override { content = c; }
    // Setting the listener already held must not delete it, or the stored pointer would dangle. A
    // different one, null included, frees the old one first.
    void setPositiveButton(CUIMouseListener* l) override {
        if (l != positive)
            delete positive;
        positive = l;
    }
    // The listener is not passed to the copy; with a shared pointer both destructors would delete
    // it.
    CNode* Copy() override { return finishCopy(new FakeBox()); }
    std::string title, content;
    CUIMouseListener* positive = nullptr;
};

// Writes playback calls into a log supplied by the fixture, so tests can compare the order of
// calls and not just the final state. The log is borrowed, while the listener is owned.
class FakeBlink : public CBlinkViewBase {
public:
    explicit FakeBlink(std::vector<std::string>* log) : m_log(log) { setFlag(VIEW_FLAG_VISIBLE, false); }
    ~FakeBlink() override { delete listener; }
    void start() override {
        m_log->push_back("start");
        setVisible(true);
    }
    void stop() override {
        m_log->push_back("stop");
        setVisible(false);
    }
    // Id and package are joined without a separator, so the entry "pic 8098" also shows that the
    // package was empty.
    void addPicture(int id, const std::string& package) override {
        m_log->push_back("pic " + std::to_string(id) + package);
    }
    void removeAllPictures() override { m_log->push_back("clear"); }
    // Leaves no log entry, so the expected call sequences say nothing about when the listener is
    // set.
    void setAnimationListener(CUIAnimationListener* l) override {
        if (l != listener)
            delete listener;
        listener = l;
    }
    // The cast drops any fraction: 150.0f is logged as "interval 150".
    void setIntervalTime(float ms) override { m_log->push_back("interval " + std::to_string(static_cast<int>(ms))); }
    void setRepeatCount(int n) override { m_log->push_back("repeat " + std::to_string(n)); }
    CNode* Copy() override { return finishCopy(new FakeBlink(m_log)); }
    CUIAnimationListener* listener = nullptr;

private:
    std::vector<std::string>* m_log;
};

// Keeps the pointed-to counter equal to the number of live instances, so a test can see a deletion
// without touching a listener that may be gone.
class CountingAnimListener : public CUIAnimationListener {
public:
    explicit CountingAnimListener(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CountingAnimListener() override { --*m_alive; }
    void onAnimationEnd() override {}
    bool deleteAfterEnd() override { return true; }

private:
    int* m_alive;
};

class CountingMouseListener : public CUIMouseListener {
public:
    explicit CountingMouseListener(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CountingMouseListener() override { --*m_alive; }

private:
    int* m_alive;
};

// Lists the root's children in tree order, with the top-most layer last. A child that is not a
// CView appears as a null entry, so it makes a comparison fail instead of being dropped silently.
std::vector<CView*> rootOrder(CUIManager* ui) {
    std::vector<CView*> out;
    CView* root = ui->getRootView();
    for (CNode* c = root->FindFirstChild(); c; c = root->FindNextChild(c))
        out.push_back(dynamic_cast<CView*>(c));
    return out;
}

} // namespace

// The view pointers stay null until a test calls installCommonViews(). After that the manager may
// delete a view when its slot is replaced, so a pointer kept here can go stale.
class Manager : public UiTest {
protected:
    // Installs the common views the way the client does: animation view, then the
    // waiting view, the toast and the message box.
    void installCommonViews() {
        // The order of these calls is not the order of the layers: the box is added last, yet it
        // starts right above the content layer.
        anim = new FakeBlink(&animLog);
        ui->addAnimationView(anim);
        waiting = new CFrame();
        waiting->setModal(true);
        waiting->setVisible(false);
        waitingBlink = new FakeBlink(&waitLog);
        // Only the waiting view is handed to the manager, so showWaitingView() has to reach this
        // blink through its parent.
        waiting->addChild(waitingBlink, 0, 0, true);
        ui->addWaitingView(waiting);
        toast = new FakeToast();
        ui->addToastView(toast);
        box = new FakeBox();
        ui->addMessageBox(box);
    }
    // Separate logs keep the waiting blink's calls out of the sequence expected of the animation
    // view.
    std::vector<std::string> animLog, waitLog;
    FakeBlink* anim = nullptr;
    CFrame* waiting = nullptr;
    FakeBlink* waitingBlink = nullptr;
    FakeToast* toast = nullptr;
    FakeBox* box = nullptr;
};

TEST_F(Manager, LayersKeepTheirOrder) {
    installCommonViews();
    EXPECT_EQ((std::vector<CView*>{content(), box, anim, waiting, toast}), rootOrder(ui));
    EXPECT_TRUE(anim->isModal());
    EXPECT_TRUE(anim->isTouchable());
    // A shown box becomes modal and moves right after the waiting view, under the toast.
    ui->showMessageBox("title", "text", "", nullptr);
    EXPECT_EQ((std::vector<CView*>{content(), anim, waiting, box, toast}), rootOrder(ui));
    // Hiding changes visibility only. The box stays modal, so isModal() does not tell whether a
    // box is on the screen.
    ui->hideMessageBox();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    // Screens go into the content layer, under every fixed layer.
    CView* screen = new CView();
    ui->addContentView(screen);
    EXPECT_EQ(content(), screen->getParent());
    // A null screen has to be tolerated; returning from the call is the whole check.
    ui->addContentView(nullptr);
}

TEST_F(Manager, AnimationViewIsCentredOnTheRoot) {
    installCommonViews();
    ui->showAnimation(8098, 8100, 150.0f, 64, 40, 2, nullptr, true);
    UiDriver().settle();
    // Rect takes x1, x2, y1, y2. A 64 x 40 view centred on (240, 160) spans 240 - 32 = 208 to 272
    // and 160 - 20 = 140 to 180.
    EXPECT_EQ(Rect(208, 272, 140, 180), anim->getAbsoluteRect());
    // The picture range includes both ends, so 8098 to 8100 gives three pictures. Stop and clear
    // come first so that pictures of an earlier animation don't mix with the new ones, and start
    // comes after the interval and repeat count are set.
    EXPECT_EQ((std::vector<std::string>{"stop", "clear", "pic 8098", "pic 8099", "pic 8100", "interval 150",
                                        "repeat 2", "start"}),
              animLog);
    EXPECT_TRUE(anim->isVisible());
}

TEST_F(Manager, MakesItsOwnAnimationView) {
    CBlinkView* anim = dynamic_cast<CBlinkView*>(ui->getAnimationView());
    ASSERT_NE(nullptr, anim);
    EXPECT_EQ((std::vector<CView*>{content(), anim}), rootOrder(ui));
    EXPECT_FALSE(anim->isVisible());
    EXPECT_TRUE(anim->isModal());
    EXPECT_TRUE(anim->isTouchable());
    int alive = 0;
    CUIAnimationListener* listener = new CountingAnimListener(&alive);
    ui->showAnimation(8098, 8105, 120.0f, 64, 64, 2, listener, true);
    EXPECT_EQ(listener, anim->getAnimationListener());
    EXPECT_EQ(2, anim->getRepeatCount());
    EXPECT_FLOAT_EQ(120.0f, anim->getIntervalTime());
    EXPECT_TRUE(anim->isVisible());
    EXPECT_EQ(1, alive);
}

TEST_F(Manager, ServicesWithoutTheirViewDoNothingAndFreeWhatTheyWereGiven) {
    // Null empties the slot that otherwise holds the manager's own animation view.
    ui->addAnimationView(nullptr);
    EXPECT_EQ(nullptr, ui->getAnimationView());
    int alive = 0;
    ui->showMessageBox("t", "c", "", new CountingMouseListener(&alive));
    ui->showAnimation(1, 2, 100.0f, 10, 10, 1, new CountingAnimListener(&alive), false);
    // The manager takes over a listener even when no view can receive it. Each call frees its own,
    // otherwise the caller would leak it.
    EXPECT_EQ(0, alive);
    // These calls have no expectation of their own: they only have to return while their slots are
    // empty.
    ui->showToastView("hello", 100, false);
    ui->showWaitingView(true);
    ui->hideMessageBox();
}

TEST_F(Manager, ToastShowsWithItsDurationAndModality) {
    installCommonViews();
    // A duration of 0 reaches the toast as 2500, while 700 further down is passed on unchanged.
    ui->showToastView("hello", 0, true);
    EXPECT_EQ("hello", toast->text);
    EXPECT_EQ(2500, toast->duration);
    EXPECT_TRUE(toast->isModal());
    EXPECT_EQ(1, toast->shown);
    // Empty text is refused before show(), so the count stays at 1.
    ui->showToastView("", 3000, false);
    EXPECT_EQ(1, toast->shown);
    ui->showToastView("again", 700, false);
    EXPECT_EQ(700, toast->duration);
    EXPECT_FALSE(toast->isModal());
    EXPECT_EQ(toast, rootOrder(ui).back()); // still the top-most layer
}

TEST_F(Manager, MessageBoxTakesTextsAndOwnsItsListener) {
    installCommonViews();
    int alive = 0;
    ui->showMessageBox("title", "content", "ignored", new CountingMouseListener(&alive), 3);
    EXPECT_EQ("title", box->title);
    EXPECT_EQ("content", box->content);
    EXPECT_EQ(1, alive);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isLayoutPending());
    // The count goes 1, 2, 1: the new listener is created first, then FakeBox deletes the old one
    // when it is replaced.
    ui->showMessageBox("t2", "c2", "", new CountingMouseListener(&alive));
    EXPECT_EQ(1, alive);
}

TEST_F(Manager, WaitingViewStartsAndStopsItsBlink) {
    installCommonViews();
    // Drops whatever installation may have logged, so that only the calls made by
    // showWaitingView() are compared.
    waitLog.clear();
    ui->showWaitingView(true);
    EXPECT_TRUE(waiting->isVisible());
    ui->showWaitingView(false);
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ((std::vector<std::string>{"start", "stop"}), waitLog);
}

TEST_F(Manager, ReplacingSlots) {
    installCommonViews();
    // The waiting view is only detached; toast and box are deleted.
    CFrame* otherWaiting = new CFrame();
    ui->addWaitingView(otherWaiting);
    EXPECT_EQ(nullptr, waiting->getParent());
    EXPECT_EQ(otherWaiting, ui->getWaitingView());
    // Once detached, the old waiting view has no owner left, so the test deletes it.
    delete waiting;
    // The guard can be asked whether the view still exists, whereas the raw pointer dangles after
    // the replacement.
    CViewGuard oldToast(toast);
    ui->addToastView(new FakeToast());
    EXPECT_FALSE(oldToast.alive());
    // Deleting the old toast without comparing pointers would destroy the very view being
    // installed.
    ui->addToastView(ui->getToastView()); // the same one again: kept
    EXPECT_NE(nullptr, ui->getToastView()->getParent());
}

namespace {
struct TimerHits {
    std::vector<int> elapsed;
};
// Dereferences the user pointer on every firing, so a timer registered with null must not get as
// far as firing.
void onTimer(int, int elapsed, int, void* user) {
    static_cast<TimerHits*>(user)->elapsed.push_back(elapsed);
}
// Needs a timer limited to one firing, since a second would delete the same view again.
void destroyView(int, int, int, void* user) {
    delete static_cast<CView*>(user);
}
} // namespace

TEST_F(Manager, TimersRunInTheUiPass) {
    TimerHits hits;
    EXPECT_EQ(9001, ui->setTimer(0, 100, onTimer, &hits, 3, 0));
    // At 50 ms a frame the 100 ms timer fires on every second frame. Ten frames would allow five
    // firings, but the limit of 3 ends it at 300.
    UiDriver driver(50.0f);
    driver.frames(10);
    EXPECT_EQ((std::vector<int>{100, 200, 300}), hits.elapsed);
    EXPECT_FALSE(ui->isTimerValid(9001));
    EXPECT_EQ(1001, ui->setTimer(1001, 30, onTimer, &hits, 0, 0));
    EXPECT_TRUE(ui->processTimer(1001, CQvTimer::TIMER_PAUSE));
    ui->killTimer(1001);
    EXPECT_FALSE(ui->isTimerValid(1001));
}

TEST_F(Manager, TimerCallbackMayDestroyAViewWhoseListenerIsRunning) {
    EventLog log;
    CView* v = new CView();
    v->addMouseListener(new LoggingListener(&log, "v"));
    ui->addContentView(v);
    ui->setTimer(5, 10, destroyView, v, 1, 0);
    // One 16 ms frame passes the 10 ms interval, so the callback deletes the view during this
    // frame. The deletion must also unlink it from the content layer, which ends up empty.
    UiDriver(16.0f).frame();
    EXPECT_EQ(nullptr, content()->FindFirstChild());
}

TEST(Device, CanBeMadeAgainFromScratch) {
    const int size[2] = {480, 320};
    // Repeating the cycle exposes global state that outlives release(): a leftover would disturb
    // the next round.
    for (int round = 0; round < 3; ++round) {
        CDevice* device = createDevice(5, size, 16, true, false, true);
        ASSERT_NE(nullptr, device);
        EXPECT_EQ(CUIManager::peekInstance(), device->getUIManager());
        EXPECT_EQ(CUIEventManager::peekInstance(), device->getUIEventManager());
        EXPECT_NE(nullptr, device->getSceneManager());
        EXPECT_NE(nullptr, device->getVideoDriver());
        EXPECT_EQ(device->getVideoDriver(), device->getUIManager()->getVedioDriver());
        // The test holds the only reference, so the single release() below destroys the device and
        // clears the global pointers.
        EXPECT_EQ(1, device->getRefCount());
        EXPECT_TRUE(CView::m_bNeverLayout);
        // Timers start over with a new device.
        EXPECT_EQ(9001, device->getUIManager()->setTimer(0, 10, onTimer, nullptr, 0, 0));
        // Puts a layout request, a view and a mouse press into the device, so that its release is
        // also exercised with work in progress.
        device->getUIEventManager()->addSceneManager(device->getSceneManager());
        device->getUIManager()->requestLayout(480, 320);
        device->getUIManager()->addContentView(new CView());
        device->getUIEventManager()->importMouseDown(10, 10);
        device->release();
        EXPECT_EQ(nullptr, CUIManager::peekInstance());
        EXPECT_EQ(nullptr, CUIEventManager::peekInstance());
        EXPECT_EQ(nullptr, CUIManager::m_pTimer);
    }
}

TEST(Device, CreationParametersKeepTheirDefaults) {
    const int size[2] = {800, 600};
    CDevice* device = createDevice(3, size, 32, false, true, true);
    const DeviceCreationParameters& p = device->getCreationParameters();
    EXPECT_EQ(7, p.deviceKind);
    EXPECT_EQ(3, p.driverKind);
    EXPECT_EQ(800, p.width);
    EXPECT_EQ(600, p.height);
    EXPECT_EQ(32, p.bits);
    EXPECT_EQ(16, p.depthBits);
    // Only three bools are passed to createDevice, yet all seven flags are compared, so the table
    // pins the defaults as well.
    const bool expected[7] = {false, true, true, false, true, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(expected[i], p.flags[i]) << i;
    device->release();
}
