// The newcomer guide on headless Mesa against the local server: a panel of
// targets in the content layer, the guide script and the server's run list,
// scene clocks driven by 25 ms frames; the overlay's placement, timing and taps,
// the finish confirmation, and the phase dialog from phase texts to the end.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CArrow.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/guide/CGuideDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "tests/support/FrameWait.h"
#include "tests/support/MainScreenEnv.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/UiTestEnv.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/ResultCodes.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Length of one frame. The guide's clock ticks every 50 ms, so two frames make one of its ticks;
// the phase dialog's half second takes 20 frames.
constexpr float kDt = 25.0f;
// The script's view paths start with this id and go on with a button id, so 9100 and 1 lead to the
// low button. Changing an id here means changing the script too.
constexpr int kPanel = 9100;
enum { BTN_LOW = 1, BTN_MID = 2, BTN_EDGE = 3 };
constexpr int kHighlighted = 2100018;

// The guide script: phase 1 points at the low button (with a toast), then at the
// centred one, then a full-screen tip; phase 2 points at the edge button; step 6
// has a type the guide cannot show.
const char* const kScript = R"(<Guide>
<Task><TaskID>1</TaskID>
 <Step><StepID>1</StepID><StepType>0</StepType><TipText>60001</TipText><ToastText>60011</ToastText>
  <View><ViewID>9100</ViewID><ViewID>1</ViewID></View></Step>
 <Step><StepID>2</StepID><StepType>0</StepType><TipText>60002</TipText><ToastText>0</ToastText>
  <View><ViewID>9100</ViewID><ViewID>2</ViewID></View></Step>
 <Step><StepID>3</StepID><StepType>1</StepType><TipText>60003</TipText><ToastText>0</ToastText></Step>
</Task>
<Task><TaskID>2</TaskID>
 <Step><StepID>4</StepID><StepType>0</StepType><TipText>60004</TipText><ToastText>0</ToastText>
  <View><ViewID>9100</ViewID><ViewID>3</ViewID></View></Step>
 <Step><StepID>5</StepID><StepType>0</StepType><TipText>60005</TipText><ToastText>0</ToastText>
  <View><ViewID>9100</ViewID><ViewID>2</ViewID></View></Step>
 <Step><StepID>6</StepID><StepType>7</StepType><TipText>60006</TipText><ToastText>0</ToastText></Step>
</Task>
</Guide>)";

// Counts clicks into an int owned by the test or fixture. The int must outlive the last click on
// the button the listener is attached to.
class CountingListener : public CUIMouseListener {
public:
    explicit CountingListener(int* count) : m_count(count) {}
    void mouseClicked(const CUIMouseEvent&) override { ++*m_count; }

private:
    int* m_count;
};

// Fixture that plays a guide run from start to finish. SetUp builds the targets and loads the
// script, start() feeds in a run list and creates guide and dialog, and ticks() then moves time
// on, since nothing on the scene clocks advances by itself. Views and the data pool are reached
// through locked(), because server replies are handled on workers. Tests tap the guide's copies,
// not the real buttons, and read the click counters, the queries the server received and the exit
// code.
class GuideRun : public ScreenTestEnv {
protected:
    GuideRun() {
        setup.texts = mainScreenTexts();
        for (unsigned id : {60001u, 60002u, 60003u, 60004u, 60005u, 60006u, 60011u, 56064u, 56066u, 56067u, 56068u,
                            56069u, 56070u, 56071u, 56072u, 56073u, 56074u, 56075u, 56076u, 56077u, 53127u, 52300u})
            setup.texts.push_back({id, ""});
        // A pattern wrapped around another text: the failure box in the tests reads
        // [51008:[52300]].
        setup.texts.push_back({51008, "%s"});
        setup.pictures = MainScreenEnv::pictures();
        // These pictures share one colour, which the pixel checks look for; 8124 is the picture of
        // the target buttons.
        for (int id : {2100102, 2100103, 2100104, 2100105, 2100106, 2100121, 2100124, 2100126, 8088, 8124})
            setup.pictures[id] = 0x30a0f0ffu;
        // Own colours for the highlighted picture and its plain counterpart, so the two can be
        // told apart in a saved frame.
        setup.pictures[kHighlighted] = 0xff0000ffu;
        setup.pictures[2100004] = 0x00ff00ffu;
    }

