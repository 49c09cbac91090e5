// The ranch dialogs on headless Mesa through real taps, against the local game
// server in-process: trough feeding (fill, stock, the step-10 spinner, pouring
// into the own or a friend's trough, the way to the shop), the expansion (both
// currencies, the top-up box, the maximum) and clear tracks (with the cleaning
// tool or to the shop).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CameraScreens.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/dialog/CFeedMainDialog.h"
#include "FzClient/dialog/ClearTrackToolDialog.h"
#include "FzClient/dialog/ExpendDialog.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The scenario text below spells this id out as the uid of the second ranch, so the two must be
// changed together.
constexpr uint32_t kFriend = 20004;
constexpr unsigned kNormalFeed = 3005;
// Taken from the dialog itself, so the pack, the market and the base data name the same tool as
// the code under test.
constexpr unsigned kTool = ClearTrackToolDialog::kCleaningTool;
// The same message number carries ranch loads and shop lists, so the tests also look at which
// section a request asks for, Feed or Prps.
constexpr int kShopList = 1088;

// The two ranches as the server and, once loaded, the client hold them.
struct Ranches {
    // The defaults leave room for 100 - 95 = 5 feed with 3 in stock, so the stock is the limit.
    // The premium balance of 20 equals its price, and gold of 6000 is above 5000. A test changes
    // just the fields it is about.
    unsigned capacity = 100, fill = 95, stock = 3;
    unsigned level = 20, qvb = 20, gold = 6000, upGold = 5000, upQvB = 20, feedLevel = 20, maxFeedLevel = 30;
    unsigned track = 0, trackSeconds = 0, tools = 0;
    unsigned friendLevel = 10, friendCapacity = 200, friendFill = 155, friendTrack = 0, friendTrackSeconds = 0;
};

