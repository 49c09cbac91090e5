// The collection atlas on headless Mesa through real taps: pages of the kinds a
// ranch owner may see, each icon's tier look, the detail panel on the own and
// a visited ranch, closing; the modal state it keeps while shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/CGeniusGraphCell.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/CGeniusGraphList.h"
#include "FzClient/animalList/CGeniusGraphState.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/AtlasWorld.h"
#include "tests/support/ScreenTestEnv.h"
#include "tests/support/UiTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

namespace aw = atlasworld;

class AtlasGl : public ScreenTestEnv {
protected:
    // The texts and pictures go in here because gtest constructs the fixture before it calls
    // SetUp.
    AtlasGl() {
        setup.texts = aw::texts();
        setup.pictures = aw::pictures();
    }
    // The catalogue, the own level and the collection masks of both ranches.
    void world(const std::vector<aw::Kind>& kinds, const std::string& ownMask, const std::string& visitedMask = "") {
        locked([&] {
            ASSERT_TRUE(aw::loadBaseData(*dataPool(), kinds));
            dataPool()->m_myUserInfo.uLevel = 12;
            dataPool()->m_myAnimalData.setMaskAnimal(ownMask);
            dataPool()->m_fridUserInfo.strNick = "pal";
            dataPool()->m_fridUserInfo.uLevel = 30;
            // An empty visitedMask leaves the visited ranch's collection as it was, rather than
            // storing an empty mask.
            if (!visitedMask.empty()) dataPool()->m_fridAnimalData.setMaskAnimal(visitedMask);
        });
    }
    // Creates and shows the atlas under the lock, then lets two frames pass outside it before a
    // test reads the cells. Null comes back when creation fails, so callers assert on the result
    // first.
    CGeniusGraphDialog* openAtlas(e_whose_ranch whose) {
        CGeniusGraphDialog* atlas = locked([&] {
            CGeniusGraphDialog* d = NavigateAction::createGeniusGraph();
            if (d) d->showDialog(whose);
            return d;
        });
        frames(2);
        return atlas;
    }
    // The atlas cell at that position of the page shown, or null when its place is empty.
    CGeniusGraphCell* cell(CGeniusGraphDialog* atlas, int position) {
        // The lambda names its return type because nullptr and the cast pointer would otherwise
        // deduce differently. Tests also call this from inside locked, so the lock has to allow
        // nesting on one thread.
        return locked([&]() -> CGeniusGraphCell* {
            CView* container = atlas->getList()->getCell(position);
            if (!container || !container->isVisible()) return nullptr;
            return dynamic_cast<CGeniusGraphCell*>(container->getChildViewById(CGeniusGraphCell::kViewId));
        });
    }
    int shownCells(CGeniusGraphDialog* atlas) {
        int n = 0;
        for (int i = 0; i < atlasrules::kKindsPerPage; ++i)
            if (cell(atlas, i)) ++n;
        return n;
    }
    // Takes no lock itself: callers wrap it in locked, unlike text below.
    static int texture(CView* v) { return v->getTextureIdOrNone(); }
    // A hidden view reads as "(hidden)", so one comparison checks visibility and content together.
    // A view also counts as hidden when a parent of it is.
    std::string text(CTextView* v) {
        return locked([&] { return v->isAbsoluteVisible() ? v->getText() : std::string("(hidden)"); });
    }
};

// With threshold 10 and limit 20, a level 5 owner gets 20 of the 40 kinds: pages of 9, 9 and 2.
// The limit follows the visited owner's level, not the player's, which world sets to 12.
TEST_F(AtlasGl, AVisitedOwnerBelowTheThresholdSeesOnlyTheLimitedKinds) {
    world(aw::kinds(40), "", "1");
    locked([&] {
        dataPool()->setParam(atlasrules::PARAM_ATLAS_LEVEL, 10);
        dataPool()->setParam(atlasrules::PARAM_ATLAS_KINDS, 20);
        // Replaces the level 30 that world gave the visited owner, which would be above the
        // threshold.
        dataPool()->m_fridUserInfo.uLevel = 5;
    });
    CGeniusGraphDialog* atlas = openAtlas(WHOSE_FRIEND_RANCH);
    ASSERT_NE(atlas, nullptr);
    CGeniusGraphList* list = atlas->getList();
    EXPECT_EQ(locked([&] { return list->getPageCount(); }), 3);
    EXPECT_EQ(locked([&] { return list->getSpinFrame()->getSpinText(); }), "1/3");
    EXPECT_EQ(shownCells(atlas), 9);
    // To the last page through the spinner's plus button.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(tapView(locked([&] { return list->getSpinFrame()->getPlusButton(); })));
    frames(2);
    EXPECT_EQ(locked([&] { return list->getSpinFrame()->getSpinText(); }), "3/3");
    EXPECT_EQ(shownCells(atlas), 2) << "kinds 19 and 20";
    // Position 1 on page 3 is index 2 * 9 + 1 = 19, and the kind ids start at 1001, so the last
    // cell holds 1020.
    EXPECT_EQ(locked([&] { return cell(atlas, 1)->getKindId(); }), 1020u);
    // At the threshold the owner sees all 40.
    locked([&] {
        // Level 10 is not below the threshold of 10. The dialog is shown again so that the count
        // is worked out anew: 40 kinds in nines make 5 pages.
        dataPool()->m_fridUserInfo.uLevel = 10;
        atlas->showDialog(WHOSE_FRIEND_RANCH);
    });
    frames(2);
    EXPECT_EQ(locked([&] { return list->getPageCount(); }), 5);
}