    void SetUp() override {
        ScreenTestEnv::SetUp();
        // An ASSERT that fails in the base SetUp leaves just that function, so without this check
        // the code below would build on a half-made environment.
        if (HasFatalFailure()) return;
        // Static, so it keeps its value between tests in the same process; cleared so that a 1 or
        // 27 seen later comes from this test.
        ExitCode::s_RetCode = 0;
        locked([&] {
            panel = new CFrame();
            panel->setId(kPanel);
            panel->setSize(480, 320);
            panel->setPassThrough(true);
            uiManager()->getContentView()->addChild(panel);
            // The same rectangles as rows of the table in GuideRulesTest.cpp, so the arrow and tip
            // positions expected there hold here too: low gives arrow (116, 214), mid (224, 184),
            // edge (54, 144).
            low = button(BTN_LOW, 100, 250, 64, 32, &lowClicks);
            mid = button(BTN_MID, 220, 140, 40, 40, &midClicks);
            edge = button(BTN_EDGE, 10, 140, 40, 40, &edgeClicks);
            // Gives one target the highlighted picture, so a test can see that its copy uses
            // another picture than the original.
            edge->setTextureId(kHighlighted, std::string());
            TiXmlDocument doc;
            doc.Parse(kScript);
            // Emptied before loading, so steps from earlier data cannot mix with the script's. The
            // parsed document dies with this block, so the guide data has to keep what it needs
            // from it.
            dataPool()->m_guideData.clearGuideData();
            dataPool()->m_guideData.loadGuideInfo(doc.RootElement());
        });
    }

    // Adds a button at a fixed spot, with margins counted from the panel's left and top edges. The
    // panel must exist already, and clicks must stay valid for as long as the button can be
    // tapped.
    CButton* button(int id, int left, int top, int w, int h, int* clicks) {
        CButton* b = makeCommButton(id, 8124, kCommButtonNone);
        b->setSize(w, h);
        b->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, panel);
        b->getLayoutParams()->m_leftMargin = left;
        b->getLayoutParams()->m_topMargin = top;
        b->addMouseListener(new CountingListener(clicks));
        panel->addChild(b);
        return b;
    }

    // The server's guide element as a reply would bring it.
    void visit(const std::string& xml) {
        // The wrapper gives the fragment a single root. Without it RootElement() would return the
        // first element, such as Lead, and its siblings would not be reached.
        locked([&] {
            TiXmlDocument doc;
            doc.Parse(("<Visit>" + xml + "</Visit>").c_str());
            dataPool()->m_guideData.parseGuideInfo(doc.RootElement());
        });
    }
    // The guide started as the ranch load starts it; the phase dialog is skipped
    // (its OK arms the clock) unless the test wants it.
    CNewGuideFrame* start(const std::string& runList, bool confirm = true) {
        // Lead 0 keeps the guide going, while Lead 1 ends it. The runList argument may carry
        // further elements in front of the StepList, such as Step or VisitID.
        visit("<Lead>0</Lead>" + runList);
        guide = locked([&] {
            // EXPECT rather than ASSERT here and below, since ASSERT needs a function returning
            // void.
            EXPECT_TRUE(NavigateAction::showNewGuide());
            return NavigateAction::createNewGuideFrame();
        });
        dialog = locked([] { return NavigateAction::createGuideDialog(); });
        if (confirm) {
            // 20 frames of 25 ms are the 500 ms after which the dialog appears. With confirm false
            // the clock stays unarmed, and the test calls createTimer() itself.
            ticks(20);
            EXPECT_TRUE(locked([&] { return dialog->isVisible(); }));
            EXPECT_TRUE(tapView(locked([&] { return static_cast<CView*>(dialog->getOkBtn()); })));
        }
        return guide;
    }
    // Runs n frames, taking the lock anew for each, so workers can get in between two frames. The
    // clock moves before the frame is run, so the frame sees the new time.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            locked([&] {
                clock().advance(static_cast<uint64_t>(kDt));
                ui.frame(kDt);
                return 0;
            });
    }
    // Frames of 25 ms (with a short sleep for the workers) until pred holds under
    // the lock; false after 20 s and as many frames.
    template <class Pred>
    bool until(Pred pred) {
        // The predicate is called with the lock already held, so callers pass plain view checks
        // without wrapping them in locked().
        return runFramesUntil([&] { return locked(pred); }, [&] { ticks(1); }, std::chrono::seconds(20), kDt);
    }
    // A one-step run played to its end: the finish answered and the end box up.
    bool toTheEndBox(const std::string& extra) {
        // Anything in extra goes in front of the StepList and is parsed with it.
        start(extra + "<StepList><Item><Phase>1</Phase><List>1</List></Item></StepList>");
        // The order matters: the overlay must be up before its copy can be tapped, the tap sends
        // the finish, and the dialog follows the reply. The first part that fails ends the chain
        // with false.
        return untilShown(10) > 0 && tapView(copy(0)) && answered(1) && until([&] { return dialog->isVisible(); });
    }
    // Needs start() first, since guide is null until then.
    bool overlayShown() { return locked([&] { return guide->getOverlay()->isVisible(); }); }
    // Ticks until the overlay shows (at most n); the ticks it took, or -1.
    int untilShown(int n) {
        // Counts frames, not clock ticks. The usual limit of 10 is 250 ms, enough for a ready
        // step, which shows at 150 ms. An overlay that is already up gives 1, so a caller who
        // needs to know it went away has to check that first.
        for (int i = 1; i <= n; ++i) {
            ticks(1);
            if (overlayShown()) return i;
        }
        return -1;
    }
    // Looks the copy up anew at each call, because the copies change with the step; null if the
    // current step has no copy at that index.
    CView* copy(size_t i) {
        return locked([&] {
            const auto copies = guide->getCopies();
            return i < copies.size() ? copies[i] : nullptr;
        });
    }
    // Top-down position of a laid-out view.
    static std::pair<int, int> topLeft(CView* v) { return {v->getPos().x, 320 - v->getPos().y}; }

    CFrame* panel = nullptr;
    CButton* low = nullptr;
    CButton* mid = nullptr;
    CButton* edge = nullptr;
    // Raised by the real buttons' listeners, so they show whether a tap on a copy got through to
    // its target.
    int lowClicks = 0, midClicks = 0, edgeClicks = 0;
    // Null until start() has run; the register-button test uses that to start the guide once
    // across its cases.
    CNewGuideFrame* guide = nullptr;
    CGuideDialog* dialog = nullptr;
};

