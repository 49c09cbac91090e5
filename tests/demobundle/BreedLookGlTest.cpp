// The breeding screen and its system-partner dialog as the demo bundle draws
// them on headless Mesa: its pictures, its Chinese texts in the generated fonts,
// over the ranch; each frame is written as PNG beside the test log.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/PackItems.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/LookGlTest.h"
#include "tests/support/GbkText.h"
#include "tests/support/GlTestContext.h"

using namespace GEngine;
using tillora::test::Rgba;

namespace {

// The screen size in pixels. The vertical flip in at() and the centring check both rest on it.
constexpr int kWidth = 480, kHeight = 320;

// Sets up a signed-in player on the own ranch with three animals and two held items, then lets a
// test open the breeding screen, draw some frames and check both the pixels and the views'
// rectangles. The pool's lock is held for the fixture's whole life.
class BreedLookGlTest : public tillora::test::LookGlTest {
protected:
    void SetUp() override {
        LookGlTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the pool is used.
        if (HasFatalFailure()) return;
        // The member frameLock already holds this lock on the same thread, so the section has to
        // allow being entered again by its holder.
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(pool->LoadSceneConfig());
        pool->setLoginSession(20001, "session", "key");
        // The session, the user record and the current ranch carry the same id, 20001, which makes
        // the ranch shown the player's own.
        pool->m_myUserInfo.uUserID = 20001;
        pool->m_myUserInfo.uLevel = 12;
        pool->m_myUserInfo.strNick = tillora::test::gbk("小牧场主");
        pool->setCurRanchId(20001);
        pool->setCurRanch(WHOSE_OWN_RANCH);
        pool->getAnimalData(WHOSE_OWN_RANCH).setMaskAnimal("00000C000C");
        addAnimal(101, 1001, 0);  // a cow
        addAnimal(121, 1004, 1);  // a pony
        addAnimal(103, 1001, 1);  // a bull
        hold(11181, 6);
        hold(13101, 5);
    }

    void addAnimal(uint32_t id, uint32_t kind, int sex) {
        auto a = std::make_unique<Animal>(nullptr);
        a->uID = id;
        a->uBaseID = kind;
        a->pKind = pool->valueBaseAnimalById(kind);
        a->uCurSeason = 3;
        a->nSex = sex;
        a->uCanBear = 1;
        // Comes after the fields are filled in: the call takes no arguments, so it can work from
        // nothing but the record. The record then moves into the ranch's list, which owns it from
        // there on.
        a->setAnimalFlag();
        pool->getAnimalData(WHOSE_OWN_RANCH).addActiveAnimal(std::move(a));
    }

    void hold(uint32_t tool, unsigned count) {
        std::unique_ptr<tag_base_pack_data> item = tag_base_pack_data::create(PACK_ACT_TOOL);
        item->uObjID = tool;
        item->uNum = count;
        // Needs uObjID to be set already, as that id is what ties the item to its base record.
        item->bindBase(pool->getBaseData());
        pool->m_packageInfo.addPackElement(std::move(item));
    }

    void draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            glClearColor(0.35f, 0.6f, 0.3f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ui->renderUI(16.0f);
        }
        // Waits until the drawing commands have finished, so pixels read afterwards belong to the
        // last frame.
        glFinish();
    }

    // Opens the screen with animal 101, so SetUp must have added it. The frames are drawn before
    // the return, so callers can read pixels and rectangles at once.
    CBreedFrame* openScreen() {
        CBreedFrame* screen = NavigateAction::createBreedFrame();
        EXPECT_TRUE(screen->haveBreedAnimal(pool->getAnimalData(WHOSE_OWN_RANCH).valueActiveAnimalById(101),
                                            WHOSE_OWN_RANCH));
        NavigateAction::pushQvFrame(screen, true);
        draw(3);
        return screen;
    }

    // Screen pixels from the top left.
    Rgba at(int x, int yTop) { return tillora::test::readPixel(x, kHeight - 1 - yTop); }

    // Taken when the fixture is built, before SetUp, and let go when it is destroyed, after
    // TearDown.
    CAutoLock frameLock{&CDataPool::s_critSec};
};

TEST_F(BreedLookGlTest, TheScreenShowsThePairTheOddsAndItsButtons) {
    CBreedFrame* screen = openScreen();
    const std::string png = tillora::test::saveFrame("screen");
    EXPECT_FALSE(png.empty());
    // The panel's wooden rim, its paper, the rose breed button centred in the
    // action anchor (no energy to show).
    const Rgba rim = at(3, 160);
    // Colours are compared by margins, not exact values, which leaves room for shading and
    // filtering.
    EXPECT_GT(rim.r, rim.b + 40) << rim;
    const Rgba paper = at(310, 300);
    EXPECT_GT(paper.r, 220) << paper;
    EXPECT_GT(paper.g, 200) << paper;
    const Rect breed = screen->getBreedButton()->getAbsoluteRect();
    // The rectangle's y counts from the bottom and at() from the top. With y1 = 20 and y2 = 60 the
    // middle is 40, so 320 - 40 = 280 is passed on, and at() turns that back into row 39.
    const Rgba rose = at(breed.x1 + 4, kHeight - (breed.y1 + breed.y2) / 2);
    EXPECT_GT(rose.r, rose.g + 60) << rose << " at the breed button's edge";
    EXPECT_FALSE(screen->getEnergyButton()->isVisible());
    EXPECT_TRUE(screen->getGradeFrame()->isVisible()) << "the pony and the cow match the high table";
}

TEST_F(BreedLookGlTest, TheSystemDialogShowsTheKindsOverTheScreen) {
    // Set before the screen is opened, so that the screen finds it from its first frame on.
    pool->setParam(CBreedFrame::kSystemLevelParam, 1);
    CBreedFrame* screen = openScreen();
    screen->processGoSysBreed();
    draw(4);
    // dynamic_cast gives null for a null view as well as for a view of another class, so the
    // assertion below covers both.
    BreedDialog* dialog = dynamic_cast<BreedDialog*>(ui->getContentView()->getChildViewById(BreedDialog::kViewId));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(tillora::test::saveFrame("dialog").empty());
    const Rect box = dialog->getAbsoluteRect();
    EXPECT_EQ(box.x2 - box.x1, BreedDialog::kWidth);
    EXPECT_EQ((box.x1 + box.x2) / 2, kWidth / 2) << "centred";
}

} // namespace