std::string tag(const char* name, unsigned value) {
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

// Writes the ranches as the server's scenario. A stock or tool count of 0 leaves the element out
// altogether, so the pack has no entry at all, which differs from an entry with the number 0.
std::string scenario(const Ranches& r) {
    std::string pack = "<Pack stt=\"1\">";
    if (r.stock) pack += "<Feed>" + tag("uObjID", kNormalFeed) + tag("uNum", r.stock) + "</Feed>";
    if (r.tools) pack += "<Prps>" + tag("uObjID", kTool) + tag("uNum", r.tools) + "</Prps>";
    pack += "</Pack>";
    // The shop's feeds and tools, another first, so that a way to the shop opens at
    // the item only when it names it.
    const std::string market = "<Mkt stt=\"1\"><Feed><uObjID>3001</uObjID><uGold>1</uGold></Feed><Feed>" +
                               tag("uObjID", kNormalFeed) + "<uGold>2</uGold></Feed><Prps><uObjID>4001</uObjID>" +
                               "<uGold>3</uGold></Prps><Prps>" + tag("uObjID", kTool) + "<uGold>100</uGold></Prps></Mkt>";
    // The pack and the market belong to the player's ranch alone: on a visit, the feed poured and
    // the tool used are still the player's own.
    return "<Scenario><Ranch uid=\"20001\"><LScene stt=\"1\">" + tag("uLevel", r.level) + tag("uQvB", r.qvb) +
           tag("uGold", r.gold) + tag("uUpGold", r.upGold) + tag("uUpQvB", r.upQvB) + tag("uFeedLevel", r.feedLevel) +
           tag("uMaxFeedLevel", r.maxFeedLevel) + tag("uFeedMax", r.capacity) +
           "<strNick>me</strNick></LScene><VScene stt=\"1\">" + tag("uFeedNum", r.fill) + tag("uCurTrackID", r.track) +
           tag("UFTrackTime", r.trackSeconds) + "</VScene>" + pack + market + "</Ranch><Ranch uid=\"20004\"><LScene stt=\"1\">" +
           tag("uLevel", r.friendLevel) + tag("uFeedMax", r.friendCapacity) +
           "<strNick>friend</strNick></LScene><VScene stt=\"1\">" + tag("uFeedNum", r.friendFill) +
           tag("uCurTrackID", r.friendTrack) + tag("UFTrackTime", r.friendTrackSeconds) +
           "</VScene></Ranch></Scenario>";
}

class RanchDialogsGl : public ScreenTestEnv {
protected:
    // Left empty on purpose of the order: the environment needs the scenario first, and that
    // depends on the test. Each test calls start() with its ranches, which then runs the base
    // SetUp.
    void SetUp() override {}
    // The order matters: the scenario, texts and pictures go into the setup, then the environment
    // starts, then the base data learns the feed and the tool, and the own ranch is loaded last.
    void start(const Ranches& r) {
        setup.scenario = scenario(r);
        // The formats put the arguments into the expected text: 53010 with 5000 and 20 is expected
        // as [53010:5000|20].
        setup.texts = {{53161, "%s"}, {53162, ""}, {53163, ""}, {53225, ""}, {41045, ""}, {41070, ""},
                       {53010, "%d|%d"}, {53324, ""}, {32881, ""}, {32882, ""}, {53443, ""}, {51014, ""},
                       {53347, ""}, {53348, ""}, {53349, ""}, {53350, ""}, {41081, ""}, {41024, ""},
                       {51035, ""}, {34021, ""}, {53378, "%d"}, {51005, ""}, {51032, "%d|%d"}};
        // The reward animations' frames (5801 and 5805) and the dialogs' faces.
        for (int id = 8807; id <= 8842; ++id) setup.pictures[id] = 0x80C0F0FF;
        for (int id : {8088, 8124, 8125, 8128, 8132, 8135, 8147, 8148, 8160}) setup.pictures[id] = 0xC08040FF;
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        locked([&] {
            // The feed and the tool are added to the common base data, which is then written out
            // as XML and read back by the client's own loader, so the entries take the normal way
            // in.
            respack::BaseDataXml xml = DataPoolEnv::baseDataXml();
            xml.item("Feeds", {{"Id", std::to_string(kNormalFeed)}, {"Type", "0"}, {"Name", "N"}});
            xml.item("Tools", {{"Id", std::to_string(kTool)}, {"Type", "33"}});
            TiXmlDocument doc;
            // The assertion macros return without a value, so they can stand here only because the
            // lambda returns nothing.
            ASSERT_TRUE(parseXmlText(doc, respack::writeBaseDataXml(xml).c_str()));
            ASSERT_TRUE(dataPool()->getBaseData().loadBaseData(doc));
            ASSERT_TRUE(CAnimatePool::getInstance()->LoadConfigFile(std::string()));
        });
        ASSERT_TRUE(load(kPlayer, WHOSE_OWN_RANCH));
    }
    void TearDown() override {
        ScreenTestEnv::TearDown();
        // The animation pool is a single instance of its own, so it is destroyed here; rewards
        // still queued from one test would otherwise be counted in the next.
        CAnimatePool::destroyInstance();
        ExitCode::s_RetCode = 0;
    }
    // The ranch from the server, as a visit or the way home loads it.
    bool load(uint32_t uid, e_whose_ranch whose) {
        // Counted before the request starts, so that before + 1 names the answer to exactly this
        // load, however many came earlier in the test.
        const size_t before = queries().size();
        locked([&] {
            auto* request = new RanchInfoRequest(uid, RANCH_UPDATE_FULL, whose);
            request->setDelegate(new RanchInfoDelegate());
            // The shop's lists stay to be asked for by the way to the shop.
            request->startRequest(0xFFFF & ~STT_BIT_MKT);
        });
        const bool done = answered(before + 1);
        frames(2);
        return done;
    }
    bool visit() { return load(kFriend, WHOSE_FRIEND_RANCH); }
    size_t sent() { return queries().size(); }
    // Gives a queued reward as one string of animation id, experience and text, for example "5805
    // 1 [51005][53303:0.1]". It peeks at the pool and does not create one, so without a pool the
    // list is empty.
    std::vector<std::string> animations() {
        return locked([] {
            std::vector<std::string> out;
            if (CAnimatePool* pool = CAnimatePool::peekInstance())
                for (size_t i = 0; const SAnmateInfo* a = pool->getQueued(i); ++i)
                    out.push_back(std::to_string(a->animId) + " " + std::to_string(a->exp) + " " + a->text);
            return out;
        });
    }
    // Frames until the reward animations are over and touches are taken again.
    bool settle() {
        // The state is asked before a frame is drawn, so an idle screen costs no frame. The bound
        // of 1000 frames turns an animation that does not end into a false result instead of an
        // endless loop.
        for (int i = 0; i < 1000; ++i) {
            const bool idle = locked([&] {
                CAnimatePool* pool = CAnimatePool::peekInstance();
                // Both conditions are needed: an empty queue alone does not mean that touches are
                // taken, and a tap made while the input is disabled would not reach the button.
                return (!pool || pool->getQueueSize() == 0) && uiManager()->isUIInputEnabled();
            });
            if (idle) return true;
            frames(1);
        }
        return false;
    }
    bool shown(CView* v) { return locked([&] { return v && v->isVisible(); }); }
    // The last toast shown, or "".
    std::string lastToast() {
        // Gives just the newest toast, so a test that needs to know whether one was added compares
        // the number of toasts as well.
        const std::vector<std::string> all = world().toasts();
        return all.empty() ? std::string() : all.back();
    }

    // The shop open on that tab with the item's detail shown.
    void expectShopAt(e_shop_act tab, unsigned item) {
        // Frames are drawn first, then the views are looked up and read under one lock. The item
        // panel must show the item that was asked for; another one stands first in the market, so
        // simply opening the tab is not enough.
        frames(3);
        locked([&] {
            CShopItemFrame* items = CShopItemFrame::find();
            ShopItemStateFrame* panel = ShopItemStateFrame::find();
            ASSERT_NE(items, nullptr) << "the shop is open";
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(items->getCurKind(), tab);
            EXPECT_EQ(panel->getShownObjId(), item);
        });
    }

    // ---- feeding ----
    CFeedMainDialog* openFeed() {
        // Opens the dialog by the player's command and then looks it up by its view id under the
        // content view. The result is null when the command opened nothing, which the tests assert
        // against before using it.
        CFeedMainDialog* d = locked([] {
            CommandAction::useNormalFeed();
            return dynamic_cast<CFeedMainDialog*>(
                CUIManager::getInstance()->getContentView()->getChildViewById(NavigateAction::VIEW_ID_FEED_DIALOG));
        });
        frames(2);
        return d;
    }
    std::string spinText(CFeedMainDialog* d) { return locked([&] { return d->getState().spinner->getSpinText(); }); }
    void spin(CFeedMainDialog* d, bool up) {
        // The spinner is fetched under the lock, and its button again for each tap, since the tap
        // itself has to run without the lock held by this code.
        SpinFrame* s = locked([&] { return d->getState().spinner; });
        ASSERT_TRUE(tapView(locked([&] { return up ? s->getPlusButton() : s->getMinusButton(); })));
    }
    // Collects the text after each tap, so a test can compare the whole path of the amount,
    // including the places where it stops.
    std::vector<std::string> spins(CFeedMainDialog* d, bool up, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            spin(d, up);
            out.push_back(spinText(d));
        }
        return out;
    }

    // ---- expansion ----
    ExpendDialog* openExpend() {
        // Works like openFeed(): the command first, then a lookup that gives null when the dialog
        // is not there.
        ExpendDialog* d = locked([] {
            CommandAction::useExpendFarm();
            return dynamic_cast<ExpendDialog*>(
                CUIManager::getInstance()->getContentView()->getChildViewById(NavigateAction::VIEW_ID_EXPEND_DIALOG));
        });
        frames(2);
        return d;
    }

    // ---- clear tracks ----
    ClearTrackToolDialog* clearTrack(uint32_t owner, e_whose_ranch whose) {
        // The command shows the dialog for the given ranch, and the create call then hands back
        // that same dialog. The tests confirm this by finding it visible.
        ClearTrackToolDialog* d = locked([&] {
            CommandAction(owner, whose).clearTrack(nullptr);
            return NavigateAction::createClearTrackToolDialog();
        });
        frames(2);
        return d;
    }
};