// Two pointing steps in one phase. After step 1 is tapped there is still step 2 to show, so no
// finish is sent and no phase dialog comes between.
const char* const kPhaseOne = "<StepList><Item><Phase>1</Phase><List>1,2</List></Item></StepList>";

TEST_F(GuideRun, AReadyStepShowsOnTheThirdTickWithArrowAndTipPlacedForTheTarget) {
    start(kPhaseOne, false);
    // Arms the clock directly instead of through the dialog's OK, so the frames counted below
    // start from a known moment.
    locked([&] { guide->createTimer(); return 0; });
    // 5 frames are 125 ms, which holds two clock ticks, at 50 and 100 ms; the sixth frame brings
    // the third.
    ticks(5);
    EXPECT_FALSE(overlayShown()) << "two ticks of 50 ms";
    ticks(1);
    ASSERT_TRUE(overlayShown()) << "the third tick, 150 ms";
    // One more frame, so the new views are laid out before their positions are read.
    ticks(1);
    locked([&] {
        const guiderules::ArrowTip& at = guide->getArrowTip();
        EXPECT_EQ(at.direction, 0);
        EXPECT_EQ(at.placement, 3);
        CArrow* arrow = guide->getArrow();
        // Checked by hand because ASSERT cannot be used in a lambda that returns a value; leaving
        // here keeps the reads below off null pointers.
        if (!arrow || !guide->getTip() || guide->getCopies().empty() || !guide->getCopies()[0]) {
            ADD_FAILURE() << "no arrow, tip or copy";
            return 0;
        }
        // The origin is compared, not the current position, because the arrow is moving.
        EXPECT_EQ(arrow->getOriginPosX(), 116u);
        EXPECT_EQ(arrow->getOriginPosY(), 214u);
        EXPECT_EQ(arrow->getTextureIdOrNone(), 2100103);
        EXPECT_FALSE(arrow->isStopped()) << "it bobs";
        EXPECT_EQ(topLeft(guide->getTip()), std::make_pair(158, 186));
        EXPECT_EQ(guide->getTip()->getText(), "[60001]");
        CView* c = guide->getCopies()[0];
        EXPECT_EQ(topLeft(c), topLeft(low));
        EXPECT_EQ(topLeft(c), std::make_pair(100, 250));
        EXPECT_EQ(c->getWidth(), 64);
        EXPECT_EQ(c->getHeight(), 32);
        EXPECT_TRUE(guide->isTapsAccepted());
        EXPECT_FALSE(guide->isClockRunning()) << "the clock rests while a step shows";
        return 0;
    });
    // The copy shows at full strength; the rest of the screen is dimmed.
    const Rgba button = opaqueColour(0x30a0f0ffu);
    // The middle of the low button: x is 100 + 32 = 132 and y is 250 + 16 = 266 from the top.
    // Pixels are read from the bottom up, hence 320 - 266.
    EXPECT_TRUE(pixelIs(132, 320 - 266, button));
    EXPECT_FALSE(near(readPixel(240, 160), button, 3)) << "the centred button lies under the dimming";
    saveFrame("step");
}

