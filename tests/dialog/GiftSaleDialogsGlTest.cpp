// The gift and the sell-all dialogs on headless Mesa through real taps, against
// the local game server playing a ranch of the player and a friend: what the
// gift text says, the fee and level checks before the gift goes, the gift sent to
// the visited friend and its reply; the two product classes ticked, what is sold
// of them, the reward over a shown store.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/ClickView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/dialog/CSaleProoductDialog.h"
#include "FzClient/dialog/ClickTalBar.h"
#include "FzClient/dialog/PresentDialog.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/RepliesHandled.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The ids here are written out again as literals in scenario() and catalogue(), so a change must
// be made in all three places.
constexpr uint32_t kFriend = 20002;
constexpr uint32_t kTool = 4001;      // a tool, "T4001"
constexpr uint32_t kMilk = 2001;      // a product of class 1
constexpr uint32_t kWool = 2002;      // a product of class 2
// The giver and the friend must both reach this level; the refusal rows use 9, one below it.
constexpr int kGiftLevel = 10;        // parameter 69
constexpr int kGift = 3303;
constexpr int kSaleAll = 3301;

// A text is expected as its id in brackets, followed by its formatted arguments: 53271 with T4001,
// 2 and pal reads [53271:T4001|2|pal]. The tests can thus check which text was chosen and with
// what values, apart from any wording. 53272 takes its last number as %lld because the whole fee
// can pass 32 bits.
TestLanguage::Texts texts() {
    return {{53359, ""}, {53271, "%s|%d|%s"}, {53272, "%d|%u|%lld"}, {53273, ""}, {53274, "%d"},
            {53280, "%s|%d|%s"}, {51011, ""}, {53154, ""}, {53155, ""}, {53156, ""}, {53157, ""},
            {53158, ""}, {33011, ""}, {53098, ""}};
}

// The player (gold 100, level 20) holds five T4001 with a gift fee of 30 a piece
// and three of the class-2 product; the friend is at level 20.
std::string scenario() {
    // This is the server's side of the ranch. The client's own copy is filled in SetUp, and the
    // two must agree at the start; a test may then change only the client's copy to steer the
    // checks made before sending.
    return "<Scenario><Ranch uid=\"20001\"><LScene stt=\"1\"><uLevel>20</uLevel><uGold>100</uGold>"
           "<strNick>me</strNick></LScene><Pack stt=\"1\">"
           "<Prps><uObjID>4001</uObjID><uNum>5</uNum><uFees>30</uFees></Prps>"
           "<Prdt><uObjID>2002</uObjID><uNum>3</uNum><uPrice>10</uPrice></Prdt></Pack></Ranch>"
           "<Ranch uid=\"20002\"><LScene stt=\"1\"><uLevel>20</uLevel><strNick>pal</strNick></LScene>"
           "<Pack stt=\"1\"/></Ranch></Scenario>";
}

// The client's base data: the names end up in the expected texts, and Class ties a product to one
// of the two ticks of the sale dialog.
respack::BaseDataXml catalogue() {
    respack::BaseDataXml xml;
    xml.item("Tools", {{"Id", "4001"}, {"PngId", "7601"}, {"Name", "T4001"}, {"Type", "8"}});
    xml.item("Products", {{"Id", "2001"}, {"PngId", "7501"}, {"Name", "P2001"}, {"Class", "1"}});
    xml.item("Products", {{"Id", "2002"}, {"PngId", "7502"}, {"Name", "P2002"}, {"Class", "2"}});
    return xml;
}

