// The breeding screen's parts on headless Mesa with the test text table: the
// odds bar over the breeding tables and the own collection (the worked example,
// doctors, the energy switch, records outside the tables' range, no match), the
// pair bar's growth line, and the system-partner dialog's pages and OK.
#include <gtest/gtest.h>

#include <tinyxml.h>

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
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/BreedScreenTest.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/BreedDatWriter.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr uint32_t kK1 = 1001;
constexpr uint32_t kK2 = 1002;

// Fixture for the breeding parts. Expected strings carry a text's id in brackets, with its
// arguments after a colon, so a check pins down which text was chosen and with what values instead
// of its wording.
class BreedParts : public ScreenTestEnv {
protected:
    BreedParts() {
        setup.texts = breedTexts();
        // 7401 and 7402 are the pictures loadKinds gives to K1 and K2, so an icon check can tell a
        // kind's own picture from the one for a kind not collected.
        setup.pictures = {{7401, 0x60A040FF}, {7402, 0x4060A0FF}, {CBreedCompendBar::TEX_NOT_COLLECTED, 0x808080FF},
                          {CBreedCompendBar::TEX_REST, 0xC0C0C0FF}};
    }

    // Base data of kinds 1001.. (slots 5, 6, ..), the first `system` of them
    // kinds the system breeds.
    void loadKinds(int count, int system) {
        respack::BaseDataXml xml;
        // Ids, pictures, slots and names all run on from the first kind, and nEarth 0 marks a kind
        // the system breeds. loadKinds(18, 17) makes K1 to K18 with only K18 left out of the
        // system's list.
        for (int i = 0; i < count; ++i)
            xml.item("Animals", {{"Id", std::to_string(kK1 + i)},
                                 {"PngId", std::to_string(7401 + i)},
                                 {"Star", "2"},
                                 {"MaxSeason", "4"},
                                 {"nMask", std::to_string(5 + i)},
                                 {"nEarth", i < system ? "0" : "1"},
                                 {"Name", "K" + std::to_string(i + 1)}});
        TiXmlDocument doc;
        doc.Parse(respack::writeBaseDataXml(xml).c_str(), nullptr, TIXML_ENCODING_LEGACY);
        locked([&] { ASSERT_TRUE(dataPool()->getBaseData().loadBaseData(doc)); });
    }
    void loadPair(uint32_t rate1, uint32_t rate2) {
        locked([&] {
            // The record's key joins both kind ids, 1001 * 100000 + 1002 = 100101002, with K1 in
            // front. Rates are in hundredths of a percent, so 3000 is 30%.
            ASSERT_TRUE(dataPool()->m_breedCompendInfo.loadMatchBytes(
                respack::writeMatchDat({{kK1 * 100000u + kK2, {kK1, rate1, kK2, rate2}}})));
        });
    }
    // A bar on the content view, laid out.
    template <class T>
    T* place(T* view) {
        locked([&] { uiManager()->addContentView(view); });
        // The frames let the new view be laid out before a test reads it.
        frames(2);
        return view;
    }
    std::string text(CompendItem* line) { return locked([&] { return line->getText()->getText(); }); }
};