TEST_F(GuideRun, ACentredTargetGetsTheArrowBelowAndAnEdgeTargetKeepsItsTipOnScreen) {
    // Step 4 stands under task 2 in the script, but its run entry says phase 1. The run list
    // decides the phase, so no dialog comes between the two steps.
    start("<StepList><Item><Phase>1</Phase><List>2</List></Item><Item><Phase>1</Phase><List>4</List></Item>"
          "</StepList>");
    ASSERT_GT(untilShown(10), 0);
    locked([&] {
        const guiderules::ArrowTip& at = guide->getArrowTip();
        EXPECT_EQ(at.direction, 1);
        EXPECT_EQ(at.placement, 3);
        EXPECT_EQ(guide->getArrow()->getOriginPosX(), 224u);
        EXPECT_EQ(guide->getArrow()->getOriginPosY(), 184u);
        EXPECT_EQ(guide->getArrow()->getTextureIdOrNone(), 2100102);
        // The tip starts 42 pixels right of the arrow's left edge: 224 + 42 = 266.
        EXPECT_EQ(at.tipX, 266);
        EXPECT_EQ(at.tipY, 184);
        return 0;
    });
    ASSERT_TRUE(tapView(copy(0)));
    ASSERT_GT(untilShown(10), 0);
    ticks(1);
    locked([&] {
        const guiderules::ArrowTip& at = guide->getArrowTip();
        EXPECT_EQ(at.direction, 3);
        EXPECT_EQ(guide->getArrow()->getOriginPosX(), 54u);
        EXPECT_EQ(guide->getArrow()->getOriginPosY(), 144u);
        // Unclamped, the tip would start at x -114, as in the "left edge, clamped" row of the
        // rules test.
        EXPECT_EQ(topLeft(guide->getTip()), std::make_pair(0, 204)) << "held on the screen";
        CView* c = guide->getCopies().at(0);
        EXPECT_EQ(c->getTextureIdOrNone(), 2100004) << "the highlighted picture is copied as the plain one";
        EXPECT_EQ(edge->getTextureIdOrNone(), kHighlighted) << "the real view keeps its own";
        return 0;
    });
}

// The target is tested at 150, 250, 350 and 450 ms, every second clock tick. It becomes visible at
// 400 ms, so the overlay has to wait for the test at 450.
TEST_F(GuideRun, AHiddenTargetIsTestedAgainEveryHundredMilliseconds) {
    locked([&] { low->setVisible(false); return 0; });
    start(kPhaseOne, false);
    locked([&] { guide->createTimer(); return 0; });
    ticks(16);  // 400 ms
    EXPECT_FALSE(overlayShown());
    locked([&] { low->setVisible(true); return 0; });
    ticks(1);
    EXPECT_FALSE(overlayShown()) << "425 ms: between two tests";
    ticks(1);
    EXPECT_TRUE(overlayShown()) << "450 ms: the next test after 350";
}

