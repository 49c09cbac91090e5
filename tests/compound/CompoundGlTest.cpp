// Compound on headless Mesa through real taps, against the local game server
// in-process: the recipes open at the player's level, the ingredients on the
// ring with what is short, the detail box, the box to the shop when only the
// tool is missing, the compound act and the counts redrawn after it, paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/compound/CompoundDetailDialog.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/compound/CompoundGridCell.h"
#include "FzClient/compound/CompoundGridFrame.h"
#include "FzClient/compound/CompoundRules.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/AtlasWorld.h"
#include "tests/support/GbkText.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/devserver/lib/ServerTexts.h"

using namespace GEngine;

namespace tillora::test {
namespace {

namespace aw = atlasworld;
using devserver::ServerTexts;

// Picks the compound requests out of all the queries the server received.
constexpr int kCompound = 3421;

// What the player holds, on the server and in the client alike.
const std::vector<aw::Holding> kPack = {
    {"Prdt", 2001, 2}, {"Prdt", 2002, 5}, {"Prdt", 2003, 1}, {"Prps", 4005, 1}};

// 21: two ingredients, 2001 short (3 of 2). 22: all held but the tool 4004.
// 23: all held with the tool: it can be made. 24: closed at level 12.
respack::QvmtDat recipes() {
    // The second and third arguments are the lowest and highest level at which a recipe is open.
    // At level 12 that leaves 21 (10 to 30), 22 and 23 (1 to 50), while 24 needs 40. The needs
    // follow as id and number, then the tool and the result, each with its number.
    respack::QvmtDat q;
    q.compose.push_back(aw::recipe(21, 10, 30, {{2001, 3}, {2002, 1}}, 4005, 1, 2006, 1));
    q.compose.push_back(aw::recipe(22, 1, 50, {{2002, 2}, {2003, 1}}, 4004, 1, 4004, 1));
    q.compose.push_back(aw::recipe(23, 1, 50, {{2002, 2}, {2001, 1}, {2003, 1}}, 4005, 1, 11201, 1));
    q.compose.push_back(aw::recipe(24, 40, 50, {{2001, 1}}, 4005, 1, 2006, 1));
    return q;
}

// The server needs only recipe 23, the one that a test really carries out. It must agree with the
// client's entry, or the counts after the reply would not fit.
const char kServerRecipes[] =
    R"(<Recipe id="23" tool="4005" tools="1" result="11201" kind="Ornm"><Need id="2002" num="2"/>
       <Need id="2001" num="1"/><Need id="2003" num="1"/></Recipe>)";

// The shortfall box as the breeding folder will install it: what it was asked.
class RecordingShortfallBox : public IAnimalBarScreens {
public:
    // Not used by these tests; they are here only because the interface asks for them.
    IBreedScreen* createBreedFrame() override { return nullptr; }
    void showBreedErrorDialog(unsigned) override {}
    void showBuyMessageDialog(const std::string& title, const std::string& content, const std::string& button,
                              CView* owner, unsigned itemId, e_shop_act tab) override {
        // Joined in the order title, content, button, item id and tab, so one string comparison
        // covers the whole request.
        asked.push_back(title + "|" + content + "|" + button + "|" + std::to_string(itemId) + "|" +
                        std::to_string(tab));
        // The parameter hides the member of the same name, hence this->.
        this->owner = owner;
    }
    std::vector<std::string> asked;
    CView* owner = nullptr;
};

class CompoundGl : public ScreenTestEnv {
protected:
    CompoundGl() {
        // Filled in the constructor, so that it is complete when the base class's SetUp runs.
        setup.texts = aw::texts();
        setup.pictures = aw::pictures();
        // Level 12 and the pack are given to the server here and to the client's pool in SetUp;
        // the two must stay equal.
        setup.scenario = aw::scenario(12, kPack, kServerRecipes);
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for before the data pool is used.
        if (HasFatalFailure()) return;
        locked([&] {
            ASSERT_TRUE(aw::loadBaseData(*dataPool(), aw::kinds(2)));
            ASSERT_TRUE(aw::loadQvmt(*dataPool(), recipes()));
            aw::hold(*dataPool(), kPack);
            dataPool()->m_myUserInfo.uLevel = 12;
        });
    }
    void TearDown() override {
        // A test that stops early at an ASSERT leaves its own box installed, and that box is a
        // local variable which no longer exists here.
        setAnimalBarScreens(nullptr);
        ScreenTestEnv::TearDown();
    }
    // What the store's compose button and compound tools do.
    CompoundDialog* openCompound() {
        // The dialog is returned even if it did not come up, as happens when no recipe is open;
        // callers check shown() for that.
        CompoundDialog* dialog = locked([] {
            CompoundDialog* d = NavigateAction::createCompoundDialog();
            if (d) d->showDialog();
            return d;
        });
        // Two frames let the new dialog be laid out and drawn before a test taps on it.
        frames(2);
        return dialog;
    }
    void page(CompoundDialog* dialog, bool forward) {
        SpinFrame* spinner = locked([&] { return dialog->getSpinner(); });
        // The button is looked up under the lock, but the tap itself runs outside it. A failed
        // ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(tapView(locked([&] { return forward ? spinner->getPlusButton() : spinner->getMinusButton(); })));
    }
    // A null view counts as not shown.
    bool shown(CView* v) { return locked([&] { return v && v->isAbsoluteVisible(); }); }
    // The tests ask for the box anew after a tap and read its title and text from it, so they rely
    // on getting the box in use and not a fresh one.
    CompoundDetailDialog* detailBox() { return locked([] { return NavigateAction::createCompoundDetailDialog(); }); }
    std::vector<int> shownCells(CompoundDialog* dialog) {
        std::vector<int> cells;
        locked([&] {
            // Cells are numbered from 1. The needs are spread evenly over the ring of six: two
            // stand 3 apart, on 1 and 4, and three stand 2 apart, on 1, 3 and 5.
            for (int n = 1; n <= 6; ++n)
                if (dialog->getGrid()->getCell(n)->isVisible()) cells.push_back(n);
        });
        return cells;
    }
    static const SColorf& colour(CTextView* text) { return text->getTextColor(); }
    // The text colour 0xRRGGBB of the short counts.
    static bool isShortColour(const SColorf& c) {
        const int rgb = compoundrules::kShortColour;
        // Rounds to the nearest step, since a channel stored as a float may come back a little
        // below its whole number and would be cut to one less.
        const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return channel(c.r) == (rgb >> 16 & 0xFF) && channel(c.g) == (rgb >> 8 & 0xFF) && channel(c.b) == (rgb & 0xFF);
    }
};

TEST_F(CompoundGl, NeededThreeHeldTwoIsMaskedInRedAndTheBoxSaysOneIsMissing) {
    CompoundDialog* dialog = openCompound();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(dialog));
    // Recipes 21, 22 and 23 are open, in that order, so page 1 is recipe 21.
    EXPECT_EQ(locked([&] { return dialog->getInfo().count; }), 3) << "recipe 24 opens only at level 40";
    EXPECT_EQ(locked([&] { return dialog->getSpinner()->getSpinText(); }), "1/3");
    EXPECT_EQ(locked([&] { return dialog->getTitle()->getText(); }), "[53331]");
    EXPECT_EQ(shownCells(dialog), (std::vector<int>{1, 4}));
    locked([&] {
        CompoundGridCell* shortCell = dialog->getGrid()->getCell(1);
        CompoundGridCell* heldCell = dialog->getGrid()->getCell(4);
        // The cell shows the number needed, not the 2 that are held.
        EXPECT_EQ(shortCell->getCellText(), "3");
        EXPECT_TRUE(shortCell->getLackMask()->isVisible());
        EXPECT_TRUE(isShortColour(colour(shortCell->getTextView())));
        EXPECT_FALSE(heldCell->getLackMask()->isVisible());
        EXPECT_FALSE(isShortColour(colour(heldCell->getTextView())));
        EXPECT_FALSE(dialog->getGrid()->getToolLack()->isVisible()) << "the furnace is held";
        EXPECT_EQ(dialog->getResultText()->getText(), "P2006(1)");
        EXPECT_EQ(dialog->getResultBadge()->getTextureIdOrNone(), 8169) << "product colour 6";
    });
    saveFrame("short");
    ASSERT_TRUE(tap(CompoundDialog::kComposeId));
    CompoundDetailDialog* box = detailBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(shown(box));
    EXPECT_EQ(locked([&] { return box->getTitleText(); }), "[53387]");
    // The short ingredient comes with needed and missing, 3 and 3 - 2 = 1; the ingredient and the
    // tool that are held come with their number only.
    EXPECT_EQ(locked([&] { return box->getBodyText(); }),
              "[53382:[53379]\n[53380:P2001 3 1]\n[53381:P2002 1]\n[53381:T4005 1]]");
    // With something short, composing stays on the client and no request goes out.
    EXPECT_TRUE(queries(kCompound).empty());
    ASSERT_TRUE(tap(CompoundDetailDialog::kOkId));
    EXPECT_FALSE(shown(box));
}