// The client's data pool and the server's scenario are set up separately here. Helpers touch
// dialogs and the pool under locked and run frames after releasing it.
class GiftSaleDialogsGl : public ScreenTestEnv {
protected:
    // The constructor runs before SetUp, so the texts and the scenario are in place when
    // ScreenTestEnv::SetUp starts.
    GiftSaleDialogsGl() {
        setup.texts = texts();
        setup.scenario = scenario();
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the pool is used.
        if (HasFatalFailure()) return;
        locked([&] {
            CDataPool* pool = dataPool();
            TiXmlDocument doc;
            ASSERT_TRUE(parseXmlText(doc, respack::writeBaseDataXml(catalogue()).c_str()));
            // The base data must be loaded before the hold calls below, since hold binds each item
            // to it.
            ASSERT_TRUE(pool->getBaseData().loadBaseData(doc));
            pool->m_myUserInfo.uGold = 100;
            pool->m_myUserInfo.uLevel = 20;
            tag_user_info& pal = pool->getCurUserInfo(WHOSE_FRIEND_RANCH);
            pal.uUserID = kFriend;
            pal.strNick = "pal";
            pal.uLevel = 20;
            pool->setParam(PresentDialog::kLevelParam, kGiftLevel);
            hold(PACK_ACT_TOOL, kTool, 5, 30);
            // Only the class 2 product is held. The sale tests need class 1 to be missing.
            hold(PACK_ACT_PRODUCT, kWool, 3, 0);
            CAnimatePool* animations = CAnimatePool::getInstance();
            ASSERT_TRUE(animations->LoadConfigFile(std::string()));
            // The sale's reward is queued in this pool, which works on the scene manager of the
            // test's world.
            animations->addSceneManager(world().scene());
        });
    }
    void TearDown() override {
        // The animation pool was given the world's scene manager, so it is destroyed before the
        // base TearDown.
        locked([] {
            CAnimatePool::destroyInstance();
            return true;
        });
        ScreenTestEnv::TearDown();
    }
    // Sets the amount held instead of adding to it: the old entry is erased first, and a num of 0
    // leaves none. Callers must be inside locked, as the function takes no lock itself.
    static void hold(e_package_act kind, uint32_t id, unsigned num, unsigned fee) {
        CDataPool* pool = CDataPool::getInsance();
        pool->m_packageInfo.erasePackElementById(kind, id);
        if (num == 0) return;
        auto item = tag_base_pack_data::create(kind);
        item->uObjID = id;
        item->uNum = num;
        item->uFees = fee;
        // The item is bound before it is moved into the pack, because the pointer is given away on
        // the next line.
        item->bindBase(pool->getBaseData());
        pool->m_packageInfo.addPackElement(std::move(item));
    }
    // Shows the gift dialog for kTool. The count is passed on unchecked, so a test can offer 0
    // pieces and see the dialog refuse them.
    PresentDialog* gift(unsigned count) {
        PresentDialog* dialog = locked([&] {
            PresentDialog* d = NavigateAction::createPresentDialog();
            if (d) d->showDialog(kTool, PACK_ACT_TOOL, count);
            return d;
        });
        frames(1);
        return dialog;
    }
    // Each call runs showDialog again, which the test of reopening uses to see the ticks reset.
    CSaleProoductDialog* sale() {
        CSaleProoductDialog* dialog = locked([&] {
            CSaleProoductDialog* d = NavigateAction::createSaleProductDialog();
            if (d) d->showDialog();
            return d;
        });
        frames(1);
        return dialog;
    }
    bool tapToggle(CSaleProoductDialog* dialog, int bit) {
        return tapView(locked([&] { return dialog->getBar()->getToggle(bit)->getBox(); }));
    }
    bool visible(CView* view) { return locked([&] { return view->isVisible(); }); }
    // The toast list keeps growing, so a test notes its size as a mark before a tap and reads only
    // what came later. The mark is capped at the size so that the start can't pass the end.
    std::vector<std::string> toastsSince(size_t mark) {
        const auto all = world().toasts();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }
    // Gives the animation at the head of the queue, or 0 when there is no pool or nothing is
    // queued.
    int queuedAnimation() {
        return locked([&] {
            const CAnimatePool* pool = CAnimatePool::peekInstance();
            return pool && pool->getQueueHead() ? pool->getQueueHead()->animId : 0;
        });
    }
};

// ---- the gift ---------------------------------------------------------------------