TEST_F(GuideRun, ATapOnACopyRunsTheRealButtonOnceAndTheToastComesBeforeTheNextStep) {
    start(kPhaseOne);
    ASSERT_GT(untilShown(10), 0);
    ASSERT_TRUE(tapView(copy(0)));
    ticks(1);
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(midClicks, 0);
    // Kept as a copy, so the count can be compared again after step 2 has appeared.
    const auto toasts = locked([&] { return world().toasts(); });
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "[60011]");
    EXPECT_FALSE(overlayShown()) << "the next step is not shown yet";
    EXPECT_FALSE(locked([&] { return guide->isTapsAccepted(); })) << "taps wait for the next step";
    ASSERT_GT(untilShown(10), 0);
    // Another 100 ms, so a click passed on twice or late would show in the counter.
    ticks(4);
    EXPECT_EQ(lowClicks, 1) << "once";
    EXPECT_EQ(locked([&] { return guide->getTip()->getText(); }), "[60002]");
    EXPECT_EQ(locked([&] { return world().toasts().size(); }), toasts.size()) << "step 2 has no toast";
}

// The guide has to find the target by its id path when the tap comes. A pointer kept from the time
// the step appeared would lead to a freed button.
TEST_F(GuideRun, ATargetRebuiltUnderTheSamePathStillGetsTheTap) {
    start(kPhaseOne);
    ASSERT_GT(untilShown(10), 0);
    int fresh = 0;
    locked([&] {
        // The panel rebuilds its buttons: the old ones are freed.
        panel->removeAllChilds();
        // Same id and place as before, but a counter of its own, so a click on the new button
        // cannot be mistaken for one on the old. The edge button is not rebuilt, so edge must not
        // be used after this.
        low = button(BTN_LOW, 100, 250, 64, 32, &fresh);
        mid = button(BTN_MID, 220, 140, 40, 40, &midClicks);
        return 0;
    });
    ASSERT_TRUE(tapView(copy(0)));
    ticks(1);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(lowClicks, 0);
}

TEST_F(GuideRun, ANewPhaseWaitsForItsDialogsOk) {
    start("<StepList><Item><Phase>1</Phase><List>1</List></Item><Item><Phase>2</Phase><List>5</List></Item>"
          "</StepList>");
    ASSERT_GT(untilShown(10), 0);
    ASSERT_TRUE(tapView(copy(0)));
    // One second, far beyond the 150 ms a ready step needs, so the overlay stays away because of
    // the pause and not for lack of time.
    ticks(40);
    EXPECT_FALSE(overlayShown()) << "paused at the phase change";
    EXPECT_FALSE(locked([&] { return guide->isClockRunning(); }));
    // The guide has already moved on to the entry of phase 2; what is held back is showing it.
    EXPECT_EQ(locked([&] { return guide->getPhase(); }), 2u);
    // The server's reply raises the phase; the main screen's refresh shows the box.
    visit("<Phase>2</Phase>");
    EXPECT_TRUE(locked([] { return NavigateAction::showGuideDialog(); }));
    ticks(20);
    ASSERT_TRUE(locked([&] { return dialog->isVisible(); }));
    EXPECT_EQ(locked([&] { return dialog->getTitle()->getText(); }), "[56068]");
    ASSERT_TRUE(tapView(dialog->getOkBtn()));
    EXPECT_FALSE(locked([&] { return dialog->isVisible(); }));
    // The OK has armed the guide's clock again, and step 5 comes up as after start().
    ASSERT_GT(untilShown(10), 0);
    EXPECT_EQ(locked([&] { return guide->getTip()->getText(); }), "[60005]");
}

TEST_F(GuideRun, EntriesWithoutAStepOrOfAnUnknownTypeArePassedOverButStillRaiseThePhase) {
    // Capturing begins before start(), so a message about a skipped entry is caught whenever the
    // guide meets it.
    testing::internal::CaptureStderr();
    // After step 1 come an empty entry, read as 0, then step 6 with its type 7, then 99, which the
    // script does not have. The guide passes over these three and lands on step 5 in phase 2.
    start("<StepList><Item><Phase>1</Phase><List>1,,6</List></Item><Item><Phase>2</Phase><List>99,5</List></Item>"
          "</StepList>");
    ASSERT_GT(untilShown(10), 0);
    ASSERT_TRUE(tapView(copy(0)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("run entry 0"), std::string::npos) << said;
    EXPECT_NE(said.find("type 7"), std::string::npos) << said;
    EXPECT_NE(said.find("run entry 99"), std::string::npos) << said;
    locked([&] {
        EXPECT_EQ(guide->getPhase(), 2u);
        // The -1 stands for no step, so a run that ended too early fails here instead of reading
        // through null.
        EXPECT_EQ(guide->getStep() ? guide->getStep()->StepID : -1, 5);
        return 0;
    });
    ticks(20);
    EXPECT_FALSE(overlayShown()) << "a new phase: the box first";
}

TEST_F(GuideRun, TheLastStepSendsTheFinishAndTheEndBoxFollows) {
    start("<StepList><Item><Phase>1</Phase><List>1</List></Item></StepList>");
    ASSERT_GT(untilShown(10), 0);
    // Nothing is sent while the last step is merely showing; the tap on it sends the finish.
    EXPECT_TRUE(queries(1086).empty());
    ASSERT_TRUE(tapView(copy(0)));
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(queries(1086).size(), 1u);
    // The server having answered does not mean the client has handled the reply, so frames are run
    // until the box is up.
    ASSERT_TRUE(until([&] { return dialog->isVisible(); }));
    locked([&] {
        EXPECT_TRUE(dataPool()->m_guideData.isEnded());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getTitle()->getText(), "[56076]");
        EXPECT_EQ(dialog->getContent()->getText(), "[56077]");
        return 0;
    });
}