TEST_F(CompoundGl, OnlyTheToolShortAsksTheShortfallBoxToLeadToTheShop) {
    RecordingShortfallBox box;
    setAnimalBarScreens(&box);
    CompoundDialog* dialog = openCompound();
    ASSERT_NE(dialog, nullptr);
    page(dialog, true);
    EXPECT_EQ(locked([&] { return dialog->getSpinner()->getSpinText(); }), "2/3");
    // True while the tool is the only thing short; once an ingredient is short as well it is
    // false, as the test after this one shows.
    EXPECT_TRUE(locked([&] { return dialog->getGrid()->getCompoundtype(); }));
    EXPECT_TRUE(locked([&] { return dialog->getGrid()->getToolLack()->isVisible(); }));
    ASSERT_TRUE(tap(CompoundDialog::kComposeId));
    ASSERT_EQ(box.asked.size(), 1u);
    // One 4004 is needed and none held, so the box asks for 1 and is given that item's id for the
    // shop.
    EXPECT_EQ(box.asked[0], "[53324]|[53376:1 T4004]|[41048]|4004|8");
    EXPECT_EQ(box.owner, dialog) << "the box closes the compound dialog";
    EXPECT_FALSE(shown(detailBox()));
    EXPECT_TRUE(queries(kCompound).empty());
    // Without the box installed: the refusal is logged, nothing else happens.
    setAnimalBarScreens(nullptr);
    // Capture has to start before the tap, and reading the text back ends it.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(tap(CompoundDialog::kComposeId));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("shortfall box"), std::string::npos);
}