// ---- trough feeding ------------------------------------------------------------------

TEST_F(RanchDialogsGl, FeedingWithLittleRoomStartsAtTheRoomAndPoursIt) {
    start({});
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shown(d));
    EXPECT_TRUE(locked([&] { return d->isModal(); }));
    locked([&] {
        EXPECT_EQ(d->getState().fill->getCaption(), "95/100");
        EXPECT_EQ(d->getState().stock->getCaption(), "3");
        // The maximum is the smaller of room and stock: 100 - 95 = 5 of room against 3 held gives
        // 3. A step of 10 from there would be 13 and is cut back to 3.
        EXPECT_EQ(d->getState().maximum, 3u);
        EXPECT_EQ(d->getState().hint->getText(), "[41081]");
        EXPECT_FALSE(d->getState().buyMode);
    });
    EXPECT_EQ(spinText(d), "3");
    EXPECT_EQ(spins(d, true, 1), std::vector<std::string>{"3"}) << "one increase keeps the maximum";

    const size_t before = sent();
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    const auto pours = queries(3402);
    // 3402 pours into the own trough and names no ranch; 3403 is the message for a friend's.
    ASSERT_EQ(pours.size(), 1u);
    EXPECT_EQ(pours[0].value("Num"), "3");
    EXPECT_FALSE(pours[0].has("FarmID"));
    EXPECT_EQ(lastToast(), "[51005][53303:0.1]");
    EXPECT_FALSE(shown(d)) << "the reply hides the dialog";
    locked([&] {
        // 95 + 3 = 98. The stock falls to 0 with the same reply, which turns the action button
        // into the way to the shop.
        EXPECT_EQ(dataPool()->m_myUserInfo.uFeedNum, 98u);
        EXPECT_EQ(d->getState().stock->getCaption(), "0") << "refilled from the pack the reply brought";
        EXPECT_TRUE(d->getState().buyMode);
    });
}

