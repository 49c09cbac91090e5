// The lottery screen on headless Mesa against the local game server: opened
// from the prize-list request, its rows and slots, the three ways to pay, a
// spin stepped at 25 ms to its rest on the server's prize (read back from the
// framebuffer), a failed spin, a stop before the reply, a list of seven.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/lottery/CGoodsView.h"
#include "FzClient/lottery/CLotteryDelegate.h"
#include "FzClient/lottery/CLotteryDiskFrame.h"
#include "FzClient/lottery/CLotteryFrame.h"
#include "FzClient/lottery/CLotteryPrizeCell.h"
#include "FzClient/lottery/CLotteryPrizeList.h"
#include "FzClient/lottery/CTurnPlate.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/TestRandom.h"
#include "tests/support/UiTestEnv.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/ResultCodes.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kLottery = NavigateAction::VIEW_ID_LOTTERY;
constexpr uint32_t kWheel = 0xC02020FF;
constexpr uint32_t kBackground = 0x204060FF;
using M = LotteryMotion;

std::string seven() {
    std::string items;
    for (int i = 0; i < 7; ++i)
        items += "<Item><GiftId>" + std::to_string(9101 + i) + "</GiftId><Dscp>p" + std::to_string(i) +
                 "</Dscp><Chance>" + std::to_string(70 - 10 * i) + "</Chance></Item>";
    return items;
}

class LotteryScreen : public ScreenTestEnv {
protected:
    LotteryScreen() {
        setup.texts = {{53444, ""}, {53447, "%d"}, {53448, "%d"}, {53452, "%d"}};
        // The pointer is clear, so the wheel's corners show how it stands.
        // The pointer and the top picture (it overlaps the wheel's top) are clear, so
        // the wheel's corners show how it stands.
        setup.pictures = {{2100107, kBackground}, {2100108, kWheel}, {2100109, 0x00000000}, {2100120, 0x00000000}};
        for (int id : {2100110, 2100111, 2100112, 2100113, 2100114, 2100115, 2100116, 2100117, 2100118, 2100119,
                       2100122, 2100123, 2100002, 8164, 8165, 8166, 8167, 8168, 8169})
            setup.pictures[id] = 0x808080FF;
    }

    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        ui.setFrameMs(25.0f);
    }

    // The prizes asked for as the main screen's button does; the reply shows the screen.
    CLotteryFrame* openByRequest() {
        const size_t before = queries().size();
        locked([] { CLotteryDelegate::requestPrizes(false); });
        if (!answered(before + 1)) return nullptr;
        frames(1);
        return locked([] { return dynamic_cast<CLotteryFrame*>(NavigateAction::topQvFrame()); });
    }

    // openByRequest() into screen and plate.
    bool openScreen() {
        screen = openByRequest();
        plate = screen ? locked([&] { return screen->getDiskFrame()->getTurnPlate(); }) : nullptr;
        return plate != nullptr;
    }
    // The random source hands out these raw values, in turn.
    void useDraws(std::vector<uint32_t> values) {
        draws = std::make_unique<SequenceRandom>(std::move(values));
        useDrawn = std::make_unique<ScopedRandom>(draws.get());
    }

    // One 25 ms frame: one tick of the wheel's clock.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            GEngine::CAutoLock lock(&GEngine::CDataPool::s_critSec);
            clock().advance(25);
            ui.frame(25.0f);
        }
    }
    // Ticks until the wheel rests; the ticks it took, or -1.
    int untilRest(int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (!locked([&] { return plate->isRotate(); })) return i;
        }
        return -1;
    }
    void setPurse(uint32_t tickets, uint32_t qvb, int tools) {
        locked([&] {
            CDataPool* pool = dataPool();
            pool->m_myUserInfo.uLTicket = tickets;
            pool->m_myUserInfo.uQvB = qvb;
            pool->m_packageInfo.clearPackKind(PACK_ACT_TOOL);
            if (tools >= 0) {
                auto tool = tag_base_pack_data::create(PACK_ACT_TOOL);
                tool->uObjID = CLotteryDiskFrame::kTicketTool;
                tool->uNum = static_cast<uint32_t>(tools);
                pool->m_packageInfo.addPackElement(std::move(tool));
            }
        });
    }
    // The four corners of the wheel's square, 3 px in: covered while it stands square.
    int cornersCovered() {
        const Rect r = locked([&] { return plate->getAbsoluteRect(); });
        int covered = 0;
        for (int x : {r.x1 + 3, r.x2 - 4})
            for (int y : {r.y1 + 3, r.y2 - 4})
                if (near(readPixel(x, y), opaqueColour(kWheel), 8)) ++covered;
        return covered;
    }

    CLotteryFrame* screen = nullptr;
    CTurnPlate* plate = nullptr;
    std::unique_ptr<SequenceRandom> draws;
    std::unique_ptr<ScopedRandom> useDrawn;
};

