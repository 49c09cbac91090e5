// The login-gift panel on headless Mesa: the six days by today's index and the
// check-in mask (checked, today, missed, later), the sixth day's surprise box,
// the count of days signed in, an index outside the series, the slide-in on the
// first showing only, the close button, and the panel the welcome screen's
// first pull brings with the local server's gift.
#include <cstdlib>

#include <gtest/gtest.h>

#include "FzClient/CFrameWelcome.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CFrameCurGift.h"
#include "FzClient/dialog/CFrameDayGift.h"
#include "FzClient/dialog/CFrameGifts.h"
#include "FzClient/dialog/CLoginGiftFrame.h"
#include "FzClient/dialog/LoginGiftRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kGift = NavigateAction::VIEW_ID_LOGIN_GIFT;

// Pool fields and views are touched inside locked() lambdas. The helpers hand back plain copies
// such as Cell and std::string, so expectations compare values after the locked call has returned.
class LoginGift : public ScreenTestEnv {
protected:
    LoginGift() {
        // The range covers the day labels the tests expect, 2100038 to 2100043. The list below
        // adds 2100001 and 7901, the icon ids showWith() puts in the gifts.
        for (int id = 2100037; id <= 2100054; ++id) setup.pictures[id] = 0x806040FF;
        for (int id : {2100001, 11181, 7901, 8085, 8161}) setup.pictures[id] = 0x808080FF;
    }
    // The pool's gift as a reply would leave it, then the panel shown as the
    // welcome step shows it.
    CLoginGiftFrame* showWith(int today, int mask) {
        // One locked call covers filling and showing, because the panel takes its content from the
        // pool when it is shown.
        return locked([&] {
            dataPool()->m_nLoginGiftNum = today;
            dataPool()->m_nLoginGiftDay = mask;
            // Day d sits at index d - 1, and its amounts, 100 * d and d, differ for every day. A
            // cell showing the wrong day's gift is therefore noticed: day 3 must read 300 and 3.
            for (int d = 1; d <= 6; ++d)
                dataPool()->m_loginGiftDays[d - 1] = {2100001, 100 * d, 7901, d};
            // The cast gives both returns of the lambda the same type, which its deduced return
            // type requires. Callers assert on the null before using the panel.
            if (!NavigateAction::showLoginGiftFrame()) return static_cast<CLoginGiftFrame*>(nullptr);
            return NavigateAction::createLoginGiftFrame();
        });
    }
    struct Cell {
        int label;
        // icons is true only when both icons and both amounts are visible, so false means at least
        // one of the four is hidden.
        bool check, cover, icons;
        int amount1;
    };
    Cell cell(CLoginGiftFrame* gift, int day) {
        return locked([&] {
            CFrameDayGift* c = gift->getGifts()->cell(day);
            // std::atoi yields 0 for text that does not start with a number, so a blank amount
            // does not throw.
            return Cell{c->getLabel()->getTextureIdOrNone(), c->getCheck()->isVisible(), c->getCover()->isVisible(),
                        c->getIcon1()->isVisible() && c->getNum1()->isVisible() && c->getIcon2()->isVisible() &&
                            c->getNum2()->isVisible(),
                        std::atoi(c->getNum1()->getDebugText().c_str())};
        });
    }
    std::string count(CLoginGiftFrame* gift) {
        return locked([&] { return gift->getCurGift()->getCount()->getDebugText(); });
    }
    // The first frame advances the clock by dt. The second adds no time, so consecutive calls sum
    // exactly while views changed by the first frame get another pass.
    void drawn(float dt) {
        locked([&] { ui.frame(dt); });
        locked([&] { ui.frame(0.0f); });
    }
};