TEST_F(RanchDialogsGl, OnAVisitTheSpinnerStartsAtOneStepAndPoursIntoTheFriendsTrough) {
    Ranches r;
    // 60 held against 200 - 155 = 45 of room, so here the room is the limit.
    r.stock = 60;
    start(r);
    ASSERT_TRUE(visit());
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(locked([&] { return d->getState().fill->getCaption(); }), "155/200");
    // On a visit the amount starts at one step of 10, not at the maximum as it does at home. The
    // taps then lead through 20, 30 and 40; 50 would exceed the room and becomes 45, where it
    // stays.
    EXPECT_EQ(spinText(d), "10");
    EXPECT_EQ(spins(d, true, 5), (std::vector<std::string>{"20", "30", "40", "45", "45"}));
    const size_t before = sent();
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    ASSERT_TRUE(answered(before + 1));
    const auto pours = queries(3403);
    ASSERT_EQ(pours.size(), 1u);
    EXPECT_EQ(pours[0].value("Num"), "45");
    EXPECT_EQ(pours[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_TRUE(queries(3402).empty());
    frames(2);
    EXPECT_FALSE(shown(d));
    // 155 + 45 = 200, written to the friend's user data and not to the player's.
    EXPECT_EQ(locked([&] { return dataPool()->m_fridUserInfo.uFeedNum; }), 200u);
}

TEST_F(RanchDialogsGl, DecreasingGoesDownByStepsAndStaysAtOne) {
    Ranches r;
    // Room for 100 - 85 = 15 with 40 held, so the amount starts at 15. Down from there comes 5,
    // and the next step would pass below 1 and stops at 1.
    r.fill = 85;
    r.stock = 40;
    start(r);
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(spinText(d), "15");
    EXPECT_EQ(spins(d, false, 3), (std::vector<std::string>{"5", "1", "1"}));
    // Going up from 1 gives 10, not 11. The step after that would be 20 and is cut to the maximum
    // of 15.
    EXPECT_EQ(spins(d, true, 2), (std::vector<std::string>{"10", "15"}));
}

// A fill above the capacity leaves no room at all (not a wrapped room of the
// whole stock), and pouring nothing says the trough is full.
TEST_F(RanchDialogsGl, AFillAboveTheCapacityLeavesNoRoom) {
    Ranches r;
    r.fill = 110;
    r.stock = 50;
    start(r);
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    // In unsigned arithmetic 100 - 110 would be 4294967286, and the smaller of that and the stock
    // would offer 50. The room has to be taken as 0 before the two are compared.
    EXPECT_EQ(spinText(d), "0");
    EXPECT_EQ(locked([&] { return d->getState().maximum; }), 0u);
    const size_t before = sent();
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    frames(2);
    EXPECT_EQ(lastToast(), "[34021]");
    EXPECT_EQ(sent(), before);
    EXPECT_TRUE(shown(d));
}

TEST_F(RanchDialogsGl, NothingChosenWithRoomLeftAsksForAnAmount) {
    Ranches r;
    r.fill = 60;
    r.stock = 50;
    start(r);
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(locked([&] { return d->getState().maximum; }), 40u);
    // Set directly, because the spinner stops at 1 and cannot be brought to 0 by taps. The maximum
    // is 40 here, so the toast asks for an amount, whereas a maximum of 0 reports a full trough.
    locked([&] { d->getState().amount = 0; });
    const size_t before = sent();
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    frames(2);
    EXPECT_EQ(lastToast(), "[51035]");
    EXPECT_EQ(sent(), before);
}

TEST_F(RanchDialogsGl, AFriendTooFarAboveThePlayerIsNotFed) {
    Ranches r;
    r.stock = 60;
    r.level = 10;
    r.friendLevel = 15;
    start(r);
    ASSERT_TRUE(visit());
    // The margin is exclusive: 15 - 10 = 5 reaches it and is refused, with the margin in the
    // toast, while 14 - 10 = 4 is let through further down.
    locked([&] { dataPool()->setParam(CDataPool::PARAM_FEED_LEVEL_GAP, 5); });
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    const size_t before = sent();
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    frames(2);
    EXPECT_EQ(lastToast(), "[53378:5]");
    EXPECT_EQ(sent(), before);
    EXPECT_TRUE(shown(d));
    // One level less is within the margin.
    locked([&] { dataPool()->m_fridUserInfo.uLevel = 14; });
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(queries(3403).size(), 1u);
}

TEST_F(RanchDialogsGl, WithoutFeedTheButtonLeadsToTheShopAtTheNormalFeed) {
    Ranches r;
    r.stock = 0;
    start(r);
    CFeedMainDialog* d = openFeed();
    ASSERT_NE(d, nullptr);
    locked([&] {
        EXPECT_TRUE(d->getState().buyMode);
        EXPECT_EQ(d->getState().feedObjId, 0u) << "no feed held, no object id";
        EXPECT_EQ(d->getState().hint->getText(), "[41024]");
        EXPECT_EQ(d->getState().action->getTextureIdOrNone(), CFeedMainDialog::kBuyTexture);
    });
    const size_t before = sent();
    ASSERT_TRUE(tap(CFeedMainDialog::kActionId));
    ASSERT_TRUE(answered(before + 1));
    EXPECT_FALSE(shown(d));
    const auto all = queries();
    // The tap sent one message and no more. The market was left out when the ranch was loaded, so
    // its feed list has to be asked for now, and the shop can open at the item once it has come.
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back().act, kShopList);
    EXPECT_EQ(all.back().value("Feed"), "1");
    EXPECT_TRUE(queries(3402).empty());
    expectShopAt(SHOP_ACT_FEED, kNormalFeed);
}

// The feed command and the crib open one dialog, found again and made modal on
// every showing.
TEST_F(RanchDialogsGl, TheCommandAndTheCribOpenTheSameDialogEachTimeModal) {
    start({});
    CFeedMainDialog* first = openFeed();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(tap(CFeedMainDialog::kCloseId));
    EXPECT_FALSE(shown(first));
    locked([&] {
        // The modal state is taken off and the fill changed while the dialog is hidden. Opening it
        // the other way must set both right, which shows that the work is done at each showing and
        // not just when the dialog is made.
        first->setModal(false);
        dataPool()->m_myUserInfo.uFeedNum = 90;
        CameraScreens().openFeedDialog();
    });
    frames(1);
    EXPECT_TRUE(shown(first));
    locked([&] {
        EXPECT_TRUE(first->isModal());
        EXPECT_EQ(first->getState().fill->getCaption(), "90/100") << "refilled";
    });
    EXPECT_EQ(openFeed(), first);
}

// ---- expansion -------------------------------------------------------------------------

TEST_F(RanchDialogsGl, ABalanceEqualToThePriceBuysAStepAndTheDialogStaysWithNewPrices) {
    start({});
    ExpendDialog* d = openExpend();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shown(d));
    EXPECT_TRUE(locked([&] { return d->isModal(); }));
    // The default prices, gold first and premium currency second. The premium balance is exactly
    // 20, so the comparison with the price must let equality through.
    EXPECT_EQ(locked([&] { return d->getNeedText()->getText(); }), "[53010:5000|20]");
    const size_t before = sent();
    ASSERT_TRUE(tap(ExpendDialog::kQvBId));
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    const auto steps = queries(3513);
    ASSERT_EQ(steps.size(), 1u);
    // Type 1 pays with premium currency, type 0 with gold, as the second purchase below shows.
    EXPECT_EQ(steps[0].value("Type"), "1");
    EXPECT_TRUE(shown(d)) << "open for the next step";
    locked([&] {
        // The level goes from 20 to 21 and the balance from 20 to 0. The need text then shows the
        // prices that came with the reply.
        EXPECT_EQ(dataPool()->m_myUserInfo.uFeedLevel, 21u);
        EXPECT_EQ(dataPool()->m_myUserInfo.uQvB, 0u);
        EXPECT_EQ(d->getNeedText()->getText(), "[53010:6000|22]") << "the server's next prices";
    });
    const auto boxes = animations();
    ASSERT_EQ(boxes.size(), 1u);
    // A search from position 0 that must find its text at 0, which checks the beginning of the
    // string and leaves the rest open.
    EXPECT_EQ(boxes[0].rfind("5801 10 [51032:20|0]", 0), 0u) << boxes[0];

    // Gold equal to the price is enough as well.
    ASSERT_TRUE(settle());
    // Sets the gold to just the price of the next step, whatever the reply made of either, so that
    // equality is tested for this currency too. The reward animation had to end first, since
    // touches are not taken while it runs.
    locked([&] { dataPool()->m_myUserInfo.uGold = dataPool()->m_myUserInfo.uUpGold; });
    ASSERT_TRUE(tap(ExpendDialog::kGoldId));
    ASSERT_TRUE(answered(before + 2));
    ASSERT_EQ(queries(3513).size(), 2u);
    EXPECT_EQ(queries(3513)[1].value("Type"), "0");
}