TEST_F(LotteryScreen, ThePrizeReplyShowsTheScreenWithItsRowsAndSlots) {
    ASSERT_TRUE(openScreen());
    const auto asked = queries(3307);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].has("Refurbish"));
    EXPECT_EQ(screen->getId(), kLottery);
    EXPECT_EQ(open<CLotteryFrame>(kLottery), screen) << "made once, found by its id";
    locked([&] {
        const CLottPrizeData& prizes = dataPool()->m_lottPrizeData;
        ASSERT_EQ(prizes.getLottPrizeInfoSize(), 6);
        const auto& rows = screen->getPrizeList()->rows();
        ASSERT_EQ(rows.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(rows[i]->getPrizeId(), prizes.valueLottPrizeInfoByIndex(i)->GiftId) << "row " << i;
            EXPECT_EQ(rows[i]->getTextView()->getText(), prizes.valueLottPrizeInfoByIndex(i)->Dscp);
            // Slot k, counted from 0, shows list index 5 - k.
            EXPECT_EQ(plate->motion().slot(i).prizeId, prizes.valueLottPrizeInfoByIndex(5 - i)->GiftId) << "slot " << i;
        }
        EXPECT_EQ(plate->getPrizeId(), prizes.valueLottPrizeInfoByIndex(5)->GiftId) << "the last prize";
        EXPECT_EQ(plate->getFallbackId(), prizes.valueLottPrizeInfoByIndex(5)->GiftId);
        EXPECT_EQ(plate->getRotation(), 0.0f);
    });
    const std::string tree = dump(kLottery);
    // The rows' colour marks, top row first.
    size_t at = 0;
    for (int mark : {8166, 8167, 8164, 8169, 8168, 8165}) {
        at = tree.find("tex=" + std::to_string(mark), at);
        ASSERT_NE(at, std::string::npos) << "colour mark " << mark << " in order\n" << tree;
    }
    saveFrame("opened");
}

TEST_F(LotteryScreen, ATicketSpinRunsToTheServersPrizeAndRestsOnItsSlot) {
    useDraws({0});
    ASSERT_TRUE(openScreen());
    setPurse(2, 40, -1);
    locked([&] { screen->updateFrame(); });
    tick(2);
    EXPECT_EQ(cornersCovered(), 4) << "at rest, square";
    EXPECT_EQ(locked([&] { return screen->getDiskFrame()->getCountView()->getTextView()->getText(); }),
              "\xA1\xC1" "2");

    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    EXPECT_TRUE(locked([&] { return plate->isRotate(); }));
    EXPECT_FALSE(locked([&] { return screen->getTitleBar()->getCloseButton()->isVisible(); })) << "no way out";
    ASSERT_TRUE(answered(2));
    const auto spins = queries(3306);
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].value("Type"), "1");
    EXPECT_EQ(spins[0].value("Rand"), "1");
    EXPECT_EQ(spins[0].value("GiftList"), locked([&] { return dataPool()->m_lottPrizeData.getLotterGiftList(); }));
    // Rand 1 picks the second gift of the list the client sent: slot 2's.
    const unsigned prize = locked([&] { return plate->motion().slot(1).prizeId; });
    EXPECT_EQ(locked([&] { return plate->getPrizeId(); }), prize);
    EXPECT_EQ(locked([&] { return screen->getDiskFrame()->getCountView()->getAmount(); }), 1u) << "one ticket less";

    // The refresh is ignored while turning.
    tap(CLotteryFrame::kRefreshButtonId);
    EXPECT_FALSE(world().boxShown());

    // Half way through the cruise the wheel stands at an angle.
    tick(120);
    ASSERT_EQ(locked([&] { return plate->motion().state(); }), M::STATE_CRUISE);
    const float cruising = locked([&] { return plate->getRotation(); });
    tick(1);
    EXPECT_EQ(locked([&] { return plate->getRotation(); }), cruising - 40.0f);

    const size_t toasts = world().toasts().size();
    ASSERT_GT(untilRest(), 0);
    EXPECT_EQ(locked([&] { return plate->getRotation(); }), 151.0f - 1580.0f) << "slot 2, first degree";
    tick(1);
    EXPECT_EQ(cornersCovered(), 0) << "at rest 11 degrees off square";
    saveFrame("rest");
    const auto shown = world().toasts();
    ASSERT_EQ(shown.size(), toasts + 1);
    locked([&] {
        EXPECT_EQ(shown.back(), dataPool()->m_lottPrizeData.valueLottPrizeInfoById(prize)->Dscp);
        for (CLotteryPrizeCell* row : screen->getPrizeList()->rows())
            EXPECT_EQ(row->isWon(), row->getPrizeId() == prize) << row->getPrizeId();
        EXPECT_TRUE(screen->getTitleBar()->getCloseButton()->isVisible());
        EXPECT_TRUE(screen->getDiskFrame()->getSpinButton()->isTouchable());
    });
    // Shown again: square.
    locked([&] { screen->frameWillShow(); });
    tick(1);
    EXPECT_EQ(cornersCovered(), 4);
}