TEST_F(LoginGift, DayThreeWithDaysOneAndTwoSignedIn) {
    // Bit d of the mask stands for day d, so 2 | 4 sets bits 1 and 2.
    CLoginGiftFrame* gift = showWith(3, 2 | 4);
    ASSERT_NE(gift, nullptr);
    frames(1);
    EXPECT_TRUE(locked([&] { return gift->isVisible() && gift->isModal(); }));
    struct Want {
        int day, label;
        bool check, cover;
    };
    // Labels other than today's are 2100037 + day, for example 2100041 for day 4. Today has a
    // cover here because its bit is not set, while later days have neither mark.
    const Want want[] = {
        {1, 2100038, true, false},  {2, 2100039, true, false},  {3, CFrameDayGift::TEX_TODAY, false, true},
        {4, 2100041, false, false}, {5, 2100042, false, false}, {6, 2100043, false, false},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.day);
        const Cell c = cell(gift, w.day);
        EXPECT_EQ(c.label, w.label);
        EXPECT_EQ(c.check, w.check);
        EXPECT_EQ(c.cover, w.cover);
        EXPECT_EQ(c.icons, w.day < 6) << "the sixth day's box is a surprise";
        if (w.day < 6) { EXPECT_EQ(c.amount1, 100 * w.day); }
    }
    EXPECT_EQ(count(gift), "2");
    // Today's gift is day 3's.
    EXPECT_EQ(locked([&] { return gift->getCurGift()->getNum1()->getDebugText(); }), "300");
    EXPECT_EQ(locked([&] { return gift->getCurGift()->getNum2()->getDebugText(); }), "3");
    EXPECT_EQ(locked([&] { return gift->getCurGift()->getIcon2()->getTextureIdOrNone(); }), 7901);
}

TEST_F(LoginGift, OnlyTheBitsOfDaysOneToSixCount) {
    struct Case {
        int mask;
        int days;
    };
    // Bits 0 and 7 lie just outside the series: 0x81 | 2 leaves only bit 1 and counts 1. 0x7E is
    // exactly bits 1 to 6, and -1 has every bit set yet still counts 6.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0x80, 0}, Case{0x81 | 2, 1}, Case{0x7E, 6}, Case{-1, 6}}) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(logingift::signedDays(c.mask), c.days);
    }
    CLoginGiftFrame* gift = showWith(6, 0x81);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(count(gift), "0");
    for (int day = 1; day <= 6; ++day) {
        SCOPED_TRACE(day);
        EXPECT_FALSE(cell(gift, day).check);
        EXPECT_TRUE(cell(gift, day).cover) << "every day up to today was missed";
    }
    EXPECT_EQ(cell(gift, 6).label, CFrameDayGift::TEX_TODAY);
    EXPECT_FALSE(cell(gift, 6).icons);
}

TEST_F(LoginGift, ATodayOutsideTheSeriesShowsNoTodayAndNoGift) {
    // Today - 1 would give 6, -1 and -4, all outside the six filled entries.
    for (int today : {7, 0, -3}) {
        SCOPED_TRACE(today);
        CLoginGiftFrame* gift = showWith(today, 2 | 4);
        ASSERT_NE(gift, nullptr);
        frames(1);
        for (int day = 1; day <= 6; ++day) {
            EXPECT_NE(cell(gift, day).label, CFrameDayGift::TEX_TODAY) << day;
            // With today at 7, days 3 to 6 are unsigned and earlier, yet none is covered. An index
            // outside the series turns off the missed marks as well.
            EXPECT_FALSE(cell(gift, day).cover) << day;
        }
        // Check marks and the count depend on the mask alone, so they survive a bad index.
        EXPECT_TRUE(cell(gift, 2).check);
        EXPECT_FALSE(locked([&] { return gift->getCurGift()->getIcon1()->isVisible(); }));
        EXPECT_FALSE(locked([&] { return gift->getCurGift()->getNum2()->isVisible(); }));
        EXPECT_EQ(count(gift), "2");
    }
}

