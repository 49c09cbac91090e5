// The variation list on headless Mesa through real taps: the parent pairs of
// the kind selected in the atlas, four a page, worked out on the client from
// the advanced breeding table for the player's level and collection; the atlas
// modal again whenever the list closes or does not open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/CGeniusGraphCell.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/CGeniusGraphList.h"
#include "FzClient/animalList/GraphVariationCell.h"
#include "FzClient/animalList/GraphVariationDialog.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/AtlasWorld.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

namespace aw = atlasworld;

respack::AdvancedRow pair(uint32_t a, uint32_t b, uint32_t result, int minLevel = 0, uint32_t slot = 0,
                          int slotLevel = 0) {
    respack::AdvancedRow row;
    row.key = a * 100000u + b;
    row.minLevel = minLevel;
    row.result = result;
    row.needs[0] = {slot, slotLevel};
    return row;
}

// Kind 1002: nine pairs. Kind 1003: four, and two more locked by level and by
// the collection. Key 1006/1007 twice in a row: first 1004, then 1005; 1005 also
// from a pair with a kind the catalogue lacks. Kind 1001: none.
respack::QvmtDat tables() {
    respack::QvmtDat q;
    for (uint32_t a = 1003; a <= 1011; ++a) q.advanced.push_back(pair(a, 1001, 1002));
    for (uint32_t b = 1008; b <= 1011; ++b) q.advanced.push_back(pair(1002, b, 1003));
    q.advanced.push_back(pair(1004, 1004, 1003, 13));
    q.advanced.push_back(pair(1005, 1005, 1003, 0, 5, 10));
    q.advanced.push_back(pair(1006, 1007, 1004));
    q.advanced.push_back(pair(1006, 1007, 1005));
    q.advanced.push_back(pair(1099, 1001, 1005));
    return q;
}

class VariationsGl : public ScreenTestEnv {
protected:
    VariationsGl() {
        setup.texts = aw::texts();
        setup.pictures = aw::pictures();
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        locked([&] {
            ASSERT_TRUE(aw::loadBaseData(*dataPool(), aw::kinds(12)));
            ASSERT_TRUE(aw::loadQvmt(*dataPool(), tables()));
            dataPool()->m_myUserInfo.uLevel = 12;
            dataPool()->m_myAnimalData.setMaskAnimal("111119");
            atlas = NavigateAction::createGeniusGraph();
            atlas->showDialog(WHOSE_OWN_RANCH);
        });
        frames(2);
    }
    // The kind at that place of the atlas's first page selected, the variation
    // button tapped; the list, shown or not.
    GraphVariationDialog* variationsOf(int position) {
        CView* container = locked([&] { return atlas->getList()->getCell(position); });
        EXPECT_TRUE(tapView(container));
        EXPECT_TRUE(tap(CGeniusGraphDialog::kVariationButtonId));
        frames(2);
        return locked([] { return NavigateAction::createGraphVariationDialog(); });
    }
    bool shown(CView* v) { return locked([&] { return v->isAbsoluteVisible(); }); }
    // Modal and shown, and a touch beside its board lands on it, not on the ranch.
    bool atlasModal() {
        return locked([&] {
            CView* hit = CUIManager::getInstance()->getRootView()->getViewAt(2, 2);
            return atlas->isModal() && atlas->isVisible() && hit && (hit == atlas || hit->isChildOf(atlas));
        });
    }
    // The pair texts of the cells shown ("" for a cell whose text is hidden).
    std::vector<std::string> rows(GraphVariationDialog* list) {
        std::vector<std::string> out;
        locked([&] {
            for (int i = 0; i < GraphVariationDialog::kRowsPerPage; ++i) {
                GraphVariationCell* cell = list->getCell(i);
                if (!cell->isVisible()) continue;
                out.push_back(cell->getPairText()->isVisible() ? cell->getPairText()->getText() : "");
            }
        });
        return out;
    }
    void close(GraphVariationDialog* list) {
        ASSERT_TRUE(tap(GraphVariationDialog::kCloseId));
        EXPECT_FALSE(shown(list));
        EXPECT_TRUE(atlasModal()) << "the atlas takes its modal state back";
    }

