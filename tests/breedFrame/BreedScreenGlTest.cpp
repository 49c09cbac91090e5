// The breeding screen through real taps on headless Mesa against the local game
// server: opened from the unit bar's breed button after the collection list,
// the pair, the partner spinner and the card count; breeding sends the act the
// server answers, a success closes the screen with its animations; too few cards
// open the shortfall box instead; on a friend's ranch the pair turns round and
// the commission counts; a partner that a reply removes is never sent.
#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/BreedDialog.h"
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

    testing::internal::CaptureStderr();
    ASSERT_TRUE(env->tapBoxButton());
    ASSERT_TRUE(env->settle());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(env->boxShown());
    EXPECT_FALSE(locked([&] { return screen->isVisible(); })) << "the box closes the screen";
    // The tools list came with the ranch: the shop opens at once, where this build
    // has one.
    EXPECT_NE(said.find("the shop screen (view id 3)"), std::string::npos) << said;
    EXPECT_TRUE(env->acts(kBreedOwn).empty());
}

} // namespace
} // namespace tillora::test