TEST_F(RanchDialogsGl, ShortOfPremiumCurrencyOffersTheTopUpAsTheChannelAllows) {
    Ranches r;
    // One short of the price of 20.
    r.qvb = 19;
    start(r);
    ExpendDialog* d = openExpend();
    ASSERT_NE(d, nullptr);
    // On channel 11900 the pay state decides: 1 gives a toast alone, 2 offers the top-up box. The
    // last row has another channel and platform and ends in a different return code.
    const struct {
        int channel, state;
        e_act_sysyem_type platform;
        bool box;
        int code;
    } cases[] = {
        {11900, 1, ACT_SYS_OWN, false, 0},
        {11900, 2, ACT_SYS_OWN, true, ExitCode::RET_TOP_UP},
        {10000, 0, ACT_SYS_NO_NATIVE, true, ExitCode::RET_TOP_UP_10004},
    };
    const size_t before = sent();
    for (const auto& c : cases) {
        // Channel and state in one number, such as 119002 for channel 11900 with state 2, so a
        // failure names its row.
        SCOPED_TRACE(c.channel * 10 + c.state);
        ExitCode::s_RetCode = 0;
        locked([&] {
            dataPool()->m_nChannel = c.channel;
            dataPool()->m_nPayChannelOpen = c.state;
            dataPool()->setActType(c.platform);
        });
        // Counted before the tap, so the row without a box can show that its toast is new and not
        // left from earlier.
        const size_t toasts = world().toasts().size();
        ASSERT_TRUE(tap(ExpendDialog::kQvBId));
        frames(1);
        ASSERT_EQ(world().boxShown(), c.box);
        if (c.box) {
            EXPECT_EQ(world().boxTitle(), "[53324]");
            EXPECT_EQ(world().boxText(), "[32881]");
            // The return code is checked after this button, once the box has closed. The row
            // without a box must leave the code at the 0 set above.
            ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); })));
            frames(1);
            EXPECT_FALSE(world().boxShown());
        } else {
            EXPECT_EQ(world().toasts().size(), toasts + 1);
            EXPECT_EQ(lastToast(), "[53443]");
        }
        EXPECT_EQ(ExitCode::s_RetCode.load(), c.code);
    }
    EXPECT_EQ(sent(), before) << "nothing is sent when short";
}

