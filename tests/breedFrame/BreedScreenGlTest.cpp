// The breeding screen through real taps on headless Mesa against the local game
// server: opened from the unit bar's breed button after the collection list,
// the pair, the partner spinner and the card count; breeding sends the act the
// server answers, a success closes the screen with its animations; too few cards
// open the shortfall box instead; on a friend's ranch the pair turns round and
// the commission counts; a partner that a reply removes is never sent.
#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/BreedListCell.h"
#include "FzClient/breedFrame/BreedListFrame.h"
#include "FzClient/breedFrame/CBreedCompendBar.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/breedFrame/CBreedItemBar.h"
#include "FzClient/breedFrame/CBreedItemState.h"
#include "FzClient/breedFrame/CompendItem.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/BreedScreenTest.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using namespace breed;

constexpr int kGeniusList = 3608;
constexpr int kBreedOwn = 3601;
constexpr int kBreedFriend = 3602;
constexpr int kSystemBreed = 3604;

class BreedScreenGl : public BreedScreenTest {
protected:
    // The acts the server saw since the ranch was loaded, in order, the settles
    // left out.
    std::vector<int> actsSent() {
        std::vector<int> out;
        for (const auto& r : env->acts()) out.push_back(r.act);
        out.erase(out.begin());
        return out;
    }
    void setHeld(uint32_t item, unsigned count) {
        locked([&] {
            if (tag_base_pack_data* held = dataPool()->m_packageInfo.valuePackElementById(PACK_ACT_TOOL, item))
                held->uNum = count;
        });
    }
};

// Tests 3 of the issue: 3608 first, then the screen with its partner count; six
// cards send 3601 with the pair; P 1 closes the screen with 5814, the new kind a
// second 5814.
TEST_F(BreedScreenGl, ABreedableAnimalOpensTheScreenAndBreedsWithItsPartner) {
    ASSERT_TRUE(breedFrom(kDoe));
    EXPECT_EQ(actsSent(), std::vector<int>{kGeniusList}) << "the collection list comes first";
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(locked([&] { return NavigateAction::topQvFrame() == screen && screen->isVisible(); }));
    EXPECT_EQ(locked([&] { return screen->getLeftId(); }), kDoe);
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kPonyStallion) << "the first fit own animal";
    // Fit: the pony stallion and the bull; the hungry pony, the doe and the pet are not.
    EXPECT_EQ(locked([&] { return screen->getPartnerSpin()->getSpinText(); }), "1/2");
    EXPECT_EQ(textOf(screen->getCardText()), "[53141:6/6]") << "deer 4 + pony 3 - 1";
    EXPECT_EQ(textOf(screen->getPartnerText()), "[53077]");
    EXPECT_EQ(textOf(screen->getRightBar()->getKindLabel()), "pony");
    EXPECT_EQ(textOf(screen->getLeftBar()->getOwnerLabel()), "owner");
    // The odds of the pony and the doe: the deer never collected, the pony not either.
    EXPECT_EQ(textOf(screen->getOddsBar()->getFirstLine()->getText()), "[53134]30.00%");
    EXPECT_EQ(textOf(screen->getOddsBar()->getRestLine()->getText()), "[51038]60.00%");
    EXPECT_EQ(textOf(screen->getOddsBar()->getNote()), "[53179:" + std::to_string(12 << 1) + "]")
        << "the cow at 12 in slot 5";

    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    const auto sent = env->acts(kBreedOwn);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("AnmlID1"), std::to_string(kDoe));
    EXPECT_EQ(sent[0].value("AnmlID2"), std::to_string(kPonyStallion));
    EXPECT_EQ(sent[0].value("Num"), "0");
    EXPECT_EQ(sent[0].value("uEnergy"), "0");
    EXPECT_FALSE(sent[0].has("FarmID"));

    // P 1 with the deer: the screen goes, the reward and the first deer.
    EXPECT_TRUE(locked([&] { return NavigateAction::topQvFrame() != screen && !screen->isVisible(); }));
    const std::vector<std::string> shown = env->queued();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("5814 0 5 -1 ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("[51036:deer]"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "5814 0 0 -1 [53159:deer]");
    EXPECT_EQ(locked([&] { return dataPool()->getAnimalData(WHOSE_OWN_RANCH).getMatchLevel(11); }), 1);
    EXPECT_EQ(locked([&] { return animal(WHOSE_OWN_RANCH, kDoe)->uCanBear; }), 0) << "the server's answer";
}