TEST_F(GuideRun, AFailedFinishOffersToSendItAgain) {
    // Set up before the run starts, so the first finish gets this failure; the one sent again is
    // answered normally and leads to the end box.
    server().server().script(1086, devserver::Envelope(1086, devserver::kCodeServerText).dscp("busy").reply());
    start("<StepList><Item><Phase>1</Phase><List>1</List></Item></StepList>");
    ASSERT_GT(untilShown(10), 0);
    ASSERT_TRUE(tapView(copy(0)));
    ASSERT_TRUE(answered(1));
    CMessageBox* box = locked([&] { return dynamic_cast<CMessageBox*>(uiManager()->getMessageBox()); });
    // The box object exists before it is shown, so a pointer that is not null says nothing about a
    // failure; its visibility is awaited separately.
    ASSERT_NE(box, nullptr);
    // The failure is handled on a worker after the server answered.
    EXPECT_TRUE(until([&] { return box->isVisible(); }));
    EXPECT_EQ(locked([&] { return box->getContentView()->getText(); }), "[51008:[52300]]") << "the network-error texts";
    EXPECT_FALSE(locked([&] { return dialog->isVisible(); }));
    ASSERT_TRUE(tapView(box->getPositiveButton()));
    // Counts answers from the start of the test: the failed finish and the repeated one.
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(queries(1086).size(), 2u);
    EXPECT_TRUE(until([&] { return dialog->isVisible() && dialog->getTitleText() == 56076; }));
}

TEST_F(GuideRun, AFullScreenTipLetsTheSceneThroughAndTheServerEndingTheGuideBringsTheMainScreenBack) {
    ASSERT_NE(open<CMainFrame>(NavigateAction::VIEW_ID_MAIN), nullptr);
    // The main screen was opened after the panel was added, so the panel is lifted again to keep
    // the targets above it.
    locked([&] { panel->bringToTop(); return 0; });
    // The full-screen tip comes first and a pointing step follows, so the clock has to keep
    // running while the tip is up.
    start("<StepList><Item><Phase>1</Phase><List>3,2</List></Item></StepList>");
    ASSERT_GT(untilShown(10), 0);
    CView* main = locked([&] { return find(NavigateAction::VIEW_ID_MAIN); });
    locked([&] {
        EXPECT_EQ(dataPool()->m_guideData.getStepMode(), 1);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(guide->getAlpha(), 0.0f);
        EXPECT_TRUE(guide->isPassThrough());
        EXPECT_EQ(guide->getTip()->getText(), "[60003]");
        EXPECT_TRUE(guide->isClockRunning()) << "the next step is awaited";
        return 0;
    });
    visit("<Lead>1</Lead>");
    ticks(4);  // the second tick of the clock: the first only gathers time
    locked([&] {
        EXPECT_FALSE(guide->isVisible());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(dataPool()->m_guideData.getStepMode(), 0);
        EXPECT_FALSE(guide->isClockRunning());
        return 0;
    });
    // Another 500 ms, to show that an ended guide does not come back by itself.
    ticks(20);
    EXPECT_FALSE(locked([&] { return guide->isVisible() || guide->getOverlay()->isVisible(); }));
}