// Test 1 of the issue: K1 at collection level 12 (bonus 300), K2 never collected.
TEST_F(BreedParts, TheOddsBarShowsTheWorkedExample) {
    loadKinds(2, 2);
    loadPair(3000, 1000);
    // One hex digit for each slot, counted from 0: the C at position 5 is level 12 for K1. K2 has
    // slot 6, past the end of the string, and so counts as never collected.
    locked([&] { dataPool()->getAnimalData(WHOSE_OWN_RANCH).setMaskAnimal("00000C"); });
    CBreedCompendBar* bar = place(new CBreedCompendBar());
    locked([&] { bar->updataCompendState(kK1, kK2, 0); });
    // The label "K1" runs straight into the number: 3000 plus the bonus of 300 is 33.00%. The
    // second line shows text 53134 in place of K2's name because K2 is not collected, and the rest
    // is 10000 - 3300 - 1000 = 5700.
    EXPECT_EQ(text(bar->getFirstLine()), "K133.00%");
    EXPECT_EQ(text(bar->getSecondLine()), "[53134]10.00%");
    EXPECT_EQ(text(bar->getRestLine()), "[51038]57.00%");
    // The score: level 12 in slot 5, shifted by 5 mod 4.
    EXPECT_EQ(locked([&] { return bar->getNote()->getText(); }), "[53169:24,3.00]");
    EXPECT_EQ(locked([&] { return bar->getFirstLine()->getIcon()->getTextureIdOrNone(); }), 7401);
    EXPECT_EQ(locked([&] { return bar->getSecondLine()->getIcon()->getTextureIdOrNone(); }),
              CBreedCompendBar::TEX_NOT_COLLECTED);
    EXPECT_FALSE(locked([&] { return bar->getSecondLine()->getBadge()->isVisible(); }));
    // A doctor moves up to 500 to the second outcome. 5500 can come from the rest, which keeps
    // 200, and 1650 from the first, which keeps half of its 3300. 7150 / 500 rounds up to 15.
    EXPECT_EQ(locked([&] { return bar->getMaxMatchDoctorNum(); }), 15u);

    // The steps lie around the point where the source changes. Eleven doctors use up exactly the
    // 5500 the rest can give, the twelfth takes 500 from the first outcome, and the fifteenth
    // finds only 150 of its 500 left to move.
    const struct {
        unsigned doctors;
        const char* first;
        const char* second;
        const char* rest;
    } steps[] = {{11, "K133.00%", "[53134]65.00%", "[51038]02.00%"},
                 {12, "K128.00%", "[53134]70.00%", "[51038]02.00%"},
                 {15, "K116.50%", "[53134]81.50%", "[51038]02.00%"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.doctors);
        EXPECT_TRUE(locked([&] { return bar->setMatchDoctorNum(s.doctors); }));
        // Without arguments the bar counts again for the pair it already has. The lines are read
        // only after this call, since setting the number of doctors is a separate step.
        locked([&] { bar->updataCompendState(); });
        EXPECT_EQ(text(bar->getFirstLine()), s.first);
        EXPECT_EQ(text(bar->getSecondLine()), s.second);
        EXPECT_EQ(text(bar->getRestLine()), s.rest);
    }
    // A number past the maximum is refused as a whole and not cut down to fit: the call returns
    // false and the 15 set before stays.
    EXPECT_FALSE(locked([&] { return bar->setMatchDoctorNum(16); })) << "a 16th doctor changes nothing";
    EXPECT_EQ(locked([&] { return bar->getMatchDoctorNum(); }), 15u);

    // Energy on: the second outcome is certain, whatever the doctors.
    locked([&] {
        dataPool()->m_energyPool.setEnergyState(true);
        bar->updataCompendState();
    });
    // This reads as the label "K1" followed by "0%". With the energy on, the percentages are
    // printed without decimals.
    EXPECT_EQ(text(bar->getFirstLine()), "K10%");
    EXPECT_EQ(text(bar->getSecondLine()), "[53134]100%");
    EXPECT_EQ(text(bar->getRestLine()), "[51038]0%");
    EXPECT_EQ(locked([&] { return bar->getMaxMatchDoctorNum(); }), 15u) << "the limit still follows the rates";
}

TEST_F(BreedParts, TheOtherRecordOfTheExampleAndOneOutsideTheTablesRange) {
    loadKinds(2, 2);
    locked([&] { dataPool()->getAnimalData(WHOSE_OWN_RANCH).setMaskAnimal("00000C"); });
    CBreedCompendBar* bar = place(new CBreedCompendBar());
    loadPair(5000, 4000);
    // The bonus makes the first 5300 and leaves 700. Three doctors move 1500: 500 from the rest
    // down to its 200, then 1000 from the first, giving 4300 and 5500. At most 500 + 2650 could
    // move, which takes 7 doctors.
    locked([&] { bar->updataCompendState(kK1, kK2, 3); });
    EXPECT_EQ(locked([&] { return bar->getMaxMatchDoctorNum(); }), 7u);
    EXPECT_EQ(text(bar->getFirstLine()), "K143.00%");
    EXPECT_EQ(text(bar->getSecondLine()), "[53134]55.00%");
    EXPECT_EQ(text(bar->getRestLine()), "[51038]02.00%");

    // 6000 + 5000: nothing is left to share, and nothing wraps round.
    loadPair(6000, 5000);
    locked([&] { bar->updataCompendState(kK1, kK2, 0); });
    EXPECT_EQ(text(bar->getFirstLine()), "K160.00%");
    EXPECT_EQ(text(bar->getSecondLine()), "[53134]50.00%");
    EXPECT_EQ(text(bar->getRestLine()), "[51038]00.00%");
    EXPECT_EQ(locked([&] { return bar->getNote()->getText(); }), "[53179:24]") << "no bonus counted";
    // With no rest to draw on, only half of the first outcome can move: 3000 / 500 = 6.
    EXPECT_EQ(locked([&] { return bar->getMaxMatchDoctorNum(); }), 6u);
}