TEST_F(CompoundGl, AllHeldSendsTheCompoundAndRedrawsWithTheCountsNowHeld) {
    CompoundDialog* dialog = openCompound();
    ASSERT_NE(dialog, nullptr);
    page(dialog, true);
    page(dialog, true);
    // Page 3 is recipe 23, with 2002 on cell 1, 2001 on cell 3 and 2003 on cell 5.
    EXPECT_EQ(shownCells(dialog), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(locked([&] { return dialog->getResultBadge()->isVisible(); }), false) << "a scene has no badge";
    // Queries from opening the game are already counted, so the reply to wait for is the one after
    // these.
    const size_t before = queries().size();
    ASSERT_TRUE(tap(CompoundDialog::kComposeId));
    ASSERT_TRUE(answered(before + 1));
    // The reply changes the pool first; the dialog needs frames to redraw from it.
    frames(2);
    const auto sent = queries(kCompound);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("CompoundID"), "23");
    // The toast holds GBK bytes, so the server's UTF-8 text is converted before comparing.
    EXPECT_EQ(world().toasts().back(), gbk(ServerTexts::say(ServerTexts::Compounded, 23).utf8()));
    locked([&] {
        // The pack the reply brought: 2002 3, 2001 1, 2003 and the furnace gone.
        EXPECT_EQ(compoundrules::heldProduct(*dataPool(), 2002), 3u);
        EXPECT_EQ(compoundrules::heldProduct(*dataPool(), 2003), 0u);
        EXPECT_EQ(dialog->getInfo().page, 3u) << "page and recipes stay";
        // The 3 still held cover the 2 needed, so this cell stays unmasked.
        EXPECT_FALSE(dialog->getGrid()->getCell(1)->getLackMask()->isVisible());
        EXPECT_TRUE(dialog->getGrid()->getCell(5)->getLackMask()->isVisible()) << "the last 2003 went";
        EXPECT_TRUE(dialog->getGrid()->getToolLack()->isVisible());
        // Now both an ingredient and the tool are short, so the way to the shop no longer applies.
        EXPECT_FALSE(dialog->getGrid()->getCompoundtype());
    });
}