TEST_F(RanchDialogsGl, ShortOfGoldOrAtTheMaximumNothingIsSent) {
    Ranches r;
    // One below the gold price of 5000.
    r.gold = 4999;
    start(r);
    ExpendDialog* d = openExpend();
    ASSERT_NE(d, nullptr);
    const size_t before = sent();
    ASSERT_TRUE(tap(ExpendDialog::kGoldId));
    frames(1);
    EXPECT_EQ(lastToast(), "[32882]");
    locked([&] { dataPool()->m_myUserInfo.uFeedLevel = dataPool()->m_myUserInfo.uMaxFeedLevel; });
    // The premium balance still equals the price, so money cannot be what stops this purchase; the
    // toast has to come from the maximum level.
    ASSERT_TRUE(tap(ExpendDialog::kQvBId));
    frames(1);
    EXPECT_EQ(lastToast(), "[51014]");
    EXPECT_EQ(sent(), before);
    ASSERT_TRUE(tap(ExpendDialog::kCloseId));
    EXPECT_FALSE(shown(d));
}

TEST_F(RanchDialogsGl, TheStepToTheMaximumClosesTheDialog) {
    Ranches r;
    // One step below the maximum of 30. The reply brings the level there and closes the dialog,
    // while below the maximum it stays open for the next purchase.
    r.feedLevel = 29;
    start(r);
    ExpendDialog* d = openExpend();
    ASSERT_NE(d, nullptr);
    const size_t before = sent();
    ASSERT_TRUE(tap(ExpendDialog::kGoldId));
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    EXPECT_EQ(locked([&] { return dataPool()->m_myUserInfo.uFeedLevel; }), 30u);
    EXPECT_FALSE(shown(d));
    EXPECT_EQ(openExpend(), d) << "found again";
}