TEST_F(LoginGift, TheSlideInEndsAt1185OnTheFirstShowingOnly) {
    CLoginGiftFrame* gift = showWith(3, 6);
    ASSERT_NE(gift, nullptr);
    // A frame of zero time shows the starting position before the slide has moved.
    locked([&] { ui.frame(0.0f); });
    EXPECT_EQ(locked([&] { return gift->getPanel()->getLayoutParams()->m_topMargin; }), 320);
    // The top margin is 320 less the distance d: 320 - 319 = 1 at 1184, then 0 one unit later at
    // 1185.
    drawn(1184.0f);
    EXPECT_EQ(locked([&] { return gift->getState(); }), CLoginGiftFrame::STATE_SLIDING) << "d = 319";
    EXPECT_EQ(locked([&] { return gift->getPanel()->getLayoutParams()->m_topMargin; }), 1);
    // The close button stays hidden until the slide ends, so the tap below has to come after it.
    EXPECT_FALSE(locked([&] { return gift->getCloseBtn()->isVisible(); }));
    drawn(1.0f);
    EXPECT_EQ(locked([&] { return gift->getState(); }), CLoginGiftFrame::STATE_SHOWN) << "d = 320";
    EXPECT_EQ(locked([&] { return gift->getPanel()->getLayoutParams()->m_topMargin; }), 0);
    EXPECT_TRUE(locked([&] { return gift->getCloseBtn()->isVisible(); }));
    EXPECT_EQ(locked([&] { return gift->getAnimTime(); }), 0.0f);
    saveFrame("login-gift");

    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(gift->getCloseBtn()); })));
    EXPECT_FALSE(locked([&] { return gift->isVisible(); }));
    // Mask 14 is 2 + 4 + 8, days 1 to 3 signed in, with day 4 as today.
    ASSERT_EQ(showWith(4, 14), gift) << "made once and kept";
    // 100 is well short of 1185, so a restarted slide would still be under way and fail the checks
    // below.
    drawn(100.0f);
    EXPECT_EQ(locked([&] { return gift->getState(); }), CLoginGiftFrame::STATE_SHOWN);
    EXPECT_EQ(locked([&] { return gift->getPanel()->getLayoutParams()->m_topMargin; }), 0) << "no second slide-in";
    EXPECT_EQ(locked([&] { return gift->getAnimTime(); }), 0.0f);
    EXPECT_EQ(cell(gift, 4).label, CFrameDayGift::TEX_TODAY) << "refreshed on every showing";
}

// The welcome screen's first pull: the local server's reply carries the gift,
// the welcome step shows it and clears the flag.
TEST_F(LoginGift, TheWelcomePullBringsTheServersGift) {
    ASSERT_NE(open<CFrameWelcome>(NavigateAction::VIEW_ID_WELCOME), nullptr);
    locked([&] { NavigateAction::createWelcomeFrame()->syncWelcomeFrame(); });
    // The reply must have arrived before the frames below run, since those frames let the welcome
    // step act on it.
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(queries(1089).size(), 1u);
    frames(2);
    // The cast gives null both when no view has this id and when the view is of another class, so
    // one assertion covers both.
    CLoginGiftFrame* gift = dynamic_cast<CLoginGiftFrame*>(find(kGift));
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(locked([&] { return gift->isVisible(); }));
    EXPECT_FALSE(locked([&] { return dataPool()->m_bLoginGift; }));
    // showWith() is not used here, so today's index, the signed days and the amount of 300 all
    // come from the local server's reply.
    EXPECT_EQ(cell(gift, 3).label, CFrameDayGift::TEX_TODAY);
    EXPECT_TRUE(cell(gift, 1).check);
    EXPECT_TRUE(cell(gift, 2).check);
    EXPECT_TRUE(cell(gift, 3).cover);
    EXPECT_EQ(count(gift), "2");
    EXPECT_EQ(locked([&] { return gift->getCurGift()->getNum1()->getDebugText(); }), "300");
}

} // namespace
} // namespace tillora::test