    CGeniusGraphDialog* atlas = nullptr;
};

TEST_F(VariationsGl, NinePairsMakeThreePagesWithOneRowOnTheLast) {
    GraphVariationDialog* list = variationsOf(1);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(shown(list));
    EXPECT_TRUE(locked([&] { return list->isModal(); }));
    EXPECT_FALSE(locked([&] { return atlas->isModal(); })) << "the list is modal over the atlas";
    EXPECT_TRUE(shown(atlas));
    EXPECT_EQ(locked([&] { return list->getPageCount(); }), 3);
    EXPECT_EQ(locked([&] { return list->getTitle()->getText(); }), "K1002");
    EXPECT_EQ(rows(list), (std::vector<std::string>{"[53402:K1003 K1001]", "[53402:K1004 K1001]",
                                                     "[53402:K1005 K1001]", "[53402:K1006 K1001]"}));
    EXPECT_TRUE(shown(locked([&] { return static_cast<CView*>(list->getSpinner()); })));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapView(locked([&] { return list->getSpinner()->getPlusButton(); })));
    EXPECT_EQ(locked([&] { return list->getPage(); }), 3) << "no wrap-around";
    EXPECT_EQ(rows(list), (std::vector<std::string>{"[53402:K1011 K1001]"}));
    EXPECT_EQ(locked([&] { return list->getSpinner()->getSpinText(); }), "3/3");
    saveFrame("last-page");
    close(list);
}

TEST_F(VariationsGl, FourPairsAreOnePageWithoutASpinnerLockedRecordsLeftOut) {
    GraphVariationDialog* list = variationsOf(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rows(list).size(), 4u) << "the one above the player's level and the one of a slot at 1 are out";
    EXPECT_FALSE(shown(locked([&] { return static_cast<CView*>(list->getSpinner()); })));
    close(list);
}

TEST_F(VariationsGl, OfAKeyTwiceInARowOnlyTheSecondCounts) {
    // 1004 was the first record of the key: no pair gives it.
    GraphVariationDialog* none = variationsOf(3);
    EXPECT_FALSE(shown(none));
    EXPECT_EQ(world().toasts().back(), "[53404:K1004]");
    EXPECT_TRUE(atlasModal());
    // 1005: the second record, and a pair naming a kind the catalogue lacks (its text hidden).
    GraphVariationDialog* list = variationsOf(4);
    EXPECT_TRUE(shown(list));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"[53402:K1006 K1007]", ""}));
    close(list);
}

TEST_F(VariationsGl, NoPairToastsTheKindsNameAndTheListStaysClosed) {
    GraphVariationDialog* list = variationsOf(0);
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(world().toasts().back(), "[53404:K1001]");
    EXPECT_TRUE(atlasModal());
}

TEST_F(VariationsGl, WithNoKindSelectedTheButtonOpensNothingAndSaysNothing) {
    // A catalogue without kinds: the atlas selects none.
    locked([&] {
        ASSERT_TRUE(aw::loadBaseData(*dataPool(), {}));
        atlas->hidenDialog();
        atlas->showDialog(WHOSE_OWN_RANCH);
    });
    frames(2);
    ASSERT_EQ(locked([&] { return atlas->getList()->getSelectedKind(); }), 0u);
    const size_t toasts = world().toasts().size();
    ASSERT_TRUE(tap(CGeniusGraphDialog::kVariationButtonId));
    frames(2);
    EXPECT_FALSE(shown(locked([] { return NavigateAction::createGraphVariationDialog(); })));
    EXPECT_EQ(world().toasts().size(), toasts);
    EXPECT_TRUE(atlasModal());
}

} // namespace
} // namespace tillora::test