// ---- clear tracks ----------------------------------------------------------------------

TEST_F(RanchDialogsGl, WithoutACleaningToolTheDialogLeadsToTheShop) {
    Ranches r;
    r.track = 30001;
    r.trackSeconds = 600;
    start(r);
    ClearTrackToolDialog* d = clearTrack(kPlayer, WHOSE_OWN_RANCH);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shown(d));
    locked([&] {
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->getHeldTools(), 0u);
        EXPECT_EQ(d->getTitle()->getText(), "[41045]");
        const std::string text = d->getContent()->getText();
        // The content begins with text 53161, and a second text tells how things stand with the
        // tool: 53163 when none is held, 53162 when there is one.
        EXPECT_EQ(text.rfind("[53161:", 0), 0u) << text;
        EXPECT_NE(text.find("[53163]"), std::string::npos) << text;
    });
    const size_t before = sent();
    ASSERT_TRUE(tap(ClearTrackToolDialog::kOkId));
    ASSERT_TRUE(answered(before + 1));
    EXPECT_FALSE(shown(d));
    const auto all = queries();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back().act, kShopList);
    // The request asks for the tools' section, and no clearing message 3509 goes out with it.
    EXPECT_EQ(all.back().value("Prps"), "1");
    EXPECT_TRUE(queries(3509).empty());
    expectShopAt(SHOP_ACT_TOOL, kTool);
}

