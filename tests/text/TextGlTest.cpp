/*
 * Draws labels and image fonts on a GL context and judges them by pixels read back, texture names
 * and upload counts. A test puts its fonts in place, adds views to panel, and calls frame() to lay
 * them out and draw them. Views are placed from the top of the screen, but pixels and absolute
 * rects count from the bottom, which is why the checks read 320 - y. A texture goes in two steps:
 * its view lets go of it, then a frame empties the driver's delete queue and the GL name is gone.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <functional>
#include <memory>

#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/TTFBitmap.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/COpenglTexture.h"
#include "Platform/text/CFreeTypeFont.h"
#include "tests/support/GlCallCounter.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/UiDriver.h"
#include "tests/support/FontFixture.h"
#include "tools/respack/lib/CFontGenerator.h"

using namespace GEngine;
using tillora::test::pixelIs;
using tillora::test::readPixel;
using tillora::test::Rgba;
using tillora::test::GlCallMeter;
using tillora::test::ScopedFonts;

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

// The UI of a client on the headless context: the real GL driver, the UI manager
// laid out at 480 x 320, and frames drawn through renderUI.
class TextGl : public tillora::test::GlTest {
protected:
    void SetUp() override {
        tillora::test::GlTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here. driver and ui then stay null, which TearDown checks.
        if (HasFatalFailure()) return;
        driver = new COpenglDriver();
        ui = CUIManager::getInstance();
        ui->setVedioDriver(driver);
        ui->requestLayout(480, 320);
        panel = new CFrame();
        ui->addContentView(panel);
    }
    void TearDown() override {
        // Order matters: destroying the views queues their textures with the driver, the queue is
        // then emptied, and the driver goes last, while the GL context of the base class still
        // exists.
        if (ui) {
            CUIManager::destroyInstance();
            CUIEventManager::destroyInstance();
        }
        if (driver) {
            driver->delToDelTex();
            driver->delDisableTex();
            driver->release();
        }
        tillora::test::GlTest::TearDown();
    }
    void frame() {
        // Clearing first keeps pixels of the previous frame from satisfying a check.
        glClear(GL_COLOR_BUFFER_BIT);
        frames.frame();
    }
    // A text view of w x h at (x, y) from the top left of the screen.
    CTextView* addText(int x, int y, int w, int h, const std::string& text, int rgb, int style = 0x05) {
        // The argument is the line limit. panel takes the view over, so callers need not delete
        // it.
        CTextView* view = new CTextView(3);
        auto* lp = new CUIRelativeLayoutParams(w, h, x, y);
        view->setLayoutParams(lp);
        view->setTextViewStyle(style);
        view->setTextColor(rgb);
        view->setText(text);
        panel->addChild(view);
        return view;
    }
    static CImageFont* firstLine(CView* view) {
        // Other kinds of children are passed over. Null comes back when there is no line view yet.
        for (CNode* c = view->FindFirstChild(); c; c = view->FindNextChild(c))
            if (auto* f = dynamic_cast<CImageFont*>(c)) return f;
        return nullptr;
    }
    static unsigned glName(CImageFont* font) {
        // 0 stands for no font, no texture or one that is not a COpenglTexture; GL never hands out
        // 0 as a texture name.
        auto* t = dynamic_cast<COpenglTexture*>(font ? font->getTexture() : nullptr);
        return t ? t->getGLName() : 0;
    }

    COpenglDriver* driver = nullptr;
    CUIManager* ui = nullptr;
    CFrame* panel = nullptr;
    tillora::test::UiDriver frames{16.0f, true};
};

TEST_F(TextGl, LabelGlyphsAreDrawnInTheirColourInsideTheirRect) {
    ScopedFonts fonts(tillora::test::standardSets());
    // "AB" then one GBK character: 6 + 6 + 12 pixels wide, 12 high.
    CTextView* text = addText(40, 50, 200, 20, "AB\xB0\xA1", 0xFF0000);
    frame();
    CImageFont* line = firstLine(text);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->getTexture(), nullptr);
    const Rect& r = line->getAbsoluteRect();
    // Left edge at 40; top 50 rows below the screen's top.
    EXPECT_EQ(r.x1, 40);
    // y2 is the upper edge of a rect, so the label's top at 50 is 270 here and its 12 rows run
    // from 258 to 269.
    EXPECT_EQ(r.y2, 320 - 50);
    EXPECT_EQ(r.x2 - r.x1, 24);
    EXPECT_EQ(r.y2 - r.y1, 12);
    EXPECT_TRUE(pixelIs(41, 320 - 51, kRed));   // inside 'A', near its top left
    EXPECT_TRUE(pixelIs(46, 320 - 56, kRed));   // inside 'B'
    EXPECT_TRUE(pixelIs(58, 320 - 61, kRed));   // inside the GBK glyph, near its bottom
    EXPECT_TRUE(pixelIs(64, 320 - 56, kBlack)); // right of the text
    EXPECT_TRUE(pixelIs(41, 320 - 63, kBlack)); // below the line
    EXPECT_TRUE(pixelIs(39, 320 - 56, kBlack)); // left of the label

    // Rendered once per text, not per frame.
    ITexture* texture = line->getTexture();
    frame();
    frame();
    EXPECT_EQ(line->getTexture(), texture);
    EXPECT_TRUE(pixelIs(41, 320 - 51, kRed));
}

// A line laid out again every frame (a ticker moves it) keeps its texture until
// what it shows changes: its text, its glyph sets or a colour.
TEST_F(TextGl, ALineLaidOutEveryFrameIsUploadedOnlyWhenItsLookChanges) {
    std::vector<respack::GlyphSet> sets = tillora::test::standardSets();
    sets.push_back(tillora::test::makeAsciiSet(8, 16, 16));
    ScopedFonts fonts(sets);
    CFrame* strip = new CFrame();
    strip->setLayoutParams(new CUIRelativeLayoutParams(200, 20, 40, 50));
    panel->addChild(strip);
    CImageFont* line = new CImageFont();
    line->setLayoutParams(new CUIRelativeLayoutParams(-2, -2, 0, 0));
    strip->addChild(line);
    line->setAsciiFontSize(12);
    line->setChineseFontSize(12);
    line->setText("AB", SColorf(1, 0, 0, 1));
    // The first upload happens here, before any meter runs, so the table counts just what its own
    // changes cause.
    frame();
    ASSERT_NE(line->getTexture(), nullptr);
    struct Step {
        const char* what;
        std::function<void()> change;
        uint64_t uploads;
    };
    // The steps build on each other: those that repeat a value expect 0 because it was set before
    // them, so their order must stay.
    const Step steps[] = {
        {"moved", [&] { line->getLayoutParams()->m_x += 3; }, 0},
        {"the same text and colour set again", [&] { line->setText("AB", SColorf(1, 0, 0, 1)); }, 0},
        {"new text", [&] { line->setText("ABC", SColorf(1, 0, 0, 1)); }, 1},
        {"new colour", [&] { line->setTextColor(SColorf(0, 1, 0, 1)); }, 1},
        {"a second colour", [&] { line->set2ndColor(1, SColorf(0, 0, 1, 1)); }, 1},
        {"the same second colour", [&] { line->set2ndColor(1, SColorf(0, 0, 1, 1)); }, 0},
        {"another glyph size", [&] { line->setAsciiFontSize(16); }, 1},
        {"moved again", [&] { line->getLayoutParams()->m_y += 1; }, 0},
    };
    for (const Step& step : steps) {
        const GlCallMeter meter;
        for (int f = 0; f < 5; ++f) {
            // The change is applied in each of the five frames. With new text, the first frame
            // uploads and the other four set an equal value, so the count stays 1.
            step.change();
            // Layout is forced each frame, so a count of 0 cannot come from a layout that was
            // skipped.
            line->setLayoutPending(true);
            frame();
        }
        // A change uploads at its first frame only.
        EXPECT_EQ(meter.elapsed().of("glTexImage2D"), step.uploads) << step.what;
        EXPECT_NE(line->getTexture(), nullptr) << step.what;
    }
    // What is drawn is the last look: green B... at the moved place.
    const Rect& r = line->getAbsoluteRect();
    // Five frames of 3 pixels make 15. The last step moved the line down by 5 in the same way,
    // hence the - 5 in the next check.
    EXPECT_EQ(r.x1, 40 + 15);
    EXPECT_TRUE(pixelIs(r.x1 + 1, 320 - 51 - 5, kGreen)) << "inside 'A'";
}

TEST_F(TextGl, SecondColourStartsAtItsCharacter) {
    ScopedFonts fonts(tillora::test::standardSets());
    CTextView* text = addText(10, 10, 200, 20, "ABC", 0xFF0000);
    // The index counts from 0, so 2 starts at 'C'. Glyphs are 6 wide from x = 10: A covers 10 to
    // 15, B 16 to 21 and C 22 to 27, sampled at 13, 19 and 25.
    text->set2ndColor(2, 0x00FF00);
    frame();
    EXPECT_TRUE(pixelIs(13, 320 - 15, kRed));
    EXPECT_TRUE(pixelIs(19, 320 - 15, kRed));
    EXPECT_TRUE(pixelIs(25, 320 - 15, kGreen));
}

TEST_F(TextGl, RenderingWaitsUntilTheViewIsShown) {
    ScopedFonts fonts(tillora::test::standardSets());
    CTextView* text = addText(10, 10, 200, 20, "AB", 0xFF0000);
    text->setVisible(false);
    frame();
    frame();
    // The parent's layout reaches the hidden text view, but its line stays unrendered.
    if (CImageFont* line = firstLine(text)) {
        EXPECT_EQ(line->getTexture(), nullptr);
        // The flag must stay set, or showing the view later would not render the line.
        EXPECT_TRUE(line->isLayoutPending());
    }
    text->setVisible(true);
    frame();
    ASSERT_NE(firstLine(text), nullptr);
    EXPECT_NE(firstLine(text)->getTexture(), nullptr);
    EXPECT_TRUE(pixelIs(13, 320 - 15, kRed));

    // A line laid out by a parent while its own frame is hidden stays unrendered.
    CFrame* hidden = new CFrame();
    panel->addChild(hidden);
    CImageFont* font = new CImageFont();
    font->setAsciiFontSize(12);
    font->setChineseFontSize(12);
    hidden->addChild(font, 0, 0, false);
    font->setText("xyz", SColorf(1, 1, 1, 1));
    hidden->setVisible(false);
    // Layout is asked for directly, without a frame, so it is the parent's pass that reaches the
    // hidden line.
    panel->requestLayout(false);
    EXPECT_EQ(font->getTexture(), nullptr);
    EXPECT_TRUE(font->isLayoutPending());
    hidden->setVisible(true);
    frame();
    EXPECT_NE(font->getTexture(), nullptr);
}

TEST_F(TextGl, HidingGivesTheTextureUpAndShowingRendersAgain) {
    ScopedFonts fonts(tillora::test::standardSets());
    CTextView* text = addText(10, 10, 200, 20, "AB", 0xFF0000);
    frame();
    CImageFont* line = firstLine(text);
    ASSERT_NE(line, nullptr);
    const unsigned first = glName(line);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(glIsTexture(first), GL_TRUE);
    text->setVisible(false);
    frame();  // the hidden event releases the subtree's textures
    frame();  // and the driver's delete queue is emptied
    EXPECT_EQ(line->getTexture(), nullptr);
    EXPECT_EQ(glIsTexture(first), GL_FALSE);
    text->setVisible(true);
    frame();
    // Any name but 0 will do, since GL may give the freed name out again.
    EXPECT_NE(glName(line), 0u);
    EXPECT_TRUE(pixelIs(13, 320 - 15, kRed));
}

TEST_F(TextGl, DestroyedTextViewsDeleteTheirTextures) {
    ScopedFonts fonts(tillora::test::standardSets());
    CTextView* text = addText(10, 10, 200, 20, "AB", 0xFF0000);
    frame();
    const unsigned name = glName(firstLine(text));
    ASSERT_NE(name, 0u);
    // Deleted while still a child of panel, so the view must take itself out of the tree or the
    // next frame would walk into freed memory.
    delete text;
    frame();
    // The texture object went through the delete queue (a leak would fail the run
    // under LeakSanitizer), taking its GL texture with it.
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    EXPECT_TRUE(pixelIs(13, 320 - 15, kBlack));
}

TEST_F(TextGl, ClearedTextShowsNothing) {
    ScopedFonts fonts(tillora::test::standardSets());
    CTextView* text = addText(10, 10, 200, 20, "AB", 0xFF0000);
    frame();
    EXPECT_TRUE(pixelIs(13, 320 - 15, kRed));
    text->setText("");
    frame();
    EXPECT_TRUE(pixelIs(13, 320 - 15, kBlack));
}

TEST_F(TextGl, LostContextRendersAgain) {
    ScopedFonts fonts(tillora::test::standardSets());
    CTextView* text = addText(10, 10, 200, 20, "AB", 0xFF0000);
    frame();
    CImageFont* line = firstLine(text);
    ASSERT_NE(line->getTexture(), nullptr);
    // The resume call alone must drop the texture and mark the line pending, before any frame; GL
    // names do not outlive a lost context.
    ui->getRootView()->androidResume();
    EXPECT_EQ(line->getTexture(), nullptr);
    EXPECT_TRUE(line->isLayoutPending());
    frame();
    EXPECT_NE(line->getTexture(), nullptr);
    EXPECT_TRUE(pixelIs(13, 320 - 15, kRed));
}

TEST_F(TextGl, GeneratedCjkFontDrawsAsciiAndGbkText) {
    respack::CFontGenerator gen;
    std::string error;
    ASSERT_TRUE(gen.open(respack::CFontGenerator::defaultFontPath(), 0, &error)) << error;
    std::vector<respack::GlyphSet> sets(2);
    respack::FontGenSpec spec;
    spec.kind = respack::GlyphSet::kAscii;
    ASSERT_TRUE(gen.generate(spec, sets[0], &error));
    spec.kind = respack::GlyphSet::kGbk;
    ASSERT_TRUE(gen.generate(spec, sets[1], &error));
    ScopedFonts fonts(sets);

    // "牧场 Ranch 12" in white, two lines.
    CTextView* text =
        addText(20, 20, 300, 40, "\xC4\xC1\xB3\xA1 Ranch\n12", 0xFFFFFF, CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    frame();
    tillora::test::saveFrame("generated-font");
    ASSERT_EQ(text->getLines().size(), 2u);
    int inside = 0, outside = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) {
            const Rgba p = readPixel(x, y);
            const bool lit = p.r > 128;
            // The box is 2 * 12 + 6 * 6 = 60 pixels wide, for two GBK characters, a space and five
            // letters, and 26 high, for two lines of 12 with a gap of 2.
            const bool in = x >= 20 && x < 20 + 2 * 12 + 6 * 6 && y <= 320 - 20 && y > 320 - 20 - 26;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 80);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextGl, SystemFontBitmapShowsThroughAnImageFont) {
    CFreeTypeFont freetype;
    ASSERT_TRUE(freetype.valid());
    setSystemFont(&freetype);
    TTFBitmap bitmap("\xC4\xC1\xB3\xA1");
    TTFBitmap::SRun run;
    run.fontSize = 16;
    run.color = 0x00FF00;
    run.charCount = 2;
    bitmap.addRun(run);
    CImageFont* font = new CImageFont();
    // bitmap is a local object and font keeps using it, so it is taken away again before font is
    // deleted.
    font->setTTFBitmap(&bitmap);
    auto* lp = new CUIRelativeLayoutParams(CUILayoutParams::WRAP_CONTENT, CUILayoutParams::WRAP_CONTENT, 100, 100);
    font->setLayoutParams(lp);
    panel->addChild(font, 0, 0, false);
    frame();
    ASSERT_NE(font->getTexture(), nullptr);
    const CDimension2di content = bitmap.getContentSize();
    // The view wraps to the content width, not to the power-of-two width of the bitmap.
    EXPECT_EQ(font->getWidth(), content.width);
    const Rect& r = font->getAbsoluteRect();
    int green = 0, outside = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) {
            const Rgba p = readPixel(x, y);
            if (p.g < 128) continue;
            if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2) ++green;
            else ++outside;
        }
    EXPECT_GT(green, 30);
    EXPECT_EQ(outside, 0);
    font->setTTFBitmap(nullptr);
    delete font;
    frame();
    // freetype is local too and the fixture does not clear the system font, so it must be done
    // before the function ends.
    setSystemFont(nullptr);
}

} // namespace