// No pair is loaded here, so the lookup finds no record. The four doctors passed in have nothing
// to work on: the remaining line shows 100%, the maximum is 0 and even a single doctor is refused.
TEST_F(BreedParts, APairWithNoRecordShowsOneLineAndTakesNoDoctor) {
    loadKinds(2, 2);
    CBreedCompendBar* bar = place(new CBreedCompendBar());
    locked([&] { bar->updataCompendState(kK2, kK1, 4); });
    EXPECT_FALSE(locked([&] { return bar->getFirstLine()->isVisible() || bar->getSecondLine()->isVisible(); }));
    EXPECT_TRUE(locked([&] { return bar->getRestLine()->isVisible(); }));
    EXPECT_EQ(text(bar->getRestLine()), "[53252]100%");
    EXPECT_EQ(locked([&] { return bar->getMaxMatchDoctorNum(); }), 0u);
    EXPECT_FALSE(locked([&] { return bar->setMatchDoctorNum(1); }));
}

// The pair bar's growth line, of the Part's edge cases.
TEST_F(BreedParts, ThePairBarsGrowthLine) {
    loadKinds(1, 1);
    const tag_base_animal_info* kind = locked([&] { return dataPool()->valueBaseAnimalById(kK1); });
    // The count is the stage less one, and one less again while the animal waits, kept between 0
    // and MaxSeason - 1 = 3. Stage 3 waiting therefore reads 1/3 like stage 2, stage 5 stays at
    // 3/3 under its own text, and stage 0 waiting stops at 0/3.
    struct Case {
        uint32_t stage;
        int wait;
        const char* line;
    } cases[] = {{3, 1, "[53300]  1/3"}, {2, 0, "[53300]  1/3"}, {3, 0, "[53301]  2/3"}, {4, 0, "[53301]  3/3"},
                 {5, 0, "[53302]  3/3"}, {0, 1, "[53300]  0/3"}};
    for (const Case& c : cases) {
        Animal a(nullptr);
        a.pKind = kind;
        a.uCurSeason = c.stage;
        a.uWait = c.wait;
        EXPECT_EQ(locked([&] { return CBreedItemBar::growthText(a); }), c.line) << c.stage << "/" << c.wait;
    }
    CBreedItemBar* bar = place(new CBreedItemBar());
    Animal male(nullptr);
    male.pKind = kind;
    male.nSex = 1;
    male.uCurSeason = 4;
    // This field alone brings up the line about wanting a mate that is checked below.
    male.uNeedSex = 1;
    locked([&] { bar->updataItemBar(&male); });
    EXPECT_EQ(locked([&] { return bar->getSexStar()->getText(); }), "[53298:2]");
    EXPECT_FALSE(locked([&] { return bar->getBadge()->isVisible(); })) << "colour 0 has no badge";
    EXPECT_TRUE(locked([&] { return bar->getWantsMate()->isVisible(); }));
    EXPECT_EQ(locked([&] { return bar->getWantsMate()->getText(); }), "[53262]");
    // The same bar is cleared after showing the male, so what the earlier animal made visible has
    // to be hidden again.
    locked([&] { bar->updataItemBar(nullptr); });
    EXPECT_FALSE(locked([&] { return bar->getIcon()->isVisible() || bar->getWantsMate()->isVisible(); }));
}

// Fixture for the dialog where the player picks a partner the system provides. The base data must
// be loaded before showDialog, which fills the list from it at once.
class SystemDialog : public BreedParts {
protected:
    // The breeding screen on the stack in system mode and its dialog shown.
    BreedDialog* showDialog() {
        // The order matters: the screen is on the stack and in system mode before its dialog is
        // made, and the dialog gets its sex and its list before it is shown.
        return locked([&] {
            CBreedFrame* screen = NavigateAction::createBreedFrame();
            NavigateAction::pushQvFrame(screen, true);
            screen->processGoSysBreed();
            BreedDialog* dialog = NavigateAction::createBreedDialog();
            dialog->setAnimalSex(0);
            dialog->updataGridFrame();
            dialog->setVisible(true);
            return dialog;
        });
    }
    // The spinner reads "page/pages", such as "2/3".
    std::string pageText(BreedDialog* d) { return locked([&] { return d->getList()->getSpinner()->getSpinText(); }); }
    // Turns one page through the list itself, without a tap, then runs two frames so that cells
    // and spinner are up to date when read.
    void page(BreedDialog* d, bool next) {
        locked([&] { d->getList()->updataGridFrame(next ? PAGE_ACT_NEXT : PAGE_ACT_PREV); });
        frames(2);
    }
};