// A full-screen tip has no copy to tap, so the step is over when the server's Step value moves on,
// here from 4 to 5. If it is the last step, the finish is sent then.
TEST_F(GuideRun, AFullScreenLastStepFinishesOnceTheServerAnsweredThePlayersAct) {
    start("<Step>4</Step><StepList><Item><Phase>1</Phase><List>3</List></Item></StepList>");
    ASSERT_GT(untilShown(10), 0);
    ticks(20);
    EXPECT_TRUE(queries(1086).empty()) << "not when its tip appears";
    visit("<Step>5</Step>");
    // 150 ms, three clock ticks, for the guide to notice the new value.
    ticks(6);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(queries(1086).size(), 1u);
}

TEST_F(GuideRun, LoadingTheOwnRanchAgainKeepsTheRunWhereItIs) {
    start(kPhaseOne);
    ASSERT_GT(untilShown(10), 0);
    ASSERT_TRUE(tapView(copy(0)));
    ASSERT_GT(untilShown(10), 0);
    // Taken while step 2 is showing, so a restarted run would be noticed by both the cursor and
    // the step id.
    const size_t cursor = locked([&] { return dataPool()->m_guideData.getExecCursor(); });
    EXPECT_TRUE(locked([] { return NavigateAction::showNewGuide(); }));
    locked([&] {
        EXPECT_EQ(dataPool()->m_guideData.getExecCursor(), cursor);
        EXPECT_EQ(guide->getStep()->StepID, 2);
        return 0;
    });
}

// ---- the phase dialog --------------------------------------------------------

TEST_F(GuideRun, ThePhaseDialogShowsItsPhasesTextsAtTheFirstHalfSecondTick) {
    // These dialog tests do without start(): the dialog works from the guide data alone, and guide
    // stays null.
    visit("<Lead>0</Lead><Phase>3</Phase>");
    dialog = locked([] { return NavigateAction::createGuideDialog(); });
    ASSERT_TRUE(locked([] { return NavigateAction::showGuideDialog(); }));
    // 19 frames are 475 ms, one frame short of the half second; the next one completes it.
    ticks(19);
    EXPECT_FALSE(locked([&] { return dialog->isVisible(); }));
    ticks(1);
    locked([&] {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getTitle()->getText(), "[56070]");
        EXPECT_EQ(dialog->getContent()->getText(), "[56071]");
        return 0;
    });
    saveFrame("dialog");
}

TEST_F(GuideRun, ASecondRequestWhileWaitingTakesTheNewTextsAndShowsOnce) {
    visit("<Lead>0</Lead><Phase>3</Phase>");
    dialog = locked([] { return NavigateAction::createGuideDialog(); });
    ASSERT_TRUE(locked([] { return NavigateAction::showGuideDialog(); }));
    // Half of the waiting time. The second request does not start it again: 10 more frames make
    // 500 ms counted from the first request, and the box appears with the texts of phase 4.
    ticks(10);
    visit("<Phase>4</Phase>");
    ASSERT_TRUE(locked([] { return NavigateAction::showGuideDialog(); }));
    ticks(10);
    locked([&] {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getTitleText(), 56072);
        EXPECT_FALSE(dialog->isClockRunning()) << "shown once, the clock taken off";
        // Closed directly and not through its OK, so what follows tests the dialog's own clock.
        // The 40 frames below would hold two more half-second ticks.
        dialog->setVisible(false);
        return 0;
    });
    ticks(40);
    EXPECT_FALSE(locked([&] { return dialog->isVisible(); })) << "no second showing";
}

TEST_F(GuideRun, APhaseWithoutTextsShowsNoDialog) {
    testing::internal::CaptureStderr();
    // Phase 7 lies outside 1 to 5, so there are no texts for it: the request is refused, the phase
    // is named on stderr and the clock is not started.
    visit("<Lead>0</Lead><Phase>7</Phase>");
    dialog = locked([] { return NavigateAction::createGuideDialog(); });
    EXPECT_FALSE(locked([] { return NavigateAction::showGuideDialog(); }));
    ticks(40);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("phase 7"), std::string::npos) << said;
    locked([&] {
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->getTitleText(), 0);
        EXPECT_FALSE(dialog->isClockRunning());
        return 0;
    });
}

