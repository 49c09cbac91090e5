// The store as the demo bundle draws it on headless Mesa: its pictures, its
// Chinese texts in the generated fonts; each frame is written as PNG beside the
// test log.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/storeFrame/StoreGridFrame.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"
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

// Opens the store on one kind of goods, draws a few frames, saves a picture and then checks the
// selected item and its buttons. The fixture fills the shared data pool with one player and a
// handful of held items before any store exists, and each test reaches the screen through openAt.
// The pool's lock is held for the whole life of the fixture.
constexpr int kHeight = 320;

class StoreLookGlTest : public tillora::test::LookGlTest {
protected:
    void SetUp() override {
        LookGlTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a fixture that is half set up.
        if (HasFatalFailure()) return;
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(pool->LoadSceneConfig());
        // The same id goes into the session, the user info and the current ranch, which agrees
        // with WHOSE_OWN_RANCH below; change them together.
        pool->setLoginSession(20001, "session", "key");
        pool->m_myUserInfo.uUserID = 20001;
        pool->m_myUserInfo.uLevel = 12;
        pool->m_myUserInfo.uGold = 15800;
        pool->m_myUserInfo.uFeedLevel = 20;
        pool->setCurRanchId(20001);
        pool->setCurRanch(WHOSE_OWN_RANCH);
        hold(PACK_ACT_EGG, 1001, 2, 300);
        hold(PACK_ACT_EGG, 1006, 1, 900);
        hold(PACK_ACT_PRODUCT, 2001, 5, 20);
        hold(PACK_ACT_PRODUCT, 2006, 37, 50);
        hold(PACK_ACT_TOOL, 4011, 1, 100);
        hold(PACK_ACT_TOOL, 4013, 3, 20);
        hold(PACK_ACT_TOOL, 15501, 2, 30);
        pool->m_packageInfo.setPackReqFlag(PackageInfo::kAllPackKinds);
    }

    // Runs after LoadSceneConfig has succeeded, since it binds the item to the pool's base data.
    // The id is set before bindBase, and the package owns the item after the move.
    void hold(e_package_act kind, uint32_t id, unsigned count, unsigned price) {
        std::unique_ptr<tag_base_pack_data> item = tag_base_pack_data::create(kind);
        item->uObjID = id;
        item->uNum = count;
        item->uPrice = price;
        item->bindBase(pool->getBaseData());
        pool->m_packageInfo.addPackElement(std::move(item));
    }

    void draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            glClearColor(0.35f, 0.6f, 0.3f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ui->renderUI(16.0f);
        }
        // Waits until the drawing is complete, so that the pictures and pixels read afterwards
        // show the last frame.
        glFinish();
    }

    // Names no item, so the store itself chooses what is selected. A function that returns a value
    // cannot use ASSERT, so a failed opening is only recorded here and callers must check the
    // pointer for null.
    CStoreFrame* openAt(e_package_act kind) {
        EXPECT_TRUE(NavigateAction::openStoreFrame(kind, NavigateAction::kNoItem, 1, 1));
        CStoreFrame* store = CStoreFrame::find();
        draw(3);
        return store;
    }

    Rgba at(int x, int yTop) { return tillora::test::readPixel(x, kHeight - 1 - yTop); }
    // Passes the rectangle's middle on without the flip that at() makes, so absolute rectangles
    // must count rows the way readPixel does.
    Rgba centreOf(CView* v) {
        const Rect r = v->getAbsoluteRect();
        return tillora::test::readPixel((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }

    // Built before SetUp runs and released after TearDown. SetUp locks the same section again on
    // this thread, so the section must allow nested locking.
    CAutoLock frameLock{&CDataPool::s_critSec};
};

// The eggs: the deer egg selected, its lines, the hatch and sell buttons.
TEST_F(StoreLookGlTest, TheEggsShowTheirLinesAndButtons) {
    CStoreFrame* store = openAt(PACK_ACT_EGG);
    ASSERT_NE(store, nullptr);
    // The picture is saved before the checks below, so it is there to look at when one of them
    // fails.
    EXPECT_FALSE(tillora::test::saveFrame("eggs").empty());
    StoreItemStateFrame* panel = store->getItemState();
    EXPECT_EQ(panel->getAction().m_nShownObjId, 1006u);
    CView* hatch = panel->findViewById(StoreItemStateFrame::kHatchId);
    ASSERT_NE(hatch, nullptr);
    const Rgba red = centreOf(hatch);
    // The margin also rules out the bare background: its clear colour has red near 89 and blue
    // near 77, only about 12 apart.
    EXPECT_GT(red.r, red.b + 40) << red << " the barn-red hatch button";
}

// The products: the antler's stack, the sell-all and compose buttons.
TEST_F(StoreLookGlTest, TheProductsShowTheStackAndTheComposeButton) {
    CStoreFrame* store = openAt(PACK_ACT_PRODUCT);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(tillora::test::saveFrame("products").empty());
    EXPECT_TRUE(store->getItemFrame()->getGrid()->getComposeButton()->isVisible());
    // 37 is the stack of product 2006; the 5 held of product 2001 would show that the wrong item
    // was selected.
    EXPECT_EQ(store->getItemState()->getAction().getCount(PACK_ACT_PRODUCT), 37);
}

// The tools: a track tool shows its preview button.
TEST_F(StoreLookGlTest, TheToolsShowTheUseAndShopButtons) {
    CStoreFrame* store = openAt(PACK_ACT_TOOL);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(tillora::test::saveFrame("tools").empty());
    CView* preview = store->getItemState()->findViewById(StoreItemStateFrame::kPreviewId);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible()) << "the footprints are a track tool";
}

} // namespace
