// The shortfall box on headless Mesa against the local game server: the message
// box with its title and content; its button hides the box and the screen that
// asked and leads to the shop's tab at the item (asking for the list first when
// it has not arrived); the other button kinds; the box owns what it shows until
// it is replaced.
#include <gtest/gtest.h>

#include "FzClient/AnimalBarScreens.h"
#include "FzClient/dialog/BuyMessageDialog.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kShopList = 1088;
constexpr unsigned kItem = 11181;

// Counts the boxes alive.
class CountedBox : public BuyMessageDialog {
public:
    CountedBox(CView* owner, e_frame_style_btn_type kind)
        : BuyMessageDialog("title", "content", "button", owner, kind, kItem) {
        ++alive;
    }
    ~CountedBox() override { --alive; }
    static int alive;
};
int CountedBox::alive = 0;

class BuyBox : public ScreenTestEnv {
protected:
    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        owner = locked([&] {
            auto* frame = new CFrame();
            frame->setSize(100, 100);
            uiManager()->addContentView(frame);
            return frame;
        });
        frames(1);
    }
    void TearDown() override {
        ScreenTestEnv::TearDown();
        EXPECT_EQ(CountedBox::alive, 0) << "every box went with the message box";
    }
    bool press() {
        const bool tapped = tapView(locked([&] { return static_cast<CView*>(world().box()->getPositiveButton()); }));
        frames(1);
        return tapped;
    }
    CFrame* owner = nullptr;
};

TEST_F(BuyBox, TheButtonClosesTheOwnerAndAsksForTheShopsToolsAtTheItem) {
    locked([&] { (new CountedBox(owner, BUY_BTN_SHOP))->setShopStyle(SHOP_ACT_TOOL)->createDialog(); });
    frames(1);
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxTitle(), "title");
    EXPECT_EQ(world().boxText(), "content") << "the button text is not shown";
    EXPECT_EQ(CountedBox::alive, 1);
    ASSERT_TRUE(press());
    EXPECT_FALSE(world().boxShown());
    EXPECT_FALSE(locked([&] { return owner->isVisible(); }));
    // The tools list has not arrived: it is asked for, to open at the item.
    ASSERT_TRUE(answered(1));
    const auto lists = queries(kShopList);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].value("Prps"), "1");
    EXPECT_FALSE(lists[0].has("Egg"));
}

TEST_F(BuyBox, WithoutAShopTabOrForTheCompoundTheButtonOnlyCloses) {
    for (e_frame_style_btn_type kind : {BUY_BTN_SHOP, BUY_BTN_COMPOUND, BUY_BTN_PACKAGE}) {
        SCOPED_TRACE(kind);
        locked([&] {
            owner->setVisible(true);
            (new CountedBox(owner, kind))->createDialog();
        });
        frames(1);
        ASSERT_TRUE(press());
        EXPECT_FALSE(world().boxShown());
        EXPECT_FALSE(locked([&] { return owner->isVisible(); }));
    }
    frames(2);
    EXPECT_TRUE(queries().empty()) << "nothing opens, nothing is asked for";
}

TEST_F(BuyBox, ANewBoxReplacesTheLastAndAnOwnerThatWentIsLeftAlone) {
    locked([&] { (new CountedBox(owner, BUY_BTN_SHOP))->setShopStyle(SHOP_ACT_TOOL)->createDialog(); });
    locked([&] { (new CountedBox(nullptr, BUY_BTN_COMPOUND))->createDialog(); });
    frames(2);
    EXPECT_EQ(CountedBox::alive, 1) << "the first went with its listener";
    ASSERT_TRUE(press());
    EXPECT_TRUE(locked([&] { return owner->isVisible(); })) << "only the last box reacts";

    locked([&] { (new CountedBox(owner, BUY_BTN_SHOP))->setShopStyle(SHOP_ACT_TOOL)->createDialog(); });
    locked([&] { delete owner; });
    owner = nullptr;
    ASSERT_TRUE(press());
    EXPECT_FALSE(world().boxShown());
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(queries(kShopList).size(), 1u) << "the shop still opens";
}

// The bars' shortfall boxes: the client's animal-bar screens show the box.
TEST_F(BuyBox, TheAnimalBarsShortfallBoxIsShown) {
    AnimalBarScreens screens;
    locked([&] { screens.showBuyMessageDialog("buy", "short", "ok", owner, 13501, SHOP_ACT_TOOL); });
    frames(1);
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxTitle(), "buy");
    EXPECT_EQ(world().boxText(), "short");
    ASSERT_TRUE(press());
    EXPECT_FALSE(locked([&] { return owner->isVisible(); }));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(queries(kShopList).size(), 1u);
}

} // namespace
} // namespace tillora::test
