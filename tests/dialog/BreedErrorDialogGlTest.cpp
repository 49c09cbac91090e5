// The breed-error dialog on headless Mesa through real taps, against the local
// game server playing the single-animal screen's ranches: its texts and counts by
// code and by what the player holds, the re-breeding item sent for the picked
// animal on the own and on a visited ranch, the routes to the store and the shop
// at item 11140, and the reply's reward box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FzClient/AnimalBarScreens.h"
#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/dialog/CBreedErrorDialog.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/AnimalScreenTest.h"

using namespace GEngine;
using namespace tillora::test::screen;

namespace tillora::test {
namespace {

using D = CBreedErrorDialog;

class BreedErrorDialogGl : public AnimalScreenTest {
protected:
    // Holds n of the tool (0: none).
    void hold(uint32_t tool, unsigned n) {
        locked([&] {
            CDataPool* pool = CDataPool::getInsance();
            pool->m_packageInfo.erasePackElementById(PACK_ACT_TOOL, tool);
            if (n == 0) return true;
            auto item = tag_base_pack_data::create(PACK_ACT_TOOL);
            item->uObjID = tool;
            item->uNum = n;
            item->bindBase(pool->getBaseData());
            return pool->m_packageInfo.addPackElement(std::move(item));
        });
    }
    void holdOnly(unsigned rebear, unsigned rebearMale, unsigned ligation, unsigned fallback) {
        hold(D::ITEM_REBEAR, rebear);
        hold(D::ITEM_REBEAR_MALE, rebearMale);
        hold(D::ITEM_LIGATION, ligation);
        hold(D::ITEM_FALLBACK, fallback);
    }
    void maleItemsOpen(bool open) {
        locked([&] {
            CDataPool::getInsance()->setParam(CDataPool::PARAM_HOSPITAL_BAR, open ? 1001 : 1000);
            return true;
        });
    }
    // The dialog shown for the code, as the unit bar's seam shows it.
    D* show(unsigned code) {
        D* dialog = locked([&] {
            m_screens.showBreedErrorDialog(code);
            return NavigateAction::createBreedErrorDIalog();
        });
        step(1);
        return dialog;
    }
    void pick(uint32_t id, bool visited = false) {
        locked([&] {
            CDataPool::getInsance()->getAnimalData(visited ? WHOSE_FRIEND_RANCH : WHOSE_OWN_RANCH).setPickAnimal(
                static_cast<int>(id));
            return true;
        });
    }
    bool visible(CView* view) { return locked([&] { return view->isVisible(); }); }
    std::string text(CTextView* view) { return locked([&] { return view->getText(); }); }
    // Taps OK and waits for the server's answer.
    void okAndWait(D* dialog) {
        const size_t before = answered();
        tapView(dialog->getOkButton());
        ASSERT_TRUE(waitAnswers(before + 1));
    }

    AnimalBarScreens m_screens;
};

// By code and by what is held (13501, 13502, 13401, 11140): title, body and the
// counts kept.
TEST_F(BreedErrorDialogGl, TheTextsAndCountsFollowWhatIsHeld) {
    maleItemsOpen(true);
    const struct {
        unsigned code;
        unsigned rebear, rebearMale, ligation, fallback;
        bool shown;
        const char* title;
        const char* body;
        int needed, fallbackHeld;
    } rows[] = {
        {36019, 2, 0, 0, 3, true, "[53291]", "[36019]", 2, 0},
        {36019, 0, 4, 0, 3, true, "[53291]", "[53198]", 0, 3},
        {36019, 0, 4, 1, 0, true, "[41045]", "[53197]", 0, 0},
        {36021, 1, 5, 0, 3, true, "[53291]", "[36021]", 5, 0},
        {36021, 2, 0, 0, 1, true, "[53291]", "[53390]", 0, 1},
        {36021, 2, 0, 0, 0, true, "[41045]", "[53389]", 0, 0},
        {53180, 0, 0, 1, 3, false, nullptr, nullptr, 0, 0},
        {53180, 2, 2, 0, 6, true, "[53291]", "[53200]", 0, 6},
        {53180, 2, 2, 0, 0, true, "[41045]", "[53187]", 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " held " + std::to_string(r.rebear) + "/" + std::to_string(r.rebearMale) +
                     "/" + std::to_string(r.ligation) + "/" + std::to_string(r.fallback));
        holdOnly(r.rebear, r.rebearMale, r.ligation, r.fallback);
        D* dialog = show(r.code);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(visible(dialog), r.shown);
        EXPECT_EQ(locked([&] { return dialog->getCode(); }), r.code);
        EXPECT_EQ(locked([&] { return dialog->getNeededHeld(); }), r.needed);
        EXPECT_EQ(locked([&] { return dialog->getFallbackHeld(); }), r.fallbackHeld);
        if (r.shown) {
            EXPECT_EQ(text(dialog->getTitle()), r.title);
            EXPECT_EQ(text(dialog->getBody()), r.body);
        }
        locked([&] {
            dialog->hidenDialog();
            return true;
        });
    }
}

// With the male items closed, 36021 is refused as the unit bar refuses it, and a
// later 36021 does not show the texts of the last showing.
TEST_F(BreedErrorDialogGl, ForMalesWhileTheirItemsAreClosedTheDialogRefuses) {
    maleItemsOpen(false);
    holdOnly(2, 0, 0, 0);
    takeToasts();
    D* dialog = show(36021);
    EXPECT_FALSE(visible(dialog));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53392]"});
    EXPECT_EQ(locked([&] { return dialog->getCode(); }), 0u) << "nothing of it was taken";
}

TEST_F(BreedErrorDialogGl, OkGivesThePickedAnimalTheReBreedingItemOnTheOwnRanch) {
    enterOwnRanch();
    pick(kBarrenCow);
    D* dialog = show(36019);
    ASSERT_TRUE(visible(dialog));
    ASSERT_EQ(locked([&] { return dialog->getNeededHeld(); }), 2) << "the scenario holds two";
    okAndWait(dialog);
    const auto sent = requestsOf(3415);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ObjID"), "13501");
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kBarrenCow));
    EXPECT_FALSE(sent[0].has("FarmID"));
    EXPECT_FALSE(visible(dialog)) << "the reply closes it";
    EXPECT_EQ(rewardBox(), 5805);
    EXPECT_EQ(rewardText(), "[53190:tool13501][53303:0.1]");
    EXPECT_EQ(locked([&] { return animal(kBarrenCow)->uCanBear; }), 1);
}