TEST_F(GiftSaleDialogsGl, TheGiftTextNamesItemCountFriendAndTheFeeInSixtyFourBits) {
    const struct {
        unsigned fee;
        unsigned count;
        const char* text;
    } rows[] = {
        {0, 2, "[53271:T4001|2|pal]"},
        {30, 5, "[53271:T4001|5|pal][53272:10|30|150]"},
        {3000000000u, 2, "[53271:T4001|2|pal][53272:10|3000000000|6000000000]"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        locked([&] {
            hold(PACK_ACT_TOOL, kTool, 5, r.fee);
            return true;
        });
        PresentDialog* dialog = gift(r.count);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(visible(dialog));
        EXPECT_EQ(locked([&] { return dialog->getText()->getText(); }), r.text);
    }
}

// Gold 0 and level 1 would fail both checks if the item had a fee. Only the client's copy is
// changed: the server still has 100 gold and a fee of 30, so two pieces cost 60 there and the gift
// goes through.
TEST_F(GiftSaleDialogsGl, AnItemWithoutFeeGoesWithoutTheGoldAndLevelChecks) {
    locked([&] {
        hold(PACK_ACT_TOOL, kTool, 5, 0);
        dataPool()->m_myUserInfo.uGold = 0;
        dataPool()->m_myUserInfo.uLevel = 1;
        return true;
    });
    PresentDialog* dialog = gift(2);
    // The mark is taken once the dialog is up and before the tap, so that only the reply's toast
    // is compared.
    const size_t toasts = world().toasts().size();
    ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
    ASSERT_TRUE(answered(1));
    const auto sent = queries(kGift);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_EQ(sent[0].value("ObjID"), std::to_string(kTool));
    EXPECT_EQ(sent[0].value("Num"), "2");
    EXPECT_FALSE(visible(dialog)) << "the reply closes it";
    EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{"[53280:T4001|2|pal]"});
}

// One piece's fee is checked against the gold though the text shows the whole
// fee; the server charges the whole and refuses, and the dialog stays.
TEST_F(GiftSaleDialogsGl, TheGoldIsCheckedAgainstOnePiecesFee) {
    PresentDialog* dialog = gift(5);
    ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
    ASSERT_TRUE(answered(1));
    const auto sent = queries(kGift);
    ASSERT_EQ(sent.size(), 1u) << "30 of 100 gold is enough for one piece";
    EXPECT_EQ(sent[0].value("Num"), "5");
    EXPECT_TRUE(visible(dialog)) << "the server refused 150 gold";
}

// Each row breaks one condition and keeps the others good, so its toast can come from that check
// alone. Gold 29 is one below the fee of 30, and level 9 one below the required 10.
TEST_F(GiftSaleDialogsGl, TooLittleGoldOrTooLowALevelOrNoCountSendsNothing) {
    const struct {
        const char* why;
        unsigned gold, ownLevel, friendLevel, count;
        std::string toast;
    } rows[] = {
        {"gold below one fee", 29, 20, 20, 5, "[53273]"},
        {"own level below", 100, 9, 20, 5, "[53274:10]"},
        {"friend's level below", 100, 20, 9, 5, "[53274:10]"},
        {"no pieces", 100, 20, 20, 0, "[51011]"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        // The rows share one pool, so each sets all three values again and nothing is left over
        // from the row before.
        locked([&] {
            dataPool()->m_myUserInfo.uGold = r.gold;
            dataPool()->m_myUserInfo.uLevel = r.ownLevel;
            dataPool()->getCurUserInfo(WHOSE_FRIEND_RANCH).uLevel = r.friendLevel;
            return true;
        });
        PresentDialog* dialog = gift(r.count);
        const size_t toasts = world().toasts().size();
        ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
        // These frames give a request time to go out if the dialog wrongly sent one; the check
        // after the loop covers all the rows.
        frames(3);
        EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{r.toast});
        EXPECT_TRUE(visible(dialog));
    }
    EXPECT_TRUE(queries(kGift).empty());
}

TEST_F(GiftSaleDialogsGl, CancelClosesTheGift) {
    PresentDialog* dialog = gift(1);
    ASSERT_TRUE(tapView(locked([&] { return dialog->getCancelButton(); })));
    EXPECT_FALSE(visible(dialog));
    frames(2);
    EXPECT_TRUE(queries(kGift).empty());
}