// Test 4 of the issue: five cards for a need of six open the shortfall box and
// send nothing; its button hides the screen and opens the shop's tools at 11181.
TEST_F(BreedScreenGl, TooFewCardsOpenTheShortfallBoxThatLeadsToTheShop) {
    setHeld(11181, 5);
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(screen->getCardText()), "[53141:5/6]");
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    EXPECT_TRUE(env->acts(kBreedOwn).empty()) << "nothing is sent";
    ASSERT_TRUE(env->boxShown());
    EXPECT_EQ(env->boxTitle(), "[41045]");
    EXPECT_EQ(env->boxText(), "[53167:6]");

    ASSERT_TRUE(env->tapBoxButton());
    ASSERT_TRUE(env->settle());
    env->frames(2);
    EXPECT_FALSE(env->boxShown());
    EXPECT_FALSE(locked([&] { return screen->isVisible(); })) << "the box closes the screen";
    // The tools list came with the ranch: the shop opens at once, at the card.
    CShopFrame* shop = locked([] { return CShopFrame::find(); });
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(locked([&] { return NavigateAction::topQvFrame() == shop && shop->isVisible(); }));
    EXPECT_EQ(locked([&] { return shop->getItemState()->getShownKind(); }), SHOP_ACT_TOOL);
    EXPECT_EQ(locked([&] { return shop->getItemState()->getShownObjId(); }), 11181u);
    EXPECT_TRUE(env->acts(kBreedOwn).empty());
}

// Test 5 of the issue: on friend 20004's ranch the player's animal goes as
// AnmlID1 with FarmID; the totem's commission is told on showing, and gold one
// short of it refuses before anything is sent.
TEST_F(BreedScreenGl, OnAFriendsRanchThePlayersAnimalGoesFirstAndTheCommissionCounts) {
    ASSERT_TRUE(env->visit(kFriend));
    newToasts();
    ASSERT_NE(locked([&] { return animal(WHOSE_FRIEND_RANCH, kFriendDoe); }), nullptr);
    ASSERT_TRUE(breedFrom(kFriendDoe, WHOSE_FRIEND_RANCH));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(newToasts(), std::vector<std::string>{"[53283:50]"});
    EXPECT_EQ(locked([&] { return screen->getLeftWhose(); }), WHOSE_FRIEND_RANCH);
    EXPECT_EQ(textOf(screen->getLeftBar()->getOwnerLabel()), "friend");
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kPonyStallion) << "always the player's own";

    locked([&] { dataPool()->m_myUserInfo.uGold = kCommission - 1; });
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    EXPECT_EQ(newToasts(), std::vector<std::string>{"[53284:50]"});
    EXPECT_TRUE(env->acts(kBreedFriend).empty());

    locked([&] { dataPool()->m_myUserInfo.uGold = kCommission; });
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    const auto sent = env->acts(kBreedFriend);
    ASSERT_EQ(sent.size(), 1u) << "gold equal to the commission is enough";
    EXPECT_EQ(sent[0].value("AnmlID1"), std::to_string(kPonyStallion));
    EXPECT_EQ(sent[0].value("AnmlID2"), std::to_string(kFriendDoe));
    EXPECT_EQ(sent[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_EQ(sent[0].value("Num"), "0");
    EXPECT_TRUE(env->acts(kBreedOwn).empty());
}

// Test 6 of the issue, first half: a poll's reply takes the partner away while
// the screen shows it. Nothing is sent for it: the screen finds the next partner
// and shows it; the next tap breeds with that one.
TEST_F(BreedScreenGl, APartnerAPollRemovesIsNeverSent) {
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(locked([&] { return screen->getPartnerId(); }), kPonyStallion);
    // The poll's follow-up pull: the stallion is gone from the ranch.
    const std::string grown = "<uCurSeason>3</uCurSeason><uCanBear>1</uCanBear>";
    const auto entry = [&](uint32_t id, uint32_t kind, const std::string& more) {
        return "<Item><uID>" + std::to_string(id) + "</uID><uBaseID>" + std::to_string(kind) + "</uBaseID>" + more +
               "</Item>";
    };
    server()->script(1088, devserver::Envelope(1088)
                               .result("<Anml><Stt>9</Stt><Mode>1</Mode>" + entry(kDoe, kDeer, grown) +
                                       entry(kHungryPony, kPony, grown + "<nSex>1</nSex><uHunger>1</uHunger>") +
                                       entry(kBull, kCow, grown + "<nSex>1</nSex>") + "</Anml>")
                               .reply());
    locked([] { RanchInfoRequest::startChangeRequest(20001, WHOSE_OWN_RANCH, STT_BIT_ANML, nullptr); });
    ASSERT_TRUE(env->settle());
    ASSERT_EQ(locked([&] { return animal(WHOSE_OWN_RANCH, kPonyStallion); }), nullptr);

    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    EXPECT_TRUE(env->acts(kBreedOwn).empty()) << "nothing for the stallion that went";
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kBull);
    EXPECT_EQ(textOf(screen->getRightBar()->getKindLabel()), "cow");
    EXPECT_EQ(locked([&] { return screen->getPartnerSpin()->getSpinText(); }), "1/1");

    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    const auto sent = env->acts(kBreedOwn);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("AnmlID2"), std::to_string(kBull));
}