TEST_F(LotteryScreen, PaymentPaths) {
    ASSERT_TRUE(openScreen());
    // A tool with count 0 counts as absent.
    setPurse(0, 20, 0);
    locked([&] { screen->updateFrame(); });
    locked([&] {
        CGoodsView* count = screen->getDiskFrame()->getCountView();
        EXPECT_EQ(count->getAmount(), 0u);
        EXPECT_NE(dump(CLotteryDiskFrame::kSpinButtonId).size(), 0u);
    });
    EXPECT_NE(dump(kLottery).find("2100116"), std::string::npos);
    // QvB 20 with the price 19: asked first, then a spin of type 2.
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxText(), "[53447:19]");
    EXPECT_FALSE(locked([&] { return plate->isRotate(); }));
    world().clickBoxButton();
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(queries(3306).size(), 1u);
    EXPECT_EQ(queries(3306)[0].value("Type"), "2");
    ASSERT_GT(untilRest(), 0);

    // A tool with count 1: type 3.
    setPurse(0, 0, 1);
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(queries(3306).back().value("Type"), "3");
    ASSERT_GT(untilRest(), 0);

    // 19 with the price 19 is too little: the top-up box, and its button the shell's top-up.
    setPurse(0, 19, -1);
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxText(), "[53448:19]");
    ExitCode::s_RetCode = 0;
    world().clickBoxButton();
    EXPECT_EQ(ExitCode::s_RetCode.load(), 8);
    ExitCode::s_RetCode = 0;
    locked([&] { dataPool()->m_eActType = ACT_SYS_NO_NATIVE; });
    world().clickBoxButton();
    EXPECT_EQ(ExitCode::s_RetCode.load(), 13);
    ExitCode::s_RetCode = 0;
    // On channel 11900 without payment: a toast instead.
    locked([&] {
        world().ui()->hideMessageBox();
        dataPool()->m_nChannel = 11900;
        dataPool()->m_nPayChannelOpen = 1;
    });
    const size_t toasts = world().toasts().size();
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    EXPECT_FALSE(world().boxShown());
    ASSERT_EQ(world().toasts().size(), toasts + 1);
    EXPECT_EQ(world().toasts().back(), "[53448:19]");
    EXPECT_EQ(queries(3306).size(), 2u) << "no spin";
}

TEST_F(LotteryScreen, ARefusedSpinStopsOnTheFallbackWithoutAPrize) {
    useDraws({0});
    ASSERT_TRUE(openScreen());
    setPurse(1, 0, -1);
    // A first spin that wins, so there is a previous prize and text to repeat.
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    ASSERT_TRUE(answered(2));
    ASSERT_GT(untilRest(), 0);
    const size_t toasts = world().toasts().size();
    ASSERT_GT(toasts, 0u);
    const std::string won = world().toasts().back();
    ASSERT_FALSE(won.empty());
    server().server().script(3306, devserver::Envelope(3306, devserver::kCodeServerText).dscp("busy").reply());
    setPurse(1, 0, -1);
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    ASSERT_TRUE(answered(3));
    ASSERT_GT(untilRest(), 0);
    EXPECT_TRUE(locked([&] { return plate->isFailed(); }));
    EXPECT_EQ(locked([&] { return plate->getRotation(); }), 41.0f - 1580.0f) << "the fallback's slot 1";
    locked([&] {
        for (CLotteryPrizeCell* row : screen->getPrizeList()->rows()) EXPECT_FALSE(row->isWon());
        EXPECT_EQ(screen->getDiskFrame()->getCountView()->getAmount(), 1u) << "the counters from the pool again";
    });
    // The request layer's notice may be shown; the old prize's text never is.
    for (size_t i = toasts; i < world().toasts().size(); ++i)
        EXPECT_NE(world().toasts()[i], won) << "the previous prize shown as a win";
}

