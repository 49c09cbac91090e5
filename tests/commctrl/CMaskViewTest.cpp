/*
 * Checks when a highlight overlay shows. The mask has two alphas: setAlpha stores the one to use
 * when shown, while the view's own alpha stays 0 until setMask or a press brings the stored value
 * in. A resume or a drag off the view puts it back to 0, and the hold flag keeps the highlight
 * after a plain release. The tests go from direct calls, through saved states fed to resumeState,
 * to touches sent by the driver.
 */
#include <gtest/gtest.h>

#include "FzClient/commctrl/CMaskView.h"
#include "tests/support/CommCtrlEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using CMaskViewTest = CommCtrlTest;

TEST_F(CMaskViewTest, MaskAlphaIsStoredUntilShown) {
    CMaskView mask;
    EXPECT_EQ(0.0f, mask.getAlpha()) << "a new mask draws nothing";
    EXPECT_TRUE(mask.isHold());
    mask.setAlpha(0.5f);
    EXPECT_EQ(0.0f, mask.getAlpha());
    EXPECT_EQ(0.5f, mask.getMaskAlpha());
    mask.setMask(true);
    EXPECT_EQ(0.5f, mask.getAlpha());
    mask.resume();
    EXPECT_EQ(0.0f, mask.getAlpha());
    mask.setMask(false); // the argument is not read
    EXPECT_EQ(0.5f, mask.getAlpha());
    // Stored as given, clamped only when shown.
    mask.setAlpha(3.0f);
    EXPECT_EQ(3.0f, mask.getMaskAlpha());
    mask.setMask(true);
    EXPECT_EQ(1.0f, mask.getAlpha());
}

TEST_F(CMaskViewTest, StateDecidesTheLook) {
    struct Case {
        int state;
        bool b;
        bool hold;
        float before;
        float after;
    };
    // In the normal state the highlight stays only with both b and hold set. Pressed brings it up
    // from 0, and the active and disabled rows leave the alpha as it was.
    const Case cases[] = {
        {VIEW_STATE_NORMAL, true, true, 0.5f, 0.5f},  // released: kept by the hold bit
        {VIEW_STATE_NORMAL, false, true, 0.5f, 0.0f}, // dragged off: hidden
        {VIEW_STATE_NORMAL, true, false, 0.5f, 0.0f},
        {VIEW_STATE_PRESSED, true, true, 0.0f, 0.5f},
        {VIEW_STATE_ACTIVE, true, true, 0.0f, 0.0f},
        {VIEW_STATE_DISABLED, false, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " b " << c.b << " hold " << c.hold);
        CMaskView mask;
        mask.setAlpha(0.5f);
        mask.setHold(c.hold);
        // Puts the mask into the row's starting look, since setAlpha alone would leave it at 0.
        if (c.before > 0)
            mask.setMask(true);
        mask.setSavedState(c.state);
        mask.resumeState(c.b); // state := saved state, then updateTextureState(b)
        EXPECT_EQ(c.state, mask.getState());
        EXPECT_EQ(c.after, mask.getAlpha());
    }
}

TEST_F(CMaskViewTest, PressShowsReleaseKeepsResumeHides) {
    auto* mask = place(new CMaskView(), 100, 40, 50, 50);
    mask->setAlpha(0.5f);
    driver.frame();
    const CPoint2di p = driver.centreOf(mask);

    driver.down(p.x, p.y);
    driver.frame();
    EXPECT_EQ(0.5f, mask->getAlpha()) << "shown while pressed";
    driver.up(p.x, p.y);
    driver.frame();
    EXPECT_EQ(0.5f, mask->getAlpha()) << "kept after the release";
    mask->resume();
    EXPECT_EQ(0.0f, mask->getAlpha());

    // Pressed, then released over another view: the highlight goes.
    auto* other = place(new CView(), 100, 40, 50, 150);
    driver.frame();
    const CPoint2di q = driver.centreOf(other);
    driver.down(p.x, p.y);
    driver.frame();
    EXPECT_EQ(0.5f, mask->getAlpha());
    // The finger leaves the mask before it lifts, so the release counts as dragged off and the
    // hold flag, still set, does not keep the highlight.
    driver.move(q.x, q.y);
    driver.frame();
    driver.up(q.x, q.y);
    driver.frame();
    EXPECT_EQ(0.0f, mask->getAlpha());
}

TEST_F(CMaskViewTest, CopyKeepsTheMaskAlpha) {
    CMaskView mask;
    mask.setAlpha(0.25f);
    mask.setMask(true);
    CNode* copy = mask.Copy();
    auto* m = dynamic_cast<CMaskView*>(copy);
    ASSERT_NE(nullptr, m);
    // Both alphas are carried over, so a mask copied while lit is lit too.
    EXPECT_EQ(0.25f, m->getMaskAlpha());
    EXPECT_EQ(0.25f, m->getAlpha());
    EXPECT_TRUE(m->isHold());
    delete copy;
}

} // namespace
} // namespace tillora::test