TEST_F(GuideRun, AtTheEndAGuestGetsTheTrialOverMenu) {
    locked([&] { dataPool()->m_guideData.setRegistered(0); return 0; });
    ASSERT_TRUE(toTheEndBox(""));
    ASSERT_TRUE(tapView(dialog->getOkBtn()));
    // 1087 is the query that fetches the own ranch for a registered player; a guest gets the menu
    // instead.
    EXPECT_TRUE(queries(1087).empty());
    CView* back = locked([&] { return guide->getOverlay()->findViewById(CNewGuideFrame::ID_BACK_TO_LOGIN); });
    CView* reg = locked([&] { return guide->getOverlay()->findViewById(CNewGuideFrame::ID_TRIAL_REGISTER); });
    ASSERT_NE(back, nullptr);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(locked([&] { return guide->isVisible() && back->isAbsoluteVisible(); }));
    // The menu is still there after the first tap, so both of its buttons can be tried in one run:
    // back to login gives exit code 1, registering gives 27.
    ASSERT_TRUE(tapView(back));
    EXPECT_EQ(ExitCode::s_RetCode, 1);
    ASSERT_TRUE(tapView(reg));
    EXPECT_EQ(ExitCode::s_RetCode, 27);
}

TEST_F(GuideRun, AtTheEndARegisteredPlayerGetsTheOwnRanchAndNoMenu) {
    locked([&] { dataPool()->m_guideData.setRegistered(1); return 0; });
    // Both values come back in the ranch query: VisitID as UVID and Step under its own name.
    ASSERT_TRUE(toTheEndBox("<VisitID>77</VisitID><Step>9</Step>"));
    ASSERT_TRUE(tapView(dialog->getOkBtn()));
    // The finish is the first answer, the ranch query sent by the OK the second.
    ASSERT_TRUE(answered(2));
    const auto farms = queries(1087);
    ASSERT_EQ(farms.size(), 1u);
    EXPECT_EQ(farms[0].value("UVID"), "77");
    EXPECT_EQ(farms[0].value("Step"), "9");
    locked([&] {
        EXPECT_FALSE(guide->isVisible());
        // For a registered player the menu is not just hidden; its views are not in the overlay at
        // all.
        EXPECT_EQ(guide->getOverlay()->findViewById(CNewGuideFrame::ID_BACK_TO_LOGIN), nullptr);
        return 0;
    });
}

TEST_F(GuideRun, TheRegisterButtonIsForAGuestAtHomeWithTheMainScreenOnTop) {
    const struct {
        const char* what;
        int registered;
        bool mainOnTop;
        bool shown;
    } cases[] = {
        {"guest, main on top", 0, true, true},
        {"registered", 1, true, false},
        {"guest, main not opened", 0, false, false},
    };
    // The cases share one environment and depend on their order: the main screen opened for the
    // first two is taken off again for the third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        locked([&] {
            dataPool()->m_guideData.setRegistered(c.registered);
            if (!c.mainOnTop) NavigateAction::popQvFrame();
            return 0;
        });
        if (c.mainOnTop) { ASSERT_NE(open<CMainFrame>(NavigateAction::VIEW_ID_MAIN), nullptr); }
        locked([&] { panel->bringToTop(); return 0; });
        if (!guide) start(kPhaseOne);
        // Called directly, so the button's state is worked out at once without waiting for a clock
        // tick.
        locked([&] { guide->updateGuide(); return 0; });
        EXPECT_EQ(locked([&] { return guide->getRegisterBtn()->isVisible(); }), c.shown);
    }
    // The last case left the main screen closed, so the state in which the button shows is set up
    // again before it is tapped.
    locked([&] { dataPool()->m_guideData.setRegistered(0); return 0; });
    ASSERT_NE(open<CMainFrame>(NavigateAction::VIEW_ID_MAIN), nullptr);
    // The guide is lifted above the newly opened main screen, so the tap reaches its button.
    locked([&] { guide->updateGuide(); guide->bringToTop(); return 0; });
    ticks(1);
    ASSERT_TRUE(tapView(guide->getRegisterBtn()));
    CMessageBox* box = locked([&] { return dynamic_cast<CMessageBox*>(uiManager()->getMessageBox()); });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(locked([&] { return box->getContentView()->getText(); }), "[56064]");
    ASSERT_TRUE(tapView(box->getPositiveButton()));
    // The same exit code as registering from the trial-over menu, but here it is set after the
    // player confirms the box.
    EXPECT_EQ(ExitCode::s_RetCode, 27);
    EXPECT_FALSE(locked([&] { return box->isVisible(); }));
}

} // namespace
} // namespace tillora::test