TEST_F(LotteryScreen, AStopBeforeTheReplyStopsOnThisSpinsPrize) {
    useDraws({0});
    ASSERT_TRUE(openScreen());
    setPurse(1, 0, -1);
    // The reply is held back until well after the stop tap.
    const unsigned gift = locked([&] { return plate->motion().slot(1).prizeId; });
    devserver::Reply late = devserver::Envelope(3306)
                                .result("<Lottery><uQvBChange>0</uQvBChange><GiftId>" + std::to_string(gift) +
                                        "</GiftId><Dscp>late</Dscp></Lottery>")
                                .reply();
    late.delayMs = 3000;
    server().server().script(3306, late);
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    tick(90);
    ASSERT_EQ(locked([&] { return plate->motion().state(); }), M::STATE_CRUISE);
    // The waiting view covers the screen while the request is out, so the stop
    // comes as the button's action, not as a tap.
    EXPECT_TRUE(world().waitingShown());
    locked([&] { screen->getDiskFrame()->processSpin(); });
    EXPECT_FALSE(locked([&] { return screen->getDiskFrame()->getSpinButton()->isTouchable(); }));
    tick(20);
    EXPECT_EQ(locked([&] { return plate->motion().state(); }), M::STATE_CRUISE) << "no prize yet: cruising on";
    ASSERT_TRUE(answered(2));
    ASSERT_GT(untilRest(), 0);
    EXPECT_EQ(locked([&] { return plate->getRotation(); }), 151.0f - 1580.0f) << "this spin's slot";
    EXPECT_EQ(world().toasts().back(), "late");
}

// Each spin's clock is taken off and freed at the end of the spin, from inside
// its own tick, and a wheel that goes mid-spin takes its clock with it (the
// sanitizers of the dev build see a leak or a freed clock still ticked).
TEST_F(LotteryScreen, EverySpinsClockGoesWithTheSpinOrTheWheel) {
    useDraws({0});
    ASSERT_TRUE(openScreen());
    setPurse(3, 0, -1);
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
        EXPECT_NE(locked([&] { return plate->getClock(); }), nullptr);
        ASSERT_TRUE(answered(2 + spin));
        ASSERT_GT(untilRest(), 0);
        EXPECT_EQ(locked([&] { return plate->getClock(); }), nullptr) << "spin " << spin;
    }
    auto* loose = locked([] {
        auto* wheel = new CTurnPlate();
        wheel->startLottery();
        return wheel;
    });
    tick(10);
    EXPECT_LT(locked([&] { return loose->getRotation(); }), 0.0f) << "it turned";
    locked([&] { delete loose; });
    tick(10);
}

// The demo scenario with a wheel of seven prizes.
class LotterySeven : public LotteryScreen {
protected:
    LotterySeven() {
        std::ifstream in(TILLORA_DEMO_SCENARIO);
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        const size_t from = xml.find("<Lottery ");
        const size_t to = xml.find("</Lottery>");
        if (from != std::string::npos && to != std::string::npos)
            xml.replace(from, to + 10 - from, "<Lottery gold=\"200\" qvb=\"19\">" + seven() + "</Lottery>");
        setup.scenario = xml;
    }
};

TEST_F(LotterySeven, ASpinOnTheSeventhPrizeStillEnds) {
    // Rand 7: the first gift the client lists, the seventh prize (the lowest chance).
    useDraws({12});
    ASSERT_TRUE(openScreen());
    EXPECT_EQ(locked([&] { return dataPool()->m_lottPrizeData.getLottPrizeInfoSize(); }), 7);
    // The fallback (the last prize) is on no slot.
    EXPECT_EQ(locked([&] { return plate->getFallbackId(); }), 9107u);
    locked([&] {
        for (int k = 0; k < 6; ++k) EXPECT_NE(plate->motion().slot(k).prizeId, 9107u);
    });
    setPurse(1, 0, -1);
    ASSERT_TRUE(tap(CLotteryDiskFrame::kSpinButtonId));
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(queries(3306).size(), 1u);
    EXPECT_EQ(queries(3306)[0].value("Rand"), "7");
    EXPECT_EQ(locked([&] { return plate->getPrizeId(); }), 9107u);
    ASSERT_GT(untilRest(), 0) << "the spin ends";
    EXPECT_EQ(locked([&] { return plate->getRotation(); }), 41.0f - 1580.0f) << "slot 1";
    EXPECT_EQ(world().toasts().back(), "p6");
    // No row carries it: the last row is lit.
    EXPECT_TRUE(locked([&] { return screen->getPrizeList()->rows().back()->isWon(); }));
}

TEST_F(LotteryScreen, TheRefreshAsksForANewListForGold) {
    ASSERT_TRUE(openScreen());
    ASSERT_TRUE(tap(CLotteryFrame::kRefreshButtonId));
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxText(), "[53452:200]");
    world().clickBoxButton();
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(queries(3307).size(), 2u);
    EXPECT_EQ(queries(3307)[1].value("Refurbish"), "1");
    EXPECT_EQ(locked([] { return dynamic_cast<CLotteryFrame*>(NavigateAction::topQvFrame()); }), screen);
    EXPECT_FALSE(tap(CLotteryFrame::kRulesButtonId) && world().boxShown()) << "no rules dialog";
}

} // namespace
} // namespace tillora::test
