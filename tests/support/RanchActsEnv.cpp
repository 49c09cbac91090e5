/*
 * Drives the main screen against the local game server as a player would: it loads a ranch, taps
 * views, waits for replies and animations, and lists the acts the server received. The waits rest
 * on latches that request delegates mark in their destructors. Client data is reached under
 * CDataPool::s_critSec, taken for each step and let go before a wait, because replies are handled
 * under the same lock on other threads.
 */
#include "tests/support/RanchActsEnv.h"

#include <gtest/gtest.h>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/UiHelpers.h"
#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/DoneLatch.h"
#include "tests/support/HttpClientReset.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The act the settle requests use: it changes nothing on either side.
constexpr int kSettleAct = 1086;
// Left out by acts() together with the settle act, so that neither shows up among the acts a test
// checks.
constexpr int kPollAct = 1081;

// The main screen's own delegate of a full load, telling the test when it went.
class LoadDelegate : public CGetRanchInfoDelegate {
public:
    explicit LoadDelegate(std::shared_ptr<DoneLatch> done) : CGetRanchInfoDelegate(false), m_done(std::move(done)) {}
    // Marked on destruction rather than in a callback, so the wait ends however the load turned
    // out.
    ~LoadDelegate() override { m_done->mark(); }

private:
    std::shared_ptr<DoneLatch> m_done;
};

// Adds nothing to the base but the latch; that the object is destroyed is the whole message.
class SettleDelegate : public RanchActDelegate {
public:
    explicit SettleDelegate(std::shared_ptr<DoneLatch> done) : m_done(std::move(done)) {}
    ~SettleDelegate() override { m_done->mark(); }

private:
    std::shared_ptr<DoneLatch> m_done;
};

} // namespace

// The texts are empty or bare format slots, so a test sees just the values filled in: "%d|%d" with
// 3 and 20 reads "3|20".
TestLanguage::Texts ranchActTexts() {
    return {
        // refusals
        {10018, ""}, {35011, ""}, {35012, ""}, {35051, ""}, {35091, ""}, {51013, ""}, {51014, ""}, {51015, ""},
        {53014, ""}, {53201, ""}, {53232, "%d"}, {55001, ""},
        // rewards and replies
        {53135, ""}, {53136, ""}, {53137, ""}, {53138, ""}, {51005, ""}, {51029, ""}, {51030, ""}, {51031, "%s"},
        {51010, ""}, {51032, "%d|%d"}, {53015, ""}, {53016, "%d.%d|%d"}, {53017, "%d.%d|%d"}, {53209, "%d|%s"},
        {53210, "%d"}, {53212, "%s|%d"}, {53233, ""}, {53234, ""}, {53235, ""}, {53241, "%d"}, {53247, "%d"},
        {35142, ""},
        // the main screen's buttons
        {53324, ""}, {51033, ""}, {53105, ""}, {53106, "%s"}, {53131, ""}, {53125, ""}, {53126, ""}, {53022, ""},
        {53025, ""}, {53410, "%d|%d"},
        // the envelope's failures
        {51008, "%s"}, {53373, ""},
    };
}

TestLanguage::Texts RanchActsEnv::worldTexts() {
    TestLanguage::Texts texts = mainScreenTexts();
    const TestLanguage::Texts acts = ranchActTexts();
    texts.insert(texts.end(), acts.begin(), acts.end());
    return texts;
}

RanchActsEnv::RanchActsEnv(ClientWorld& world, FixtureServer& server, UiDriver& ui)
    : m_world(world), m_server(server), m_ui(ui) {
    // Comes first, because the animation pool below is given this screen's scene.
    m_screen = std::make_unique<MainScreenEnv>(world);
    CAutoLock lock(&CDataPool::s_critSec);
    setMainScreenActions(&m_actions);
    setErrorPresenter(&m_presenter);
    CAnimatePool* animations = CAnimatePool::getInstance();
    EXPECT_TRUE(animations->LoadConfigFile(std::string()));
    animations->addSceneManager(m_screen->scene());
    // The clicks of the paced acts count from here.
    isLessClickTime(0);
}

RanchActsEnv::~RanchActsEnv() {
    // Replies are stopped before anything is taken down, so that no worker reaches the presenter
    // or the screen while they go.
    stopReplies();
    // The presenter is a member of this object, so the pointer to it is withdrawn before it is
    // destroyed.
    setErrorPresenter(nullptr);
    m_screen.reset();
}

// True means the delegate was destroyed in time, not that the server accepted the load; a test has
// to check the loaded data itself.
bool RanchActsEnv::load(uint32_t uid, e_whose_ranch whose, unsigned int sections) {
    auto done = std::make_shared<DoneLatch>();
    {
        // The block ends before the wait: holding the lock there would keep the reply from being
        // handled, and the latch would not be marked.
        CAutoLock lock(&CDataPool::s_critSec);
        auto* request = new RanchInfoRequest(uid, RANCH_UPDATE_FULL, whose);
        request->setDelegate(new LoadDelegate(done));
        request->startRequest(sections);
    }
    const bool loaded = done->wait();
    frames(2);
    return loaded;
}

// 0xFFFF sets all sixteen low section bits, while visit() asks for three named sections only.
bool RanchActsEnv::loadHome() { return load(players::kMe, WHOSE_OWN_RANCH, 0xFFFF); }

bool RanchActsEnv::visit(uint32_t uid) {
    return load(uid, WHOSE_FRIEND_RANCH, STT_BIT_LSCENE | STT_BIT_VSCENE | STT_BIT_ANML);
}

CMainFrame* RanchActsEnv::mainFrame() {
    CAutoLock lock(&CDataPool::s_critSec);
    return m_screen->mainFrame();
}