TEST_F(SystemDialog, SixteenKindsFillTwoPagesSeventeenThree) {
    // Eight kinds go on a page and a started page counts in full, so 9 kinds need 2. An empty list
    // still has one page, which keeps the spinner at "1/1".
    EXPECT_EQ(BreedListFrame::pagesFor(0), 1u);
    EXPECT_EQ(BreedListFrame::pagesFor(8), 1u);
    EXPECT_EQ(BreedListFrame::pagesFor(9), 2u);
    EXPECT_EQ(BreedListFrame::pagesFor(16), 2u);
    EXPECT_EQ(BreedListFrame::pagesFor(17), 3u);

    // A player below this level is refused system mode, so 0 keeps the level out of the test.
    locked([&] { dataPool()->setParam(CBreedFrame::kSystemLevelParam, 0); });
    // Only 16 of the 18 kinds are the system's. If the other two were listed as well, the dialog
    // would show three pages.
    loadKinds(18, 16);
    BreedDialog* dialog = showDialog();
    frames(2);
    EXPECT_EQ(pageText(dialog), "1/2");
    EXPECT_EQ(locked([&] { return dialog->getDetails()->getName()->getText(); }), "K1");
    page(dialog, false);
    EXPECT_EQ(pageText(dialog), "1/2") << "back on page 1 changes nothing";
    page(dialog, true);
    EXPECT_EQ(pageText(dialog), "2/2");
    // Turning the page also moves the selection, so the details never keep a kind from the page
    // that was left.
    EXPECT_EQ(locked([&] { return dialog->getDetails()->getName()->getText(); }), "K9") << "the page's first kind";
    EXPECT_TRUE(locked([&] { return dialog->getList()->cellAt(7)->isVisible(); }));
    page(dialog, true);
    EXPECT_EQ(pageText(dialog), "2/2") << "forward on the last page changes nothing";

    // One more system kind is loaded while the dialog is open. Refreshing it without a page action
    // counts the pages again and stays on page 2.
    loadKinds(18, 17);
    locked([&] { dialog->updataGridFrame(); });
    frames(2);
    EXPECT_EQ(pageText(dialog), "2/3");
    page(dialog, true);
    EXPECT_EQ(pageText(dialog), "3/3");
    // The seventeenth kind is alone on page 3: cell 0 holds it and the cells after it must be
    // hidden, though page 2 had filled them.
    EXPECT_TRUE(locked([&] { return dialog->getList()->cellAt(0)->isVisible(); }));
    EXPECT_FALSE(locked([&] { return dialog->getList()->cellAt(1)->isVisible(); })) << "no kind there";
    EXPECT_EQ(locked([&] { return dialog->getDetails()->getName()->getText(); }), "K17");
}

TEST_F(SystemDialog, WithoutKindsOkDoesNothing) {
    locked([&] { dataPool()->setParam(CBreedFrame::kSystemLevelParam, 0); });
    // Both kinds exist in the base data but neither is the system's, so the dialog has nothing to
    // select.
    loadKinds(2, 0);
    BreedDialog* dialog = showDialog();
    frames(2);
    EXPECT_EQ(pageText(dialog), "1/1");
    EXPECT_EQ(locked([&] { return dialog->getDetails()->getKindId(); }), CBreedItemState::kNoKind);
    CBreedFrame* screen = locked([] { return CBreedFrame::find(); });
    ASSERT_NE(screen, nullptr);
    // OK with nothing selected must leave the screen without a partner and the dialog open, so
    // that the player can still cancel.
    ASSERT_TRUE(tapView(dialog->getOkButton()));
    EXPECT_EQ(locked([&] { return screen->getSystemPartner(); }), nullptr) << "no record of a missing kind";
    EXPECT_TRUE(locked([&] { return dialog->isVisible(); }));
    // Cancel with no system partner leaves system mode.
    ASSERT_TRUE(tapView(dialog->getCancelButton()));
    EXPECT_FALSE(locked([&] { return dialog->isVisible() || screen->isSystemMode(); }));
}

} // namespace
} // namespace tillora::test