// The left animal a reply removes closes the screen with 10018 at the next touch.
TEST_F(BreedScreenGl, ALeftAnimalThatWentClosesTheScreen) {
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    locked([&] { dataPool()->getAnimalData(WHOSE_OWN_RANCH).eraseActiveAnimalById(kDoe, true); });
    newToasts();
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    EXPECT_EQ(newToasts(), std::vector<std::string>{"[10018]"});
    EXPECT_FALSE(locked([&] { return screen->isVisible() || NavigateAction::topQvFrame() == screen; }));
    EXPECT_TRUE(env->acts(kBreedOwn).empty());
}

// The partner spinner steps over the animals that may not be partner and stops
// at both ends.
TEST_F(BreedScreenGl, ThePartnerSpinnerStopsAtBothEnds) {
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    SpinFrame* spin = screen->getPartnerSpin();
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(spin->getMinusButton()); })));
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kPonyStallion) << "no wrap to the last";
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(spin->getPlusButton()); })));
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kBull) << "the hungry pony is passed over";
    EXPECT_EQ(locked([&] { return spin->getSpinText(); }), "2/2");
    EXPECT_EQ(textOf(screen->getCardText()), "[53141:6/5]") << "deer 4 + cow 2 - 1";
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(spin->getPlusButton()); })));
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kBull) << "no wrap to the first";
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(spin->getMinusButton()); })));
    EXPECT_EQ(locked([&] { return screen->getPartnerId(); }), kPonyStallion);
    EXPECT_EQ(locked([&] { return spin->getSpinText(); }), "1/2");
}

// Doctors: one more than held opens the box and the odds bar keeps counting only
// the doctors chosen; to the maximum takes what is held.
TEST_F(BreedScreenGl, DoctorsBeyondThoseHeldOpenTheBoxAndCountNothing) {
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapAndSettle(screen->getToMaxButton()));
    EXPECT_EQ(locked([&] { return screen->getDoctorsChosen(); }), kDoctors);
    EXPECT_EQ(locked([&] { return screen->getOddsBar()->getMatchDoctorNum(); }), kDoctors);
    EXPECT_EQ(textOf(screen->getOddsBar()->getSecondLine()->getText()), "[53134]35.00%") << "10% + 5 x 5%";

    SpinFrame* doctors = screen->getDoctorSpin();
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(doctors->getPlusButton()); })));
    ASSERT_TRUE(env->boxShown());
    EXPECT_EQ(env->boxTitle(), "[41045]");
    EXPECT_EQ(env->boxText(), "[53076]");
    EXPECT_EQ(locked([&] { return screen->getDoctorsChosen(); }), kDoctors);
    EXPECT_EQ(locked([&] { return screen->getOddsBar()->getMatchDoctorNum(); }), kDoctors)
        << "the bar counts no doctor that was not added";
    EXPECT_EQ(locked([&] { return doctors->getSpinText(); }), std::to_string(kDoctors));

    locked([&] { env->screen().box()->setVisible(false); });
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    const auto sent = env->acts(kBreedOwn);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("Num"), std::to_string(kDoctors));
}