// The tap and one frame share a single hold of the lock. A null view returns false and leaves
// waitingAfter as it was.
bool RanchActsEnv::tap(CView* view, bool* waitingAfter) {
    CAutoLock lock(&CDataPool::s_critSec);
    if (!view) return false;
    const bool tapped = m_ui.tapView(view);
    m_ui.frame();
    // Read in the same hold of the lock: the local server answers at once, and
    // its reply would hide the waiting view as soon as the lock is let go.
    if (waitingAfter) *waitingAfter = m_world.waiting()->isVisible();
    return tapped;
}

// The lock is taken anew for each frame, which gives waiting reply handlers a chance in between.
void RanchActsEnv::frames(int n) {
    for (int i = 0; i < n; ++i) {
        CAutoLock lock(&CDataPool::s_critSec);
        m_ui.frame();
    }
}

// Sends the act that changes nothing and waits until its delegate is gone, then draws one frame.
// acts() filters this act out, so settling does not disturb what a test counts.
bool RanchActsEnv::settle() {
    auto done = std::make_shared<DoneLatch>();
    auto* request = new RanchActRequest(WHOSE_OWN_RANCH, players::kMe);
    request->setDelegate(new SettleDelegate(done));
    request->FinishGuideConfirm();
    const bool settled = done->wait();
    frames(1);
    return settled;
}

// Draws frames until the animation queue is empty and the screen takes input again. It gives up
// with false after 2000 frames of 50 ms, which is 100000 ms of frame time.
bool RanchActsEnv::drain() {
    for (int i = 0; i < 2000; ++i) {
        {
            CAutoLock lock(&CDataPool::s_critSec);
            CAnimatePool* animations = CAnimatePool::peekInstance();
            // peekInstance() may give null, which counts as an empty queue. The queue alone does
            // not decide; input must be enabled as well.
            if ((!animations || animations->getQueueSize() == 0) && m_screen->ui()->isUIInputEnabled()) return true;
        }
        m_ui.setFrameMs(50.0f);
        frames(1);
        // Put back in every round, so no way out of the loop leaves the long frame step behind for
        // later frames.
        m_ui.setFrameMs(16.0f);
    }
    return false;
}

// Moves the screen's clock instead of sleeping, so clicks before and after lie 5000 apart on it at
// no cost in real time.
void RanchActsEnv::pace() { m_screen->clock.advance(5000); }

CUserCommandFrame* RanchActsEnv::ownBar() { return mainFrame()->getOwnCommandBar(); }

CUserCommandFrame* RanchActsEnv::visitBar() { return mainFrame()->getFridCommandBar(); }

// Taps the item to open its pop-up and returns the button in it without tapping that. Null when
// the bar or item is missing, the tap failed, or no visible pop-up has the button.
CView* RanchActsEnv::popupButton(CUserCommandFrame* bar, int itemId, int buttonId) {
    if (!bar) return nullptr;
    CView* item = bar->findViewById(itemId);
    if (!tap(item)) return nullptr;
    CAutoLock lock(&CDataPool::s_critSec);
    // The pop-up of that item: the bar's second bar at the item's place.
    for (unsigned i = 0; i < 8; ++i) {
        // A place may have no bar or a hidden one; skipping those avoids returning a button with
        // the same id that is not on screen.
        CommandBar* popup = bar->getPlacedSecondBar(i);
        if (popup && popup->isVisible())
            if (CView* button = popup->findViewById(buttonId)) return button;
    }
    return nullptr;
}

// One line for each queued animation, fields parted by spaces: animId 7, gold 100, exp 5, exp1 0
// and text "a|2" give "7 100 5 0 a|2".
std::vector<std::string> RanchActsEnv::queued() {
    std::vector<std::string> out;
    for (const SAnmateInfo& a : animations())
        out.push_back(std::to_string(a.animId) + " " + std::to_string(a.gold) + " " + std::to_string(a.exp) + " " +
                      std::to_string(a.exp1) + " " + a.text);
    return out;
}

// Copies the queue from front to back under the lock, so a test can look through the list after
// the lock is released. Without a pool the list is empty.
std::vector<SAnmateInfo> RanchActsEnv::animations() {
    CAutoLock lock(&CDataPool::s_critSec);
    std::vector<SAnmateInfo> out;
    if (CAnimatePool* pool = CAnimatePool::peekInstance())
        for (size_t i = 0; const SAnmateInfo* entry = pool->getQueued(i); ++i) {
            out.push_back(*entry);
            // Cleared in the copy only: the object it points to may be gone by the time the test
            // reads the list.
            out.back().invoker = nullptr;
        }
    return out;
}

bool RanchActsEnv::tapBoxButton(bool* waitingAfter) { return tap(m_screen->box()->getPositiveButton(), waitingAfter); }

std::vector<devserver::RecordedRequest> RanchActsEnv::acts() {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& r : server().requests())
        if (r.act != kSettleAct && r.act != kPollAct) out.push_back(r);
    return out;
}

// Built on the filtered list, so asking for 1086 or 1081 gives nothing even when the server has
// received them.
std::vector<devserver::RecordedRequest> RanchActsEnv::acts(int act) {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& r : acts())
        if (r.act == act) out.push_back(r);
    return out;
}

// The lock covers the lookup alone; a caller that reads through the pointer while replies may
// still arrive has to hold the lock itself.
Animal* RanchActsEnv::animal(e_whose_ranch whose, uint32_t id) {
    CAutoLock lock(&CDataPool::s_critSec);
    return pool()->getAnimalData(whose).valueActiveAnimalById(id);
}

} // namespace tillora::test