TEST_F(CompoundGl, PagingWrapsBothWaysAndTheProductTellsWhatItIs) {
    CompoundDialog* dialog = openCompound();
    ASSERT_NE(dialog, nullptr);
    page(dialog, false);
    EXPECT_EQ(locked([&] { return dialog->getSpinner()->getSpinText(); }), "3/3") << "back from the first to the last";
    page(dialog, true);
    EXPECT_EQ(locked([&] { return dialog->getSpinner()->getSpinText(); }), "1/3") << "on from the last to the first";
    EXPECT_EQ(locked([&] { return dialog->getInfo().resultText; }), "P2006(1)");
    // A product is no base object of the detail box's kinds; the scene of recipe 23 is.
    ASSERT_TRUE(tap(CompoundDialog::kResultId));
    EXPECT_FALSE(shown(detailBox()));
    // Back from page 1 wraps to page 3 again, whose result is the scene 11201.
    page(dialog, false);
    ASSERT_TRUE(tap(CompoundDialog::kResultId));
    EXPECT_TRUE(shown(detailBox()));
    EXPECT_EQ(locked([&] { return detailBox()->getTitleText(); }), "[53345]");
    EXPECT_EQ(locked([&] { return detailBox()->getBodyText(); }), "meadow");
}

TEST_F(CompoundGl, ASwipeOverTheDialogPagesToo) {
    CompoundDialog* dialog = openCompound();
    ASSERT_NE(dialog, nullptr);
    // The board around the grid is swiped, so the pages turn without the spinner's buttons being
    // touched.
    CView* board = locked([&] { return dialog->getGrid()->getParentView(); });
    ASSERT_TRUE(locked([&] { return ui.swipeView(board, 150); }));
    frames(2);
    EXPECT_EQ(locked([&] { return dialog->getInfo().page; }), 2u) << "to the right: forward";
    ASSERT_TRUE(locked([&] { return ui.swipeView(board, -150); }));
    frames(2);
    EXPECT_EQ(locked([&] { return dialog->getInfo().page; }), 1u);
}

TEST_F(CompoundGl, NothingOfTheLastRecipesProductOrToolStaysOnOneWithUnknownOnes) {
    respack::QvmtDat q;
    // Recipe 31 has a tool and a product that the client knows, 32 has neither. The need of both,
    // one 2001, is covered by the 2 held, so only the tool stands in the way.
    q.compose.push_back(aw::recipe(31, 1, 50, {{2001, 1}}, 4004, 1, 2006, 1));
    q.compose.push_back(aw::recipe(32, 1, 50, {{2001, 1}}, 9998, 1, 9999, 1));
    // Replaces the fixture's recipes before the dialog is opened on them.
    locked([&] { ASSERT_TRUE(aw::loadQvmt(*dataPool(), q)); });
    CompoundDialog* dialog = openCompound();
    ASSERT_NE(dialog, nullptr);
    // Both have to be visible first, or finding them hidden on the next page would prove nothing.
    EXPECT_TRUE(locked([&] { return dialog->getResultIcon()->isVisible() && dialog->getGrid()->getToolIcon()->isVisible(); }));
    page(dialog, true);
    locked([&] {
        EXPECT_FALSE(dialog->getResultIcon()->isVisible());
        EXPECT_FALSE(dialog->getResultBadge()->isVisible());
        EXPECT_FALSE(dialog->getResultText()->isVisible());
        EXPECT_FALSE(dialog->getGrid()->getToolIcon()->isVisible());
        EXPECT_FALSE(dialog->getGrid()->getToolBadge()->isVisible());
        EXPECT_FALSE(dialog->getGrid()->getToolCount()->isVisible());
    });
    // And with a tool that is neither held nor known, composing does nothing.
    ASSERT_TRUE(tap(CompoundDialog::kComposeId));
    EXPECT_TRUE(queries(kCompound).empty());
    EXPECT_FALSE(shown(detailBox()));
}

TEST_F(CompoundGl, NoRecipeOpenAtTheLevelOnlyToasts) {
    // Above the upper level of every recipe, 30 or 50, so none is left to show.
    locked([&] { dataPool()->m_myUserInfo.uLevel = 60; });
    CompoundDialog* dialog = openCompound();
    // The dialog is still created; it just does not come up.
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(shown(dialog));
    EXPECT_EQ(world().toasts().back(), "[53330]");
}

} // namespace
} // namespace tillora::test
