/*
 * Steps a hint bar through 50 ms frames on a GL surface and checks its layout, its slide, rest,
 * fade and hiding, and which lines it shows. The fixture supplies a manual clock, test texts and a
 * data pool with two scene records; a test sets the current scene and the animals in that pool,
 * calls showTemporyBar and then runs frames or advances the clock. The slide and fade are followed
 * frame by frame, while the age of a guide text is checked by advancing the clock. The line tests
 * look right after the call, without a frame, so the pool has to be filled before showing.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/commctrl/TemporaryBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/CommCtrlEnv.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"

using namespace GEngine;

namespace tillora::test {
namespace {

const uint32_t kMeadow = 11201;

class TemporaryBarGlTest : public CommCtrlGlTest {
protected:
    void SetUp() override {
        CommCtrlGlTest::SetUp();
        // The clock is a member of the fixture, so this pointer has to be taken back in TearDown
        // before the fixture goes.
        setTimeSource(&clock);
        language = std::make_unique<TestLanguage>(TestLanguage::Texts{{53195, ""}, {53160, ""}});
        pool = CDataPool::getInsance();
        TiXmlDocument doc;
        doc.Parse("<BaseData><Scenes><Item Id=\"11201\" Type=\"21\" Name=\"Meadow\"/>"
                  "<Item Id=\"11202\" Type=\"22\" Name=\"Totem\"/></Scenes></BaseData>");
        ASSERT_TRUE(pool->getBaseData().loadBaseData(doc));
        // A guide text may be this many seconds old before a later show drops it; the guide test
        // counts on the 10.
        pool->setParam(CDataPool::PARAM_GUIDE_HINT_SECONDS, 10);
        // The expected times of the slide and fade tests are multiples of this step, so another
        // frame length would miss them.
        driver.setFrameMs(50.0f);
    }
    void TearDown() override {
        // The UI goes first, while the pool, the texts and the clock that its views may use still
        // exist; those are then taken down one by one.
        CommCtrlGlTest::TearDown();
        CDataPool::destroy();
        language.reset();
        setTimeSource(nullptr);
    }
    // An animal of the shown ranch with the given state bits.
    void addAnimal(uint32_t id, uint32_t flags) {
        // The pool takes ownership through the move, so a test keeps no pointer to the animal.
        auto animal = std::make_unique<Animal>(nullptr);
        animal->uID = id;
        animal->uFlag = flags;
        pool->getCurRanchAnimalData().addActiveAnimal(std::move(animal));
    }
    // The hint bar at the right edge: 100 x 160, screen x 380..480, y 60..220.
    TemporaryBar* bar() {
        auto* b = new TemporaryBar(2000);
        // The last value is a distance from the top: on the 320 high screen the bar ends at 320 -
        // 100 = 220 and starts at 220 - 160 = 60, with y counted upwards.
        place(b, 100, 160, 380, 100);
        // Starts hidden, so that being visible later proves that showTemporyBar did it.
        b->setVisible(false);
        return b;
    }
    // How far the background is still pushed out to the right: 100 is fully out, 0 fully in.
    static int backgroundMargin(TemporaryBar* b) { return b->getBackground()->getLayoutParams()->m_leftMargin; }

    DataPoolEnv folders{false}; // before the data pool, which makes its save folder
    CManualTimeSource clock;
    std::unique_ptr<TestLanguage> language;
    CDataPool* pool = nullptr;
};

TEST_F(TemporaryBarGlTest, PartsAreLaidOutOnTheBackground) {
    pool->getCurSceneInfo().uSceneID = kMeadow;
    TemporaryBar* b = bar();
    b->showTemporyBar();
    frames(20); // 1000 ms: all in (100 pixels at 0.12 per ms)
    EXPECT_EQ(100, b->getRollWidth());
    EXPECT_EQ(160, b->getRollHeight());
    EXPECT_EQ(kPicRollBack, textureOf(b->getBackground()));
    // Positions count down from the top edge at 220. The title is 32 high, hence 188 to 220; the
    // scene line starts 40 lower, at 180, and is 42 high, so it ends at 138; the animal line
    // starts 10 below that, at 128.
    EXPECT_EQ(Rect(380, 480, 60, 220), b->getBackground()->getAbsoluteRect());
    // B centred at the top (cut to the bar's 100), A at (10, 40), C 10 below A.
    EXPECT_EQ(Rect(380, 480, 188, 220), b->getTitleText()->getAbsoluteRect());
    EXPECT_EQ(Rect(390, 480, 138, 180), b->getSceneText()->getAbsoluteRect());
    EXPECT_EQ(Rect(390, 480, 98, 128), b->getAnimalText()->getAbsoluteRect());
    EXPECT_EQ(41, b->getTitleText()->getTextViewStyle());
    EXPECT_EQ(FONT_STYLE_BOLD, b->getTitleText()->getFontStyle());
    EXPECT_EQ(34, b->getSceneText()->getTextViewStyle());
    EXPECT_EQ(10, b->getSceneText()->getFontSize());
    EXPECT_EQ(34, b->getAnimalText()->getTextViewStyle());
    EXPECT_EQ(34, b->getGuideText()->getTextViewStyle());
    EXPECT_EQ(10, b->getGuideText()->getFontSize());
    EXPECT_EQ(b->getBackground(), b->getGuideText()->getParent());
    EXPECT_FALSE(b->getGuideText()->isVisible());
    // The middle of the bar: 380 + 50 across and 60 + 80 up.
    EXPECT_TRUE(pixelIs(430, 140, colour(kPicRollBack)));
}

TEST_F(TemporaryBarGlTest, HintBarSlidesInRestsFadesAndHides) {
    TemporaryBar* b = bar();
    b->showTemporyBar();
    EXPECT_TRUE(b->isVisible());
    struct Step {
        int ms;         // time since shown, as the bar's step sees it
        // Worked from the bar's width of 100: after 250 ms it has rolled 250 * 0.12 = 30 pixels,
        // which leaves 70. At 750 ms 10 are left, more than 100 / 15 = 6.67, so it still slides;
        // at 800 ms only 4 are left and it snaps to 0.
        int margin;     // the background's left margin
        float alpha;    // of the bar's children
        bool visible;
    };
    // 0.12 pixels per ms, whole pixels; in place for the last 100 / 15 pixels; all
    // in at 800 ms (96 pixels rolled); 1 s opaque, then the toast's fade for 3 s.
    const Step steps[] = {
        {0, 100, 1.0f, true},     {250, 70, 1.0f, true},   {500, 40, 1.0f, true},
        {750, 10, 1.0f, true},    {800, 0, 1.0f, true},    {1800, 0, 1.0f, true},
        {2300, 0, 1.0f, true},    {3300, 0, 0.95f, true},  {3800, 0, 0.8667f, true},
        {4100, 0, 0.4667f, true}, {4700, 0, 0.0667f, true}, {4800, 0, 0.0f, true},
        {4850, 100, 1.0f, false},
    };
    // The bar's step sees 0 ms in the first frame after showing, so the count starts one frame
    // below zero.
    int seen = -50;
    for (const Step& s : steps) {
        while (seen < s.ms) {
            frame();
            seen += 50;
        }
        SCOPED_TRACE(std::to_string(s.ms) + " ms");
        EXPECT_NEAR(s.margin, backgroundMargin(b), 1) << "truncated to whole pixels";
        EXPECT_NEAR(s.alpha, b->getBackground()->getAlpha(), 0.002f);
        // A view two levels below the background's parent: alpha has to be passed down to the
        // text's own line, not just set on the background.
        CView* titleLine = b->getTitleText()->firstChildView();
        ASSERT_NE(nullptr, titleLine);
        EXPECT_NEAR(s.alpha, titleLine->getAlpha(), 0.002f) << "every view below the bar fades";
        EXPECT_EQ(s.visible, b->isVisible());
        if (s.ms == 800) {
            // The moment the bar came to rest, from which the opaque second and the fade are
            // counted.
            EXPECT_FLOAT_EQ(800.0f, b->getRollStart());
        }
    }
}

TEST_F(TemporaryBarGlTest, SlidingAndFadingBackgroundOnScreen) {
    TemporaryBar* b = bar();
    b->showTemporyBar();
    // The first frame counts as 0 ms, so n frames reach (n - 1) * 50: 11 give 500, the 56 more
    // below give 66 * 50 = 3300, and the last 31 give 97 * 50 = 4850.
    frames(11); // the step saw 500 ms: 60 pixels in
    const int left = 380 + backgroundMargin(b);
    EXPECT_NEAR(420, left, 1);
    // Three pixels to either side of the moving edge leave room for the one pixel that truncation
    // may cost.
    EXPECT_TRUE(pixelIs(left + 3, 140, colour(kPicRollBack)));
    EXPECT_TRUE(pixelIs(left - 3, 140, Rgba{0, 0, 0, 255})) << "not yet in";
    frames(56); // 3300 ms: alpha 0.95
    // Drawn at alpha 0.95 over black (the frame's own alpha channel aside).
    const Rgba full = colour(kPicRollBack);
    // Four pixels inside the left edge of the bar, which by now is fully in at 380.
    const Rgba seen = readPixel(384, 140);
    EXPECT_NEAR(full.r * 0.95, seen.r, 2);
    EXPECT_NEAR(full.g * 0.95, seen.g, 2);
    EXPECT_NEAR(full.b * 0.95, seen.b, 2);
    frames(31); // past 4800 ms: hidden
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(pixelIs(430, 140, Rgba{0, 0, 0, 255}));
}

TEST_F(TemporaryBarGlTest, LinesTellTheSceneAndTheAnimals) {
    struct Case {
        const char* what;
        uint32_t sceneId;
        bool animalWithBit2;
        bool sceneShown;
        bool animalShown;
    };
    const Case cases[] = {
        {"scene and an animal", kMeadow, true, true, true},
        {"no scene id", 0, true, false, true},
        {"a scene without base record", 99999, false, false, false},
        {"animals without the bit", kMeadow, false, true, false},
    };
    // Runs on through the cases, so that no two animals share an id.
    uint32_t nextId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Animals of the case before would otherwise still bring up the animal line.
        pool->getCurRanchAnimalData().clearActiveAniml();
        // The ranch is not empty in any case, so a hidden animal line comes from the missing bit
        // and not from a lack of animals.
        addAnimal(nextId++, Animal::FLAG_SICK);
        if (c.animalWithBit2)
            addAnimal(nextId++, Animal::FLAG_NEED_SEX | Animal::FLAG_MALE);
        pool->getCurSceneInfo().uSceneID = c.sceneId;
        TemporaryBar* b = bar();
        // Where the scene line is shown, this text has to be replaced by the scene's name.
        b->getSceneText()->setText("stale");
        b->showTemporyBar();
        EXPECT_EQ("[53195]", b->getTitleText()->getText());
        EXPECT_EQ(c.sceneShown, b->getSceneText()->isVisible());
        if (c.sceneShown) {
            EXPECT_EQ("Meadow", b->getSceneText()->getText());
        }
        EXPECT_EQ(c.animalShown, b->getAnimalText()->isVisible());
        if (c.animalShown) {
            EXPECT_EQ("[53160]\n", b->getAnimalText()->getText());
        }
        EXPECT_FALSE(b->getGuideText()->isVisible());
        delete b;
    }
}

TEST_F(TemporaryBarGlTest, GuideTextTakesThePlaceOfTheLinesUntilItIsOld) {
    pool->getCurSceneInfo().uSceneID = kMeadow;
    addAnimal(1, Animal::FLAG_NEED_SEX);
    TemporaryBar* b = bar();
    b->showTemporyBar("Tap the barn");
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->getGuideText()->isVisible());
    EXPECT_EQ("Tap the barn", b->getGuideText()->getText());
    EXPECT_FALSE(b->getSceneText()->isVisible());
    EXPECT_FALSE(b->getAnimalText()->isVisible());
    // The time of the guide is kept in whole seconds. The clock is advanced by whole seconds
    // below, so truncation does not change the age.
    EXPECT_EQ(static_cast<int64_t>(clock.wallMs() / 1000), b->getGuiderTime());

    // Parameter 77 is 10 seconds: at exactly 10 it stays, past it it goes.
    clock.advance(10000);
    // Called without a text, the bar keeps the guide it has and tests its age: 10 is not past the
    // limit here, 11 is at the next call.
    b->showTemporyBar();
    EXPECT_EQ("Tap the barn", b->getGuiderDscp());
    EXPECT_TRUE(b->getGuideText()->isVisible());
    clock.advance(1000);
    b->showTemporyBar();
    EXPECT_EQ("", b->getGuiderDscp());
    EXPECT_EQ(0, b->getGuiderTime());
    EXPECT_FALSE(b->getGuideText()->isVisible());
    // With the guide gone, the scene and animal lines that it had covered come back in the same
    // call.
    EXPECT_TRUE(b->getSceneText()->isVisible());
    EXPECT_TRUE(b->getAnimalText()->isVisible());
}

TEST_F(TemporaryBarGlTest, ShowingAgainStartsOverAtFullAlpha) {
    TemporaryBar* b = bar();
    b->showTemporyBar();
    // The last of these frames is at 74 * 50 = 3700 ms, between the 0.95 of 3300 ms and the 0.8667
    // of 3800 ms.
    frames(75); // fading
    ASSERT_LT(b->getBackground()->getAlpha(), 0.9f);
    b->showTemporyBar();
    EXPECT_FLOAT_EQ(0.0f, b->getElapsed());
    EXPECT_FLOAT_EQ(1.0f, b->getBackground()->getAlpha());
    frame();
    // The first frame after showing is again at 0 ms, so nothing has rolled in yet.
    EXPECT_EQ(100, backgroundMargin(b)) << "slides in again from the right";
    b->hidenTmporyBar();
    EXPECT_FALSE(b->isVisible());
    frames(10);
    EXPECT_FLOAT_EQ(0.0f, b->getElapsed()) << "a hidden bar's time stands still";
}

TEST_F(TemporaryBarGlTest, CopyIsATemporaryBarWithItsOwnParts) {
    TemporaryBar* b = bar();
    b->showTemporyBar("guide");
    frame();
    std::unique_ptr<CNode> copy(b->Copy());
    auto* c = dynamic_cast<TemporaryBar*>(copy.get());
    ASSERT_NE(nullptr, c);
    // Parents are compared because a copy whose members still pointed at the views of the original
    // would have the same texts but another parent.
    EXPECT_EQ(c, c->getBackground()->getParent());
    EXPECT_EQ(c->getBackground(), c->getTitleText()->getParent());
    EXPECT_EQ(c->getBackground(), c->getGuideText()->getParent());
    EXPECT_EQ("guide", c->getGuideText()->getText());
    EXPECT_EQ("guide", c->getGuiderDscp());
}

TEST_F(TemporaryBarGlTest, BarNeverAddedFreesItsParts) {
    // The bar is not placed on the screen, so its destructor alone has to free the parts. There is
    // no expectation here; only a crash or a leak checker would tell.
    auto* b = new TemporaryBar(2000);
    b->showTemporyBar("guide");
    delete b;
}

TEST_F(TemporaryBarGlTest, WithoutGameDataTheBarShowsTitleAndGuideOnly) {
    // Clearing the pointer as well keeps the test from using the pool that has just been
    // destroyed.
    CDataPool::destroy();
    pool = nullptr;
    TemporaryBar* b = bar();
    b->showTemporyBar();
    EXPECT_EQ("[53195]", b->getTitleText()->getText());
    EXPECT_FALSE(b->getSceneText()->isVisible());
    EXPECT_FALSE(b->getAnimalText()->isVisible());
    b->showTemporyBar("guide");
    // An hour is far beyond the 10 seconds of the fixture, but that limit went with the pool.
    clock.advance(3600 * 1000);
    b->showTemporyBar();
    EXPECT_EQ("guide", b->getGuiderDscp()) << "no age limit to apply";
    // peekInstance is used because getInsance would make the pool by asking for it.
    EXPECT_EQ(nullptr, CDataPool::peekInstance()) << "the bar never makes the data pool";
}

} // namespace
} // namespace tillora::test