// A male takes the male item. The server's ranch holds none of it: its refusal is
// shown and the dialog stays open.
TEST_F(BreedErrorDialogGl, AMaleTakesTheMaleItemAndARefusalKeepsTheDialog) {
    maleItemsOpen(true);
    enterOwnRanch();
    hold(D::ITEM_REBEAR_MALE, 1);
    pick(kSickBull);
    D* dialog = show(36021);
    ASSERT_TRUE(visible(dialog));
    okAndWait(dialog);
    const auto sent = requestsOf(3415);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ObjID"), "13502");
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kSickBull));
    EXPECT_TRUE(locked([&] {
        auto* toast = dynamic_cast<CToastView*>(uiManager->getToastView());
        return toast && toast->isVisible() && !toast->getTextView()->getText().empty();
    })) << "the server's refusal";
    EXPECT_TRUE(visible(dialog));
    EXPECT_EQ(rewardBox(), 0);
}

TEST_F(BreedErrorDialogGl, OnAVisitedRanchTheFriendsAnimalIsNamedWithTheFarm) {
    enterRanch(kFriend);
    hold(D::ITEM_REBEAR, 1);
    pick(kFriendCow, true);
    D* dialog = show(36019);
    okAndWait(dialog);
    const auto sent = requestsOf(3416);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ObjID"), "13501");
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kFriendCow));
    EXPECT_EQ(sent[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_TRUE(requestsOf(3415).empty());
    EXPECT_FALSE(visible(dialog));
}

// The picked animal went before OK: nothing is sent and the dialog stays.
TEST_F(BreedErrorDialogGl, WithThePickedAnimalGoneOkSendsNothing) {
    enterOwnRanch();
    pick(kBarrenCow);
    D* dialog = show(36019);
    locked([&] {
        CDataPool::getInsance()->getAnimalData(WHOSE_OWN_RANCH).setPickAnimal(999);
        return true;
    });
    const size_t before = server->server().requests().size();
    tapView(dialog->getOkButton());
    step(3);
    EXPECT_EQ(server->server().requests().size(), before);
    EXPECT_TRUE(visible(dialog));
}

// Without the needed item OK leads to the store at 11140 when it is held, else
// to the shop at it, asking for that list first (each list once: it is kept);
// the dialog goes either way.
TEST_F(BreedErrorDialogGl, WithoutTheItemOkLeadsToTheStoreOrTheShopAt11140) {
    const struct {
        unsigned code;
        unsigned fallback;
        const char* listStamp;
    } rows[] = {
        {36019, 0, "SttMkt"},
        {53180, 1, "SttPack"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " with " + std::to_string(r.fallback) + " of 11140");
        holdOnly(0, 0, 0, r.fallback);
        D* dialog = show(r.code);
        ASSERT_TRUE(visible(dialog));
        const size_t before = answered();
        tapView(dialog->getOkButton());
        EXPECT_FALSE(visible(dialog));
        ASSERT_TRUE(waitAnswers(before + 1));
        const auto lists = requestsOf(1088);
        ASSERT_FALSE(lists.empty());
        EXPECT_TRUE(lists.back().has(r.listStamp)) << "the list asked for";
        EXPECT_TRUE(lists.back().has("Prps")) << "the tools";
        EXPECT_TRUE(requestsOf(3415).empty());
    }
}

TEST_F(BreedErrorDialogGl, CancelOnlyCloses) {
    holdOnly(2, 0, 0, 0);
    D* dialog = show(36019);
    const size_t before = server->server().requests().size();
    tapView(dialog->getCancelButton());
    EXPECT_FALSE(visible(dialog));
    step(3);
    EXPECT_EQ(server->server().requests().size(), before);
}

} // namespace
} // namespace tillora::test