// At the useful maximum one more doctor is refused with 53133 before the box.
TEST_F(BreedScreenGl, ADoctorPastTheUsefulMaximumIsRefused) {
    setHeld(13101, 40);
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapAndSettle(screen->getToMaxButton()));
    // 6000 left: 5800 above the floor and half of the first 3000: 15 doctors.
    ASSERT_EQ(locked([&] { return screen->getDoctorsChosen(); }), 15u);
    newToasts();
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(screen->getDoctorSpin()->getPlusButton()); })));
    EXPECT_EQ(newToasts(), std::vector<std::string>{"[53133]"});
    EXPECT_FALSE(env->boxShown());
    EXPECT_EQ(locked([&] { return screen->getOddsBar()->getMatchDoctorNum(); }), 15u);
}

// Test 6 of the issue, second half: the system-partner dialog; OK hands the
// screen a partner of sex 1 at the kind's last stage.
TEST_F(BreedScreenGl, TheSystemDialogGivesAMalePartnerAtItsLastStage) {
    locked([&] { dataPool()->setParam(CBreedFrame::kSystemLevelParam, 40); });
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    newToasts();
    ASSERT_TRUE(tapAndSettle(screen->getSystemButton()));
    EXPECT_EQ(newToasts(), std::vector<std::string>{"[53123:40]"}) << "level 30 is below 40";
    EXPECT_FALSE(locked([&] { return screen->isSystemMode(); }));

    locked([&] { dataPool()->setParam(CBreedFrame::kSystemLevelParam, 10); });
    ASSERT_TRUE(tapAndSettle(screen->getSystemButton()));
    ASSERT_TRUE(locked([&] { return screen->isSystemMode(); }));
    BreedDialog* dialog = systemDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(locked([&] { return dialog->isVisible() && dialog->isModal(); }));
    EXPECT_EQ(locked([&] { return dialog->getPartnerSex(); }), 1);
    // The system kinds: the cow and the pony, one page.
    EXPECT_EQ(locked([&] { return dialog->getList()->getSpinner()->getSpinText(); }), "1/1");
    EXPECT_EQ(textOf(dialog->getDetails()->getName()), "cow") << "the first kind is selected";
    ASSERT_TRUE(tapAndSettle(locked([&] { return static_cast<CView*>(dialog->getList()->cellAt(1)); })));
    EXPECT_EQ(textOf(dialog->getDetails()->getName()), "pony");
    EXPECT_EQ(textOf(dialog->getDetails()->getStar()), "[53086:3]");

    ASSERT_TRUE(tapAndSettle(dialog->getOkButton()));
    EXPECT_FALSE(locked([&] { return dialog->isVisible(); }));
    const Animal* partner = locked([&] { return screen->getSystemPartner(); });
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(locked([&] { return partner->uBaseID; }), kPony);
    EXPECT_EQ(locked([&] { return partner->nSex; }), 1);
    EXPECT_EQ(locked([&] { return partner->uCurSeason; }), 4u);
    EXPECT_EQ(textOf(screen->getRightBar()->getOwnerLabel()), "[53082]");
    EXPECT_EQ(textOf(screen->getRightBar()->getGrowth()), "[53301]  3/3");
    EXPECT_EQ(textOf(screen->getCardText()), "[53142:3/6]");
    EXPECT_EQ(textOf(screen->getPartnerText()), "[53078]");

    // Six system cards are needed, three held: the box, nothing sent.
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    EXPECT_EQ(env->boxText(), "[53168:6]");
    EXPECT_TRUE(env->acts(kSystemBreed).empty());
    locked([&] { env->screen().box()->setVisible(false); });
    setHeld(11182, 6);
    ASSERT_TRUE(tapAndSettle(screen->getBreedButton()));
    const auto sent = env->acts(kSystemBreed);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kDoe));
    EXPECT_EQ(sent[0].value("ObjID"), std::to_string(kPony));
}

// The odds bar opens the own ranch's atlas over the screen.
TEST_F(BreedScreenGl, TheOddsBarOpensTheAtlas) {
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapAndSettle(screen->getOddsBar()));
    CView* atlas = find(NavigateAction::VIEW_ID_GENIUS_GRAPH);
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(locked([&] { return atlas->isVisible() && atlas->isModal(); }));
    EXPECT_TRUE(locked([&] { return NavigateAction::topQvFrame() == screen; })) << "the screen stays under it";
}

} // namespace
} // namespace tillora::test
