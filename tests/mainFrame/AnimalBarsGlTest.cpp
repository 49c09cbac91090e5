/*
 * Drives the animal screen's command bars by tapping views against a test server, then checks the
 * requests sent, the client data after the replies and the toasts and boxes shown. A test enters
 * the own ranch first, a friend's ranch on top of it where needed, opens one animal, opens a
 * pop-up from that animal's bar and taps a cell. Client data and views are read with
 * CDataPool::s_critSec held, through locked() or a CAutoLock, and taps and waits run with the lock
 * released. Toasts and requests pile up during a test, so toasts are drained before the step under
 * test and requests are compared by count. Expected texts have the form [number:arguments] rather
 * than wording, and two of them can follow each other in one string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CAnimalInfoBar.h"
#include "FzClient/mainFrame/CFeedBarFrame.h"
#include "FzClient/mainFrame/CFeedCellFrame.h"
#include "FzClient/mainFrame/CFeedPetBarFrame.h"
#include "FzClient/mainFrame/CHospitalBar.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CTeaseBarFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/CUnitPet.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/AnimalScreenTest.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;
using namespace tillora::test::screen;

namespace tillora::test {
namespace {

// Fixture with the taps and lookups the tests repeat. The pointers it hands out are the screen's
// own views, so nothing here deletes them. The helpers that read state lock only for that read, so
// the taps between the reads run unlocked; item() takes no lock, which lets it be used inside a
// locked block too.
class AnimalBarsGlTest : public AnimalScreenTest {
protected:
    // The screen of that animal, after the camera arrived.
    CSingleMainFrame* open(uint32_t id) {
        // The tap has to come first: the lookup on the next line finds the screen that this tap
        // brought up.
        tapAnimal(id);
        return locked([&] { return animalScreen(); });
    }
    // The button of a bar at that position.
    static CView* item(CommandBar* bar, int index) {
        // An index without an item gives null here instead of a dereference, so a wrong index
        // fails in the caller. The cast also turns a negative index into a very large one.
        ItemInfo* info = bar->valueItemInfo(static_cast<unsigned>(index));
        return info ? info->view : nullptr;
    }
    // Opens a bar's pop-up unless it is open.
    void openPopUp(CommandBar* bar, int index) {
        // The same index names the button and the pop-up placed at it. The result can be null.
        CommandBar* second = locked([&] { return bar->getPlacedSecondBar(static_cast<unsigned>(index)); });
        // A pop-up may still be open from an earlier step, and then the button must not be tapped
        // a second time. The tests use this helper when they return to a bar they have already
        // used.
        if (second && locked([&] { return second->isVisible(); })) return;
        tapView(item(bar, index));
        // The pop-up is looked up again because the pointer read before the tap may have been
        // null. A failed ASSERT leaves only this helper, so the test itself runs on with the
        // failure recorded.
        ASSERT_TRUE(locked([&] {
            CommandBar* placed = bar->getPlacedSecondBar(static_cast<unsigned>(index));
            return placed && placed->isVisible();
        }));
    }
    // Taps a button and waits until the server answered and the client handled it.
    void tapAndWait(CView* view) {
        // The count is taken before the tap. Taken afterwards it could already include the new
        // request, and the wait would then ask for one more answer than will ever come. With 4
        // requests so far, the wait is for 5.
        const size_t before = server->server().requests().size();
        tapView(view);
        ASSERT_TRUE(waitAnswers(before + 1));
    }
    // The lambda returns by value, so the text is copied while the lock is still held and the
    // caller may compare it without the lock.
    std::string cellCount(CFeedCellFrame* cell) { return locked([&] { return cell->getCount()->getText(); }); }
};

// ---- feed bars ---------------------------------------------------------------------

TEST_F(AnimalBarsGlTest, TheFeedBarFeedsThePickedAnimalAndShowsTheReply) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    tapView(item(bar, bar->getFeedItem()));
    CFeedBarFrame* feeds = bar->getFeedBar();
    {
        // The lock lives in its own block so that it is released before the tap that follows; the
        // reply has to be handled before the later checks can pass.
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(feeds->isVisible());
        EXPECT_EQ(feeds->getParentView(), s) << "the pop-up stands on the screen above its button";
        EXPECT_EQ(feeds->getId(), CUnitAnimal::ID_FEED_BAR);
        ASSERT_EQ(feeds->getItemCount(), 3u) << "the animal special feeds, the own-ranch one included";
        CFeedCellFrame* first = feeds->getCell(0);
        EXPECT_EQ(first->getId(), CFeedBarFrame::kFirstCellId);
        // A feed's picture id is its own id plus a fixed offset, and the picture view must show
        // the texture of that same number.
        EXPECT_EQ(first->getPictureId(), static_cast<int>(kSpecialFeed) + kFeedPicture);
        EXPECT_EQ(first->getPicture()->getTextureIdOrNone(), static_cast<int>(kSpecialFeed) + kFeedPicture);
        EXPECT_EQ(first->getCount()->getText(), "2");
        // The time is shown in hours with one decimal: 5400 / 3600 = 1.5. By the same rule the
        // next cell's 2.0 stands for 7200 s.
        EXPECT_EQ(first->getTime()->getText(), "[53171:1.5]") << "5400 s";
        EXPECT_EQ(feeds->getCell(1)->getCount()->getText(), "0");
        EXPECT_EQ(feeds->getCell(1)->getTime()->getText(), "[53171:2.0]");
    }
    // Drops toasts left from opening the screen, since the check after the feeding compares the
    // whole list.
    takeToasts();
    tapAndWait(feeds->getCell(0));
    // Feeding on the own ranch goes out as 3404; the same tap on a friend's ranch goes out as 3405
    // and names the ranch as well.
    const auto sent = requestsOf(3404);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ObjID"), std::to_string(kSpecialFeed));
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kCow));
    EXPECT_FALSE(sent[0].has("FarmID")) << "the own ranch is not named";
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[51005][53303:0.1]"});
    // Held to the end of the test, which is possible because no tap or wait follows.
    CAutoLock lock(&CDataPool::s_critSec);
    // The pack held 2 of this feed before the tap, so one feeding leaves 1, in the cell as well as
    // in the pack.
    EXPECT_EQ(feeds->getCell(0)->getCount()->getText(), "1") << "the pack as the reply left it";
    EXPECT_EQ(animal(kCow)->uFeedID, kSpecialFeed);
    EXPECT_EQ(s->getInfoBar()->getLine(CAnimalInfoBar::LINE_FEED_ITEM)->getText(), "[53069:feed3101]");
}

TEST_F(AnimalBarsGlTest, AHungryAnimalIsNotGivenASpecialFeed) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kSickBull);
    CUnitAnimal* bar = s->getOwnUnitBar();
    tapView(item(bar, bar->getFeedItem()));
    takeToasts();
    tapView(bar->getFeedBar()->getCell(0));
    // A refusal brings no answer to wait for, so five steps give a wrongly sent request time to
    // show before the check for none.
    step(5);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[34044]"});
    EXPECT_TRUE(requestsOf(3404).empty());
}

TEST_F(AnimalBarsGlTest, AFeedThePlayerLacksIsOfferedAndItsButtonLeadsToTheShop) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    tapView(item(bar, bar->getFeedItem()));
    CFeedBarFrame* feeds = bar->getFeedBar();
    // The second cell is a feed with a count of 0. The tap must end in a box and not in a request
    // the server would have to refuse.
    tapView(feeds->getCell(1));
    ASSERT_TRUE(messageBoxShown());
    EXPECT_EQ(messageBoxTitle(), "[41045]");
    EXPECT_EQ(messageBoxText(), "[34042]");
    EXPECT_TRUE(requestsOf(3404).empty());
    tapMessageBoxButton();
    EXPECT_FALSE(messageBoxShown());
    EXPECT_FALSE(locked([&] { return feeds->isVisible(); })) << "the bar goes for the shop";
    // Checked a second time because confirming the box leads to the shop and must not feed the
    // animal either.
    EXPECT_TRUE(requestsOf(3404).empty());
}

TEST_F(AnimalBarsGlTest, OnAFriendsRanchTheFeedBarHasNoOwnRanchFeed) {
    enterOwnRanch();
    // The own ranch is entered first in each test that visits a friend, so the visit starts from a
    // loaded player.
    enterRanch(kFriend);
    CSingleMainFrame* s = open(kFriendCow);
    CUnitAnimal* bar = s->getFridUnitBar();
    // The visited bar is a different object from the own one and may not exist, so the test stops
    // here before using it.
    ASSERT_NE(bar, nullptr);
    tapView(item(bar, bar->getFeedItem()));
    CAutoLock lock(&CDataPool::s_critSec);
    ASSERT_TRUE(bar->getFeedBar()->isVisible());
    // The own ranch shows three special feeds. Here the own-ranch one is left out, and the two
    // that remain move up to cells 0 and 1 without a gap.
    EXPECT_EQ(bar->getFeedBar()->getItemCount(), 2u);
    EXPECT_EQ(bar->getFeedBar()->getCell(0)->getPictureId(), static_cast<int>(kSpecialFeed) + kFeedPicture);
    EXPECT_EQ(bar->getFeedBar()->getCell(1)->getPictureId(), static_cast<int>(kMissingFeed) + kFeedPicture);
}

TEST_F(AnimalBarsGlTest, OnAFriendsRanchTheFeedGoesToTheFriendsAnimal) {
    enterOwnRanch();
    enterRanch(kFriend);
    CSingleMainFrame* s = open(kFriendCow);
    CUnitAnimal* bar = s->getFridUnitBar();
    openPopUp(bar, bar->getFeedItem());
    tapAndWait(bar->getFeedBar()->getCell(0));
    const auto sent = requestsOf(3405);
    ASSERT_EQ(sent.size(), 1u);
    // The ranch has to be named here, because the animal does not belong to the player who sends
    // the request.
    EXPECT_EQ(sent[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kFriendCow));
    // The second argument makes the lookup use the visited ranch's animals instead of the player's
    // own.
    EXPECT_EQ(locked([&] { return animal(kFriendCow, true)->uFeedID; }), kSpecialFeed);
    // A friend far above the player is not fed from here.
    locked([&] {
        // The level is written straight into the client's data, so the refusal that follows is the
        // client's own decision and not a reply.
        CDataPool::getInsance()->m_fridUserInfo.uLevel = 40;
        return true;
    });
    takeToasts();
    tapView(bar->getFeedBar()->getCell(0));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53377:10]"});
    // The one request is the earlier, accepted feeding. Requests are not cleared between steps, so
    // an unchanged count shows that nothing new was sent.
    EXPECT_EQ(requestsOf(3405).size(), 1u);
}

TEST_F(AnimalBarsGlTest, ThePetBarFeedsThePetAndRefusesAFullOne) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kPet);
    CUnitPet* bar = s->getPetBar();
    // The pet bar is separate from the animal bars and does not exist until it is needed, so it is
    // checked before its first use.
    ASSERT_NE(bar, nullptr);
    tapView(item(bar, bar->getFeedItem()));
    CFeedPetBarFrame* feeds = bar->getFeedBar();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(feeds->isVisible());
        ASSERT_EQ(feeds->getItemCount(), 2u) << "the base feed, then the pet special";
        EXPECT_EQ(feeds->getCell(0)->getCount()->getText(), "40");
        // The base feed has no duration. Its cell is built without a time text, and getTime()
        // returns null there, so callers must know which kind of cell they hold.
        EXPECT_EQ(feeds->getCell(0)->getTime(), nullptr);
        EXPECT_EQ(feeds->getCell(1)->getCount()->getText(), "1");
    }
    takeToasts();
    tapAndWait(feeds->getCell(1));
    // The two pet feeds use different requests: 3452 for the special feed, which names the feed,
    // and 3451 for the base feed.
    const auto special = requestsOf(3452);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0].value("ObjID"), std::to_string(kPetSpecialFeed));
    EXPECT_EQ(special[0].value("AnmlID"), std::to_string(kPet));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[51005][53303:0.1]"});
    EXPECT_EQ(cellCount(feeds->getCell(1)), "0");
    EXPECT_EQ(locked([&] { return s->getInfoBar()->getLine(CAnimalInfoBar::LINE_PET_FEED)->getText(); }),
              "[53050:53]") << "the panel shows the reply's pet";

    // The pet is still below its full hit points, so this base feed is sent. It is the one request
    // the last check counts from.
    tapAndWait(feeds->getCell(0));
    ASSERT_EQ(requestsOf(3451).size(), 1u);
    // A pet at its full hit points is not fed the base feed.
    locked([&] {
        Pet* pet = animal(kPet)->getPet();
        // Setting the hit points to the maximum in the client's data puts the pet exactly at the
        // limit, where the base feed must already be refused.
        pet->uPetHP = pet->uPetMAXHP;
        return true;
    });
    takeToasts();
    tapView(feeds->getCell(0));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53001]"});
    EXPECT_EQ(requestsOf(3451).size(), 1u);
}

// ---- hospital bar -------------------------------------------------------------------

TEST_F(AnimalBarsGlTest, TheHospitalBarCuresAndTiesThePickedAnimal) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kSickBull);
    CUnitAnimal* bar = s->getOwnUnitBar();
    tapView(item(bar, bar->getHospitalItem()));
    CHospitalBar* hospital = bar->getHospitalBar();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(hospital->isVisible());
        EXPECT_EQ(hospital->getId(), CUnitAnimal::ID_HOSPITAL_BAR);
        ASSERT_EQ(hospital->getItemCount(), 5u);
        // The item ids run on from ID_FIRST in the order of the cells, so an id minus ID_FIRST
        // gives the cell index.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(item(hospital, i)->getId(), CHospitalBar::ID_FIRST + i);
        // A tool's picture id is the tool id plus a fixed offset, so these checks also pin which
        // tool each cell uses.
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_REBEAR)->getPictureId(), 13501 + kToolPicture);
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_REBEAR)->getCount()->getText(), "2");
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_LIGATION)->getPictureId(), 13401 + kToolPicture);
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_SEX_CHANGE)->getPictureId(), 13201 + kToolPicture);
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_SEX_CHANGE_2)->getPictureId(), 13202 + kToolPicture);
    }
    tapAndWait(item(hospital, CHospitalBar::CELL_CURE));
    const auto cured = requestsOf(3505);
    ASSERT_EQ(cured.size(), 1u);
    EXPECT_EQ(cured[0].value("AnmlID"), std::to_string(kSickBull));
    EXPECT_EQ(rewardBox(), 5805);
    EXPECT_EQ(rewardText(), "[53136][53303:0.1]");
    EXPECT_EQ(locked([&] { return animal(kSickBull)->uSick; }), 0);
    // Lets the reward's animations end before the screen is tapped again.
    finishAnimations();

    // Two back, past the first: the last cow. Tie her with the tool the player holds.
    for (int i = 0; i < 2; ++i) {
        // The ranch order starts with the cow and then the sick bull, and it wraps round. From the
        // bull, one step back is the cow and the second is the barren cow at the end.
        tapView(s->getPrevButton());
        // Each step waits for the camera, so the second tap falls on a screen that has settled on
        // the first animal.
        ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    }
    // Guards the walk: if the order of the animals changed, the rest would tie the wrong one and
    // fail in a confusing place. The bar and its pop-up stay the same objects while the pick
    // changes.
    ASSERT_EQ(locked([&] { return data->animals().getPickAnimalId(); }), static_cast<int>(kBarrenCow));
    openPopUp(bar, bar->getHospitalItem());
    tapAndWait(hospital->getCell(CHospitalBar::CELL_LIGATION));
    const auto tied = requestsOf(3413);
    ASSERT_EQ(tied.size(), 1u);
    EXPECT_EQ(tied[0].value("ObjID"), "13401");
    EXPECT_EQ(tied[0].value("AnmlID"), std::to_string(kBarrenCow));
    EXPECT_EQ(rewardText(), "[53180][53303:0.1]");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(animal(kBarrenCow)->uLigation, 1);
        // One cell serves both directions and follows uLigation: 13401 ties an untied animal,
        // 13402 undoes it. The count in the cell switches to the new tool too, hence the 0 below.
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_LIGATION)->getPictureId(), 13402 + kToolPicture)
            << "a tied animal's cell offers the reversal";
        EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_LIGATION)->getCount()->getText(), "0");
    }
    finishAnimations();
    // The reversal is not held: the shortfall box offers it.
    openPopUp(bar, bar->getHospitalItem());
    tapView(hospital->getCell(CHospitalBar::CELL_LIGATION));
    // The shortfall boxes are recorded in barScreens instead of being shown, so the test reads
    // what the bar asked for: texts, tool, shop tab and owner.
    ASSERT_EQ(barScreens.buyBoxes.size(), 1u);
    EXPECT_EQ(barScreens.buyBoxes[0].title, "[41045]");
    EXPECT_EQ(barScreens.buyBoxes[0].content, "[53186]");
    EXPECT_EQ(barScreens.buyBoxes[0].item, 13402u);
    EXPECT_EQ(barScreens.buyBoxes[0].tab, SHOP_ACT_TOOL);
    EXPECT_EQ(barScreens.buyBoxes[0].owner, hospital);
    // Still only the request that tied her; the tap without the reversal tool sent nothing.
    EXPECT_EQ(requestsOf(3413).size(), 1u);
}

TEST_F(AnimalBarsGlTest, RestoringBearingAsksOnlyForAnAnimalThatCannotBear) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    tapView(item(bar, bar->getHospitalItem()));
    CHospitalBar* hospital = bar->getHospitalBar();
    takeToasts();
    // The player holds this tool, so the toast can only come from the animal's state, and neither
    // a request nor a shop box may follow.
    tapView(hospital->getCell(CHospitalBar::CELL_REBEAR));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53189]"}) << "she can bear already";
    EXPECT_TRUE(requestsOf(3415).empty());

    // The cow is the first animal, so one step back wraps to the last one, the barren cow.
    tapView(s->getPrevButton());
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    ASSERT_EQ(locked([&] { return data->animals().getPickAnimalId(); }), static_cast<int>(kBarrenCow));
    openPopUp(bar, bar->getHospitalItem());
    tapAndWait(hospital->getCell(CHospitalBar::CELL_REBEAR));
    const auto sent = requestsOf(3415);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("ObjID"), "13501");
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kBarrenCow));
    EXPECT_EQ(rewardText(), "[53190:tool13501][53303:0.1]");
    EXPECT_EQ(locked([&] { return animal(kBarrenCow)->uCanBear; }), 1);
    // The reply took one of the two tools, so the cell goes from 2 to 1.
    EXPECT_EQ(cellCount(hospital->getCell(CHospitalBar::CELL_REBEAR)), "1");
    finishAnimations();

    // A sex change the player lacks is offered in the shop.
    openPopUp(bar, bar->getHospitalItem());
    tapView(hospital->getCell(CHospitalBar::CELL_SEX_CHANGE));
    // This is the test's first box, which also shows that the two taps on the bearing cell opened
    // none.
    ASSERT_EQ(barScreens.buyBoxes.size(), 1u);
    EXPECT_EQ(barScreens.buyBoxes[0].content, "[53146]");
    EXPECT_EQ(barScreens.buyBoxes[0].button, "[41048]");
    EXPECT_EQ(barScreens.buyBoxes[0].item, 13201u);
}

TEST_F(AnimalBarsGlTest, OnAFriendsRanchTheHospitalBarHasThreeCells) {
    enterOwnRanch();
    enterRanch(kFriend);
    CSingleMainFrame* s = open(kFriendCow);
    CUnitAnimal* bar = s->getFridUnitBar();
    tapView(item(bar, bar->getHospitalItem()));
    CAutoLock lock(&CDataPool::s_critSec);
    CHospitalBar* hospital = bar->getHospitalBar();
    ASSERT_TRUE(hospital->isVisible());
    EXPECT_FALSE(hospital->isOwnRanchBar());
    EXPECT_EQ(hospital->getItemCount(), 3u);
    // A cell the bar does not have comes back as null, so code that serves both ranches must check
    // before using a sex change cell.
    EXPECT_EQ(hospital->getCell(CHospitalBar::CELL_SEX_CHANGE), nullptr);
}

// ---- tease bar ----------------------------------------------------------------------

TEST_F(AnimalBarsGlTest, TheTeaseBarMakesAFriendsAnimalIllOrBringsItIntoHeat) {
    enterOwnRanch();
    enterRanch(kFriend);
    CSingleMainFrame* s = open(kFriendCow);
    CUnitAnimal* bar = s->getFridUnitBar();
    tapView(item(bar, bar->getDestroyItem()));
    CTeaseBarFrame* tease = bar->getTeaseBar();
    ASSERT_TRUE(locked([&] { return tease->isVisible(); }));
    // Item 0 makes the animal ill (3504) and item 1 brings it into heat (3607).
    tapAndWait(item(tease, 0));
    const auto ill = requestsOf(3504);
    ASSERT_EQ(ill.size(), 1u);
    EXPECT_EQ(ill[0].value("AnmlID"), std::to_string(kFriendCow));
    EXPECT_EQ(ill[0].value("FarmID"), std::to_string(kFriend));
    EXPECT_EQ(rewardBox(), 5804);
    EXPECT_EQ(locked([&] { return animal(kFriendCow, true)->uSick; }), 1);
    finishAnimations();

    // The sick one is not made ill again.
    tapView(s->getNextButton());
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    // The pick on a friend's ranch is kept in m_fridAnimalData, apart from the pick among the
    // player's own animals.
    ASSERT_EQ(locked([&] { return CDataPool::getInsance()->m_fridAnimalData.getPickAnimalId(); }),
              static_cast<int>(kFriendSickCow));
    openPopUp(bar, bar->getDestroyItem());
    takeToasts();
    tapView(item(tease, 0));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[35041]"});
    // The count stays at the one request for the first cow; the sick cow was refused by the client
    // alone.
    EXPECT_EQ(requestsOf(3504).size(), 1u);
}

TEST_F(AnimalBarsGlTest, HeatNeedsTheHeatToolWhichTheBoxOffers) {
    enterOwnRanch();
    enterRanch(kFriend);
    CSingleMainFrame* s = open(kFriendCow);
    CUnitAnimal* bar = s->getFridUnitBar();
    tapView(item(bar, bar->getDestroyItem()));
    CTeaseBarFrame* tease = bar->getTeaseBar();
    // This first attempt goes through because the player still holds the tool 12401, which is
    // taken away further down.
    tapAndWait(item(tease, 1));
    const auto heat = requestsOf(3607);
    ASSERT_EQ(heat.size(), 1u);
    EXPECT_EQ(heat[0].value("AnmlID"), std::to_string(kFriendCow));
    EXPECT_EQ(locked([&] { return animal(kFriendCow, true)->uNeedSex; }), 1);
    finishAnimations();

    // Already in heat.
    openPopUp(bar, bar->getDestroyItem());
    takeToasts();
    tapView(item(tease, 1));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[36071]"});

    // Without the tool the box offers it in the shop's tools.
    locked([&] {
        Animal* a = animal(kFriendCow, true);
        // The successful attempt left her in heat. Without this reset the refusal for an animal
        // already in heat could answer the tap, and the missing tool would not be tested.
        a->uNeedSex = 0;
        a->setAnimalFlag();
        return CDataPool::getInsance()->m_packageInfo.erasePackElementById(PACK_ACT_TOOL, 12401);
    });
    openPopUp(bar, bar->getDestroyItem());
    tapView(item(tease, 1));
    ASSERT_TRUE(messageBoxShown());
    EXPECT_EQ(messageBoxText(), "[41057]");
    tapMessageBoxButton();
    EXPECT_FALSE(messageBoxShown());
    // Confirming the box closes the pop-up, as it does for a missing feed.
    EXPECT_FALSE(locked([&] { return tease->isVisible(); }));
    EXPECT_EQ(requestsOf(3607).size(), 1u);
}

// ---- unit bar -----------------------------------------------------------------------

TEST_F(AnimalBarsGlTest, EvolvingIntoAPetNeedsRoomWithinTheCurrentExpansion) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kOldCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(bar->getDropButton()->getTextureIdOrNone(), CUnitAnimal::TEX_DROP);
        EXPECT_EQ(bar->getEvolveButton()->getTextureIdOrNone(), CUnitAnimal::TEX_EVOLVE_PET);
    }
    // Four animals of size 1 and a pet of size 4 on a ranch expanded to 10 (of at
    // most 30): the new pet would need 3 more.
    takeToasts();
    // The ranch holds 4 * 1 + 4 = 8. The old cow's size of 1 would become 4, which makes 8 - 1 + 4
    // = 11. That is over the current 10 although well under the possible 30, so the toast shows
    // which limit counts.
    tapView(bar->getEvolveButton());
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53143]"});
    EXPECT_FALSE(messageBoxShown());

    locked([&] {
        // Eleven is exactly the room needed after the change, so this also checks that a ranch may
        // be filled to its limit.
        CDataPool::getInsance()->m_myUserInfo.uFeedLevel = 11;
        return true;
    });
    tapView(bar->getEvolveButton());
    ASSERT_TRUE(messageBoxShown());
    EXPECT_EQ(messageBoxTitle(), "[51043]");
    EXPECT_EQ(messageBoxText(), "[53139:cow,4]");
    // Evolving asks first; the request leaves only when the box is confirmed.
    EXPECT_TRUE(requestsOf(3501).empty());
    // The same count as in tapAndWait, written out because the tap goes to the box's button and
    // not to a view passed in.
    const size_t before = server->server().requests().size();
    tapMessageBoxButton();
    ASSERT_TRUE(waitAnswers(before + 1));
    const auto sent = requestsOf(3501);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kOldCow));
    EXPECT_FALSE(messageBoxShown()) << "the reply closes the box";
}

TEST_F(AnimalBarsGlTest, ReleasingAnAnimalPastItsLastStageShowsTheNextOne) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kOldCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    tapAndWait(bar->getDropButton());
    const auto sent = requestsOf(3512);
    ASSERT_EQ(sent.size(), 1u) << "past its last stage: released without asking";
    EXPECT_EQ(sent[0].value("AnmlID"), std::to_string(kOldCow));
    CAutoLock lock(&CDataPool::s_critSec);
    // The animal is gone from the client's data once the reply is handled, so any pointer to it
    // kept from before the release must not be used.
    EXPECT_EQ(animal(kOldCow), nullptr);
    EXPECT_EQ(data->animals().getPickAnimalId(), static_cast<int>(kPet)) << "the next animal is shown";
    EXPECT_EQ(NavigateAction::topQvFrame(), s);
    // The next animal is a pet, so the same screen has to swap the animal bar for the pet bar. The
    // null check covers a pet bar that was not made.
    EXPECT_TRUE(s->getPetBar() && s->getPetBar()->isVisible());
}

TEST_F(AnimalBarsGlTest, ReleasingAGrownAnimalAsksFirst) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    tapView(s->getOwnUnitBar()->getDropButton());
    ASSERT_TRUE(messageBoxShown());
    EXPECT_EQ(messageBoxTitle(), "[41039]");
    EXPECT_EQ(messageBoxText(), "[41038]");
    // Nothing may be sent while the question is open, as a release takes the animal away for good.
    EXPECT_TRUE(requestsOf(3512).empty());
    const size_t before = server->server().requests().size();
    tapMessageBoxButton();
    ASSERT_TRUE(waitAnswers(before + 1));
    EXPECT_EQ(requestsOf(3512).size(), 1u);
    EXPECT_FALSE(messageBoxShown());
    EXPECT_EQ(locked([&] { return animal(kCow); }), nullptr);
}

TEST_F(AnimalBarsGlTest, ABearingAnimalsBreedButtonIsTheBirthButton) {
    enterOwnRanch();
    enterRanch(kFriend);
    CSingleMainFrame* s = open(kFriendLamb);
    CUnitAnimal* bar = s->getFridUnitBar();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Bear mode follows the picked animal and changes what the one button does: its texture
        // here, and its action in the tap below.
        EXPECT_TRUE(bar->isBearMode());
        EXPECT_EQ(bar->getBreedButton()->getTextureIdOrNone(), CUnitAnimal::TEX_BIRTH);
        CAnimalInfoBar* panel = s->getInfoBar();
        EXPECT_EQ(panel->getLine(CAnimalInfoBar::LINE_NAME)->getText(), "sheep");
        EXPECT_EQ(panel->getLine(CAnimalInfoBar::LINE_STAGE)->getText(), "[53064][53065][53068:1,3]")
            << "stage 2 of 4";
        // The argument is itself a text with its own argument, so the countdown is formatted first
        // and then placed into the line.
        EXPECT_EQ(panel->getLine(CAnimalInfoBar::LINE_GROWTH)->getText(), "[53072:[53343:15]]")
            << "the birth countdown in place of the growth";
        EXPECT_EQ(panel->getLine(CAnimalInfoBar::LINE_HEAT)->getText(), "[53056]");
    }
    // Without the birth tool the box offers it.
    tapView(bar->getBreedButton());
    ASSERT_EQ(barScreens.buyBoxes.size(), 1u);
    EXPECT_EQ(barScreens.buyBoxes[0].content, "[41044]");
    EXPECT_EQ(barScreens.buyBoxes[0].button, "[41045]");
    EXPECT_EQ(barScreens.buyBoxes[0].item, 12501u);
    // The owner is the bar itself, since the birth button sits on it; for a hospital cell the
    // owner is the pop-up.
    EXPECT_EQ(barScreens.buyBoxes[0].owner, bar);
    // barScreens.made counts the breeding screens its factory has built, so 0 means the tap never
    // reached breeding.
    EXPECT_EQ(barScreens.made, 0) << "the birth button does not breed";
    EXPECT_TRUE(requestsOf(3606).empty());

    // The next animal is not bearing: the button breeds again.
    tapView(s->getNextButton());
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_fridAnimalData.getPickAnimalId(), static_cast<int>(kFriendCow));
    // The bar is the same object as before; moving the pick alone has to switch it back, or the
    // button would offer a birth for an animal that is not bearing.
    EXPECT_FALSE(bar->isBearMode());
    EXPECT_EQ(bar->getBreedButton()->getTextureIdOrNone(), CUnitAnimal::TEX_BREED);
}

TEST_F(AnimalBarsGlTest, TheStoreOpensTheBarsPopUpsThroughTheScreen) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    // The whole test can hold the lock because it calls the screen directly and never taps or
    // waits.
    CAutoLock lock(&CDataPool::s_critSec);
    CUnitAnimal* bar = s->getOwnUnitBar();
    s->showSecondBar(SECOND_BAR_FEED);
    ASSERT_TRUE(bar->getFeedBar()->isVisible());
    s->showSecondBar(SECOND_BAR_HOSPITAL);
    EXPECT_TRUE(bar->getHospitalBar()->isVisible());
    EXPECT_FALSE(bar->getFeedBar()->isVisible()) << "one pop-up at a time";
    // No visited bar and no pet bar yet, and kinds the screen does not know: nothing.
    s->showSecondBar(SECOND_BAR_TEASE);
    s->showSecondBar(SECOND_BAR_PET_FEED);
    s->showSecondBar(7);
    // The three calls above must neither crash on a missing bar nor close the pop-up that is open.
    EXPECT_TRUE(bar->getHospitalBar()->isVisible());
    // Leaving the screen closes them.
    s->frameWillHiden(false);
    EXPECT_FALSE(bar->getHospitalBar()->isVisible());
}

TEST_F(AnimalBarsGlTest, APlayerInPrisonSeesNoUnitBar) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CAutoLock lock(&CDataPool::s_critSec);
    // uPM is a time in seconds while the clock gives milliseconds, hence the division. At
    // 1,000,000 ms this gives 1000 + 600 = 1600, ten minutes ahead, so the term is still running
    // during the checks.
    CDataPool::getInsance()->m_myUserInfo.uPM = static_cast<int64_t>(clock.wallMs() / 1000) + 600;
    // The new value shows only after this call, since it was written to the data directly.
    s->updataUnitBar();
    // The bar is hidden and not deleted, so the pointer stays good and the same bar returns when
    // the value is back at 0.
    EXPECT_FALSE(s->getOwnUnitBar()->isVisible());
    EXPECT_FALSE(s->getLigationButton()->isVisible());
    CDataPool::getInsance()->m_myUserInfo.uPM = 0;
    s->updataUnitBar();
    EXPECT_TRUE(s->getOwnUnitBar()->isVisible());
}

TEST_F(AnimalBarsGlTest, ACellCopiesItsPictureAndTexts) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    openPopUp(bar, bar->getFeedItem());
    CAutoLock lock(&CDataPool::s_critSec);
    CFeedCellFrame* laidOut = bar->getFeedBar()->getCell(0);
    // Copy() hands over a new node that the caller owns. The holder is declared after the lock, so
    // the copy is destroyed while the lock is still held.
    std::unique_ptr<CNode> copy(laidOut->Copy());
    auto* c = dynamic_cast<CFeedCellFrame*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->hasTime());
    EXPECT_EQ(c->getPictureId(), static_cast<int>(kSpecialFeed) + kFeedPicture);
    ASSERT_NE(c->getPicture(), nullptr);
    // The copy must point at its own children. If it kept the original's pointers, changing one
    // cell would change the other, and the views would not outlive the original.
    EXPECT_EQ(c->getPicture()->getParent(), c) << "the copy's own picture";
    EXPECT_EQ(c->getCount()->getText(), "2");
    EXPECT_EQ(c->getTime()->getText(), "[53171:1.5]");
    EXPECT_NE(c->getCount(), laidOut->getCount());

    // A cell without a time text that was never put into a view tree. The flag must survive the
    // copy, and the time passed to the update must not create a time view.
    CFeedCellFrame loose(false);
    loose.updataCellFrame(13401 + kToolPicture, 7, "ignored without a time text");
    std::unique_ptr<CNode> looseCopy(loose.Copy());
    auto* l = dynamic_cast<CFeedCellFrame*>(looseCopy.get());
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->hasTime());
    EXPECT_EQ(l->getTime(), nullptr);
    EXPECT_EQ(l->getCount()->getText(), "7");
    EXPECT_EQ(l->getPictureId(), 13401 + kToolPicture);
}

// ---- the breeding screen's frame ------------------------------------------------------

TEST_F(AnimalBarsGlTest, ARefusedBreedingDeletesOnlyTheScreenItJustMade) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CButton* breed = s->getOwnUnitBar()->getBreedButton();

    // Made for this tap and refused: it goes, never having been attached.
    barScreens.judgement = 36011;
    takeToasts();
    tapView(breed);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[36011]"});
    // made counts the screens built so far and alive those not yet deleted, so 1 and 0 together
    // mean that one was built and removed again.
    EXPECT_EQ(barScreens.made, 1);
    EXPECT_EQ(StandInBreedFrame::alive, 0);

    // Made attached by its factory: taken off the content layer, then deleted.
    barScreens.attachWhenMade = true;
    tapView(breed);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[36011]"});
    EXPECT_EQ(barScreens.made, 2);
    EXPECT_EQ(StandInBreedFrame::alive, 0);
    // The breeding frame is found under id 10. After the deletion the content view must not keep
    // it as a child, or it would hold a dangling pointer.
    EXPECT_EQ(locked([&] { return uiManager->getContentView()->getChildViewById(10); }), nullptr);
    barScreens.attachWhenMade = false;

    // One from an earlier opening stays on the UI root, whatever the judgement.
    StandInBreedFrame* earlier = locked([&] {
        auto* frame = new StandInBreedFrame();
        // Pushing and popping leaves the frame off the navigation stack but still attached to the
        // content view, which is the state an earlier opening leaves behind.
        NavigateAction::pushQvFrame(frame, true);
        NavigateAction::popQvFrame();
        return frame;
    });
    ASSERT_EQ(locked([&] { return NavigateAction::topQvFrame(); }), s);
    tapView(breed);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[36011]"});
    EXPECT_EQ(StandInBreedFrame::alive, 1);
    EXPECT_EQ(locked([&] { return uiManager->getContentView()->getChildViewById(10); }), earlier);
    // alive alone would also be 1 if a second screen had been made and deleted. That the last
    // screen is the earlier one shows that the tap reused it.
    EXPECT_EQ(barScreens.last, earlier);
}

TEST_F(AnimalBarsGlTest, TheBreedJudgementsOpenTheirDialogsOrToasts) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CButton* breed = s->getOwnUnitBar()->getBreedButton();
    // This judgement opens an error dialog, which is recorded by its number in breedErrors instead
    // of being shown.
    barScreens.judgement = 36019;
    tapView(breed);
    EXPECT_EQ(barScreens.breedErrors, std::vector<unsigned>{36019});
    // Males cannot be helped while the male items are closed (parameter 76 at 0).
    barScreens.judgement = 36021;
    takeToasts();
    tapView(breed);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[53392]"});
    locked([&] {
        // With the parameter set, the same judgement opens its dialog. The list then holds exactly
        // two entries, so the tap while it was 0 added none.
        CDataPool::getInsance()->setParam(76, 1001);
        return true;
    });
    tapView(breed);
    EXPECT_EQ(barScreens.breedErrors, (std::vector<unsigned>{36019, 36021}));
    EXPECT_EQ(StandInBreedFrame::alive, 0);

    // No left animal or no own animal: the partner search says so and the screen goes.
    barScreens.judgement = 1;
    barScreens.partnerFound = false;
    tapView(breed);
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"[41023]"});
    EXPECT_EQ(StandInBreedFrame::alive, 0);
}

TEST_F(AnimalBarsGlTest, ABreedableAnimalOpensTheBreedingScreenAfterTheCollectionList) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CButton* breed = s->getOwnUnitBar()->getBreedButton();
    // The list refused: the screen made for it goes with the request.
    server->server().script(3608, devserver::Envelope(3608, devserver::kCodeServerText).dscp("busy").reply());
    tapAndWait(breed);
    EXPECT_EQ(barScreens.made, 1);
    EXPECT_EQ(StandInBreedFrame::alive, 0);
    // The flag has to stay false after a refusal, because it decides whether the next tap asks for
    // the list again.
    EXPECT_FALSE(locked([&] { return CDataPool::getInsance()->m_bGeniusList; }));
    EXPECT_EQ(locked([&] { return NavigateAction::topQvFrame(); }), s);

    tapAndWait(breed);
    const auto asked = requestsOf(3608);
    // One refused request and one granted.
    ASSERT_EQ(asked.size(), 2u);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_NE(barScreens.last, nullptr);
        EXPECT_EQ(NavigateAction::topQvFrame(), barScreens.last);
        EXPECT_TRUE(barScreens.last->isVisible());
        // The partner search ran once for the new screen.
        EXPECT_EQ(barScreens.last->searched, 1);
        EXPECT_TRUE(CDataPool::getInsance()->m_bGeniusList);
        EXPECT_EQ(CDataPool::getInsance()->getAnimalData(WHOSE_OWN_RANCH).getMatchLevel(1), 10) << "'A'";
        // Takes the breeding screen off the stack so that the next tap reaches the animal screen.
        // The frame itself stays alive for the next opening.
        NavigateAction::popQvFrame();
    }
    // The list came once: the next opening pushes at once, the same screen.
    StandInBreedFrame* first = barScreens.last;
    // A plain tap without a wait: no request is expected, and waiting for an answer would fail.
    tapView(breed);
    EXPECT_EQ(requestsOf(3608).size(), 2u);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(NavigateAction::topQvFrame(), first);
    // Two screens were built in all, the refused one and this one. The third tap reused the
    // second, so one is alive.
    EXPECT_EQ(barScreens.made, 2);
    EXPECT_EQ(StandInBreedFrame::alive, 1);
}

TEST_F(AnimalBarsGlTest, WithoutAPickedAnimalTheButtonsSayThereIsNone) {
    enterOwnRanch();
    CSingleMainFrame* s = open(kCow);
    CUnitAnimal* bar = s->getOwnUnitBar();
    takeToasts();
    // Before the panel's next tick notices that the pick went.
    locked([&] {
        // Commands are called directly and in one locked block with the change of the pick, so no
        // step of the screen runs in between and reacts to the missing pick first.
        data->animals().setPickAnimal(AnimalData::kNoPick);
        bar->processCommand(ANIMAL_BTN_EVOLVE);
        bar->processCommand(ANIMAL_BTN_DROP);
        return true;
    });
    // One toast for each command, so neither button stays silent or goes on without an animal.
    EXPECT_EQ(takeToasts(), (std::vector<std::string>{"[10018]", "[10018]"}));
    EXPECT_TRUE(requestsOf(3501).empty());
}

} // namespace
} // namespace tillora::test