// ---- selling all products ---------------------------------------------------------------

TEST_F(GiftSaleDialogsGl, BothClassesTickedWithOnlyClassTwoHeldSellsClassTwo) {
    CSaleProoductDialog* dialog = sale();
    ASSERT_TRUE(visible(dialog));
    EXPECT_EQ(locked([&] { return dialog->getBar()->getMask(); }), 1) << "class 1 only";
    ASSERT_TRUE(tapToggle(dialog, ClickTalBar::CLASS_2));
    EXPECT_EQ(locked([&] { return dialog->getBar()->getMask(); }), 3);
    ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
    ASSERT_TRUE(answered(1));
    const auto sent = queries(kSaleAll);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("T"), "2");
    EXPECT_FALSE(visible(dialog));
    EXPECT_EQ(queuedAnimation(), 0) << "no store on show: the sale ends quietly";
    // The server had 100 gold and adds three pieces at 10, and the client's gold follows from the
    // reply.
    EXPECT_EQ(locked([&] { return dataPool()->m_myUserInfo.uGold; }), 130u) << "three at 10 gold";
}

// Two refusals with different texts. At first class 1 is ticked but only class 2 is held, giving
// 33011; then class 1 is unticked, the mask is 0 and 53158 comes. The mark is taken again between
// them to keep the toasts apart.
TEST_F(GiftSaleDialogsGl, NothingTickedOrNothingOfTheTickedHeldSendsNothing) {
    CSaleProoductDialog* dialog = sale();
    size_t toasts = world().toasts().size();
    ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
    EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{"[33011]"}) << "class 1 is not held";
    ASSERT_TRUE(tapToggle(dialog, ClickTalBar::CLASS_1));
    EXPECT_EQ(locked([&] { return dialog->getBar()->getMask(); }), 0);
    toasts = world().toasts().size();
    ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
    EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{"[53158]"});
    frames(2);
    EXPECT_TRUE(queries(kSaleAll).empty());
    EXPECT_TRUE(visible(dialog));
    // Reopened: class 1 ticked again.
    dialog = sale();
    // Showing the dialog again restores the first ticks, though it was left with none.
    EXPECT_EQ(locked([&] { return dialog->getBar()->getMask(); }), 1);
    EXPECT_TRUE(locked([&] { return dialog->getBar()->getToggle(ClickTalBar::CLASS_1)->isTicked(); }));
    EXPECT_FALSE(locked([&] { return dialog->getBar()->getToggle(ClickTalBar::CLASS_2)->isTicked(); }));
}

TEST_F(GiftSaleDialogsGl, OverAShownStoreTheSaleShowsItsReward) {
    // The store screen as far as the reply asks: a view of its id, shown.
    locked([&] {
        auto* store = new CFrame();
        store->setId(NavigateAction::VIEW_ID_STORE);
        store->setSize(10, 10);
        uiManager()->addContentView(store);
        return true;
    });
    CSaleProoductDialog* dialog = sale();
    ASSERT_TRUE(tapToggle(dialog, ClickTalBar::CLASS_2));
    ASSERT_TRUE(tapView(locked([&] { return dialog->getOkButton(); })));
    // The reply is handled on a worker. Waited for without frames: frames would
    // play the reward through and take it off the queue before it is looked at.
    ASSERT_TRUE(server().server().waitForAnswers(1));
    // The deadline turns a reply that is never handled into a failed assertion after 20 seconds
    // instead of a test that hangs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!repliesHandled(server().server()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(repliesHandled(server().server()));
    EXPECT_FALSE(visible(dialog));
    // The same sale without a store on show queues nothing, so the reward here comes from the
    // shown view with the store's id.
    ASSERT_EQ(queuedAnimation(), CSaleProoductDialog::kRewardAnimation);
    // The 30 in the last part is the sale's gold, three pieces at 10.
    EXPECT_EQ(locked([&] { return CAnimatePool::peekInstance()->getQueueHead()->text; }),
              "[53098][53303:0.1][53320:30]");
}

} // namespace
} // namespace tillora::test