TEST_F(RanchDialogsGl, WithToolsTheOwnTrackIsClearedAndOneToolUsed) {
    Ranches r;
    r.track = 30001;
    r.trackSeconds = 600;
    r.tools = 2;
    start(r);
    ClearTrackToolDialog* d = clearTrack(kPlayer, WHOSE_OWN_RANCH);
    ASSERT_NE(d, nullptr);
    locked([&] {
        EXPECT_EQ(d->getHeldTools(), 2u);
        // With a tool in the pack the title changes as well, from 41045 to 53225.
        EXPECT_EQ(d->getTitle()->getText(), "[53225]");
        EXPECT_NE(d->getContent()->getText().find("[53162]"), std::string::npos);
    });
    const size_t before = sent();
    ASSERT_TRUE(tap(ClearTrackToolDialog::kOkId));
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    ASSERT_EQ(queries(3509).size(), 1u);
    // Message 3509 clears the own track and names no ranch, in the way the own pouring does.
    EXPECT_FALSE(queries(3509)[0].has("FarmID"));
    EXPECT_FALSE(shown(d));
    EXPECT_FALSE(world().waitingShown());
    locked([&] {
        // A track id of 0 means that there is no track. The reply also lowers the tool count, from
        // 2 to 1.
        EXPECT_EQ(dataPool()->m_mySceneInfo.uCurTrackID, 0u);
        const tag_base_pack_data* tool = dataPool()->m_packageInfo.valuePackElementById(PACK_ACT_TOOL, kTool);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->uNum, 1u) << "the server took one";
    });
    const auto boxes = animations();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "5805 1 [51005][53303:0.1]");
}

TEST_F(RanchDialogsGl, OnAVisitTheFriendsTrackIsClearedWithTheOwnTool) {
    Ranches r;
    r.tools = 1;
    r.friendTrack = 30001;
    r.friendTrackSeconds = 900;
    start(r);
    // The friend's ranch must be loaded before the command, which is then given the friend's id.
    // Clearing there is message 3510 with that id, and the friend's scene is the one that changes.
    ASSERT_TRUE(visit());
    ClearTrackToolDialog* d = clearTrack(kFriend, WHOSE_FRIEND_RANCH);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shown(d));
    const size_t before = sent();
    ASSERT_TRUE(tap(ClearTrackToolDialog::kOkId));
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    const auto clears = queries(3510);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_FALSE(shown(d));
    EXPECT_EQ(locked([&] { return dataPool()->m_fridSceneInfo.uCurTrackID; }), 0u);
}

// The close button only closes; a held count of 0 counts as none.
TEST_F(RanchDialogsGl, AToolCountOfZeroCountsAsNone) {
    Ranches r;
    r.track = 30001;
    r.trackSeconds = 600;
    start(r);
    // The entry is put in by hand, because scenario() leaves a tool with count 0 out. It must be
    // treated like no entry, so the title is the one that leads to the shop.
    locked([&] {
        std::unique_ptr<tag_base_pack_data> none = tag_base_pack_data::create(PACK_ACT_TOOL);
        none->uObjID = kTool;
        none->uNum = 0;
        dataPool()->m_packageInfo.addPackElement(std::move(none));
    });
    ClearTrackToolDialog* d = clearTrack(kPlayer, WHOSE_OWN_RANCH);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(locked([&] { return d->getTitle()->getText(); }), "[41045]");
    const size_t before = sent();
    ASSERT_TRUE(tap(ClearTrackToolDialog::kCloseId));
    frames(1);
    EXPECT_FALSE(shown(d));
    // Closing neither asks for the shop's list nor clears the track, so the number of messages
    // stays where it was.
    EXPECT_EQ(sent(), before);
}

} // namespace
} // namespace tillora::test