// Level 12 is below the threshold of 99, so the limit applies on the own ranch too. A limit of -1
// counts as 0, which leaves no page, no visible cell and a selected kind of 0.
TEST_F(AtlasGl, ANegativeLimitShowsNoKindInsteadOfEveryMemoryCell) {
    world(aw::kinds(12), "");
    locked([&] {
        dataPool()->setParam(atlasrules::PARAM_ATLAS_LEVEL, 99);
        dataPool()->setParam(atlasrules::PARAM_ATLAS_KINDS, -1);
    });
    CGeniusGraphDialog* atlas = openAtlas(WHOSE_OWN_RANCH);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(locked([&] { return atlas->getList()->getPageCount(); }), 0);
    EXPECT_EQ(shownCells(atlas), 0);
    EXPECT_EQ(locked([&] { return atlas->getList()->getSelectedKind(); }), 0u);
}

TEST_F(AtlasGl, EachIconShowsItsTier) {
    // Slots 0 to 6: class 2 and 3 at level 5, level 10, level 50, 'z' (61, read
    // as not collected), level 25, a class-0 kind at level 3.
    world({{1001, 0, 2}, {1002, 1, 3}, {1003, 2, 2}, {1004, 3, 0, 10}, {1005, 4, 0}, {1006, 5, 1}, {1007, 6, 0}},
          "55AozP3");
    CGeniusGraphDialog* atlas = openAtlas(WHOSE_OWN_RANCH);
    ASSERT_NE(atlas, nullptr);
    struct Look {
        int icon;
        float alpha;
        int badge;
    } looks[] = {
        {19999, 1.0f, 0}, {19999, 0.3f, 0}, {7402, 0.5f, 8021}, {7403, 1.0f, 8023},
        {19999, 1.0f, 0}, {7405, 0.7f, 8022}, {7406, 0.3f, 0},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        CGeniusGraphCell* c = cell(atlas, i);
        ASSERT_NE(c, nullptr);
        locked([&] {
            EXPECT_EQ(texture(c->getIcon()), looks[i].icon);
            EXPECT_FLOAT_EQ(c->getIcon()->getAlpha(), looks[i].alpha);
            // A badge of 0 in the table means the badge view is hidden, and its texture is then
            // not compared.
            EXPECT_EQ(c->getBadge()->isVisible(), looks[i].badge != 0);
            if (looks[i].badge) { EXPECT_EQ(texture(c->getBadge()), looks[i].badge); }
        });
    }
    // Kind 1004 (colour 10) at level 50: its colour mark, at the icon's alpha.
    locked([&] {
        CGeniusGraphCell* c = cell(atlas, 3);
        EXPECT_TRUE(c->getColourMark()->isVisible());
        EXPECT_EQ(texture(c->getColourMark()), 8301);
    });
    // Drawn: the placeholder at full alpha is its own grey (the one of 'z': the
    // first cell holds the selection mark); at 0.3 it lets the board through.
    frames(1);
    const Rect full = locked([&] { return cell(atlas, 4)->getIcon()->getAbsoluteRect(); });
    const Rect faded = locked([&] { return cell(atlas, 1)->getIcon()->getAbsoluteRect(); });
    // The centre of the icon is sampled, with a tolerance of 6 per comparison for rounding in the
    // drawing.
    EXPECT_TRUE(pixelIs((full.x1 + full.x2) / 2, (full.y1 + full.y2) / 2, opaqueColour(0x808080FF), 6));
    const Rgba board = opaqueColour(0xF0E8D0FF);
    const Rgba mixed = readPixel((faded.x1 + faded.x2) / 2, (faded.y1 + faded.y2) / 2);
    // At alpha 0.3 the red should be near 0.3 * 128 + 0.7 * 240 = 206. The bounds of 168 and 240
    // accept that and reject both an opaque placeholder and a bare board.
    EXPECT_GT(mixed.r, 0x80 + 40) << "mostly the board shows through";
    EXPECT_LT(mixed.r, board.r);
    saveFrame("tiers");
}

// The mask "0A" puts slot 0 at level 0 and slot 1 at level 10. The expected texts have the form
// [id:arguments], so each comparison pins which text was chosen as well as the numbers put into
// it.
TEST_F(AtlasGl, TheOwnKindNotCollectedYetHintsAtLevelTenAndOnePercent) {
    world(aw::kinds(3), "0A");
    CGeniusGraphDialog* atlas = openAtlas(WHOSE_OWN_RANCH);
    ASSERT_NE(atlas, nullptr);
    // The first kind is selected with the page.
    CGeniusGraphState* panel = atlas->getPanel();
    EXPECT_EQ(locked([&] { return panel->getKindId(); }), 1001u);
    // Level 0 is 10 levels short of the first tier, hence the argument 10.
    EXPECT_EQ(text(panel->getHint()), "[53246:10]");
    EXPECT_EQ(text(panel->getMatchText()), "[53151:1]");
    EXPECT_EQ(text(panel->getProduct()), "(hidden)");
    EXPECT_EQ(text(panel->getGold()), "(hidden)");
    EXPECT_EQ(text(panel->getName()), "K1001");
    EXPECT_EQ(text(panel->getSeasons()), "[53085:3]");
    EXPECT_EQ(text(panel->getSeasonTime()), "[53088:30]");
    // Level 10 (the second kind), tapped: produce shown, no hint, the next tier at 25.
    ASSERT_TRUE(tapView(cell(atlas, 1)));
    EXPECT_EQ(locked([&] { return atlas->getList()->getSelectedKind(); }), 1002u);
    EXPECT_EQ(text(panel->getHint()), "(hidden)");
    EXPECT_EQ(text(panel->getProduct()), "[53089:milk]");
    EXPECT_EQ(text(panel->getGold()), "[53090:300]");
    EXPECT_EQ(text(panel->getExp()), "[53091:20]");
    // The arguments are level 10, its rate of 3, the 15 levels left to 25, and the rate of 5 that
    // comes there.
    EXPECT_EQ(text(panel->getMatchText()), "[53164:10 3 15 5]");
    EXPECT_EQ(text(atlas->getTitle()), "[53150:20]") << "level 10 on slot 1 scores 10 << 1";
    EXPECT_TRUE(locked([&] { return atlas->getTaskButton()->isVisible(); }));
    saveFrame("own");
}

// The own mask is empty and the visited one is "0A", so a level of 10 on the panel can come from
// the visited collection alone. The title carries the visited owner's name and the score 10 << 1 =
// 20.
TEST_F(AtlasGl, AVisitedRanchShowsNoProduceNoTaskButtonAndItsOwnLevels) {
    world(aw::kinds(3), "", "0A");
    CGeniusGraphDialog* atlas = openAtlas(WHOSE_FRIEND_RANCH);
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(tapView(cell(atlas, 1)));
    CGeniusGraphState* panel = atlas->getPanel();
    EXPECT_EQ(text(panel->getMatchText()), "[53276:10]");
    EXPECT_EQ(text(panel->getProduct()), "(hidden)");
    EXPECT_EQ(text(panel->getHint()), "(hidden)");
    EXPECT_EQ(text(atlas->getTitle()), "[53275:pal 20]");
    EXPECT_FALSE(locked([&] { return atlas->getTaskButton()->isVisible(); }));
    // The badge for level 10 still shows here: visiting hides the produce and the task button, not
    // the tier look.
    EXPECT_EQ(locked([&] { return texture(cell(atlas, 1)->getBadge()); }), 8021);
}

TEST_F(AtlasGl, WhileShownTheAtlasIsModalAndCloseResetsIt) {
    world(aw::kinds(12), "5");
    CGeniusGraphDialog* atlas = openAtlas(WHOSE_OWN_RANCH);
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(locked([&] { return atlas->isModal() && atlas->isVisible(); }));
    ASSERT_TRUE(tapView(locked([&] { return atlas->getList()->getSpinFrame()->getPlusButton(); })));
    ASSERT_TRUE(tapView(cell(atlas, 2)));
    // Twelve kinds leave three for page 2, and position 2 there is index 9 + 2 = 11, kind 1012.
    // The test thus leaves both page and selection off their starting values before it closes.
    EXPECT_EQ(locked([&] { return atlas->getList()->getSelectedKind(); }), 1012u);
    ASSERT_TRUE(tap(CGeniusGraphDialog::kCloseId));
    EXPECT_FALSE(locked([&] { return atlas->isVisible(); }));
    // Closing hides the dialog without destroying it: the selection and the panel's kind are read
    // back as 0 through the same pointer.
    EXPECT_EQ(locked([&] { return atlas->getList()->getSelectedKind(); }), 0u);
    EXPECT_EQ(locked([&] { return atlas->getPanel()->getKindId(); }), 0u);
    // Opened again: page 1, the first kind selected again.
    openAtlas(WHOSE_OWN_RANCH);
    EXPECT_EQ(locked([&] { return atlas->getList()->getCurPage(); }), 1);
    EXPECT_EQ(locked([&] { return atlas->getList()->getSelectedKind(); }), 1001u);
    EXPECT_TRUE(queries().empty()) << "the atlas itself asks the server nothing";
}

} // namespace
} // namespace tillora::test
