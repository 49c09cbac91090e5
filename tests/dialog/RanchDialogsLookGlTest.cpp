// The ranch dialogs drawn by the real engine on headless Mesa with the demo
// bundle's own pictures and texts: no button or board of them is a blank white
// box. Each look is written as PNG next to the test log.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/dialog/CFeedMainDialog.h"
#include "FzClient/dialog/ClearTrackToolDialog.h"
#include "FzClient/dialog/ExpendDialog.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/LookGlTest.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/LookChecks.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Fixture for one logged-in player standing on their own ranch. Each look test opens its dialog
// under the pool's lock, lets that lock go, draws some frames, then takes the lock again to find
// the dialog by its view id and check its views.
class RanchDialogsLookGl : public tillora::test::LookGlTest {
protected:
    RanchDialogsLookGl() : LookGlTest(false) {}

    void SetUp() override {
        LookGlTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a setup that failed.
        if (HasFatalFailure()) return;
        CAutoLock lock(&CDataPool::s_critSec);
        // The session, the user info and the current ranch all carry id 20001, so the ranch shown
        // is the player's own. Change all three together.
        pool->setLoginSession(20001, "session", "key");
        tag_user_info& me = pool->m_myUserInfo;
        me.uUserID = 20001;
        // With 120 of 300 there is room for 180 more, so the 60 feed put in the pack below would
        // fit.
        me.uFeedMax = 300;
        me.uFeedNum = 120;
        me.uUpGold = 5000;
        me.uUpQvB = 20;
        me.nTrackEndTime = 0;
        pool->setCurRanchId(20001);
        // The feed comes from the bundle's own table and its Id goes into the pack item, so the
        // item names a feed that exists there.
        const tag_base_feed* feed = pool->valueBaseFeedByType(0);
        ASSERT_NE(feed, nullptr) << "the bundle has a normal feed";
        std::unique_ptr<tag_base_pack_data> held = tag_base_pack_data::create(PACK_ACT_FEED);
        held->uObjID = feed->Id;
        held->uNum = 60;
        held->bindBase(pool->getBaseData());
        // The pack takes ownership here; held is null afterwards.
        pool->m_packageInfo.addPackElement(std::move(held));
    }
    void draw(int frames = 3) { drawUi(ui, frames); }
    // A missing dialog or view ends this helper at once, before the closing picture is saved, but
    // not the calling test. A blank or hidden view is only recorded, so the remaining ids are
    // still checked.
    void expectDrawn(CView* dialog, std::initializer_list<int> ids, const char* name) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        for (int id : ids) {
            CView* view = dialog->findViewById(id);
            ASSERT_NE(view, nullptr) << id;
            // The message is evaluated only on failure, so this extra picture is written just for
            // a blank view.
            EXPECT_FALSE(blankWhite(view)) << id << " " << saveFrame(name);
        }
        saveFrame(name);
    }

};

TEST_F(RanchDialogsLookGl, TheFeedingDialog) {
    {
        // The inner block ends this lock before draw runs, also when the assertion returns early.
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(CommandAction::useNormalFeed());
    }
    draw();
    // Held to the end of the test, as the lookup and the checks read the live view tree.
    CAutoLock lock(&CDataPool::s_critSec);
    CView* dialog = ui->getContentView()->getChildViewById(NavigateAction::VIEW_ID_FEED_DIALOG);
    expectDrawn(dialog, {CFeedMainDialog::kActionId, CFeedMainDialog::kCloseId}, "feed");
}

TEST_F(RanchDialogsLookGl, TheExpansionDialog) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(CommandAction::useExpendFarm());
    }
    draw();
    CAutoLock lock(&CDataPool::s_critSec);
    CView* dialog = ui->getContentView()->getChildViewById(NavigateAction::VIEW_ID_EXPEND_DIALOG);
    expectDrawn(dialog, {ExpendDialog::kGoldId, ExpendDialog::kQvBId, ExpendDialog::kCloseId}, "expend");
}

TEST_F(RanchDialogsLookGl, TheClearTracksDialog) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // No CommandAction call here: the test creates the dialog and shows it itself, hence the
        // null check before showDialog.
        ClearTrackToolDialog* dialog = NavigateAction::createClearTrackToolDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->showDialog();
    }
    draw();
    CAutoLock lock(&CDataPool::s_critSec);
    CView* dialog = ui->getContentView()->getChildViewById(NavigateAction::VIEW_ID_CLEAR_TRACK_TOOL);
    expectDrawn(dialog, {ClearTrackToolDialog::kOkId, ClearTrackToolDialog::kCloseId}, "cleartrack");
}

// Every text the three dialogs show or toast is in the bundle's table.
TEST_F(RanchDialogsLookGl, TheBundleHoldsEveryTextOfTheDialogs) {
    // Kept by hand: a text id added to one of the dialogs is checked only once it is listed here.
    const int ids[] = {
        ClearTrackToolDialog::TEXT_TRACK_STAYS, ClearTrackToolDialog::TEXT_USE_TOOL, ClearTrackToolDialog::TEXT_BUY_TOOL,
        ClearTrackToolDialog::TEXT_USE_TITLE,   ClearTrackToolDialog::TEXT_BUY_TITLE, ExpendDialog::TEXT_TITLE,
        ExpendDialog::TEXT_NEED,                ExpendDialog::TEXT_TOP_UP_TITLE,      ExpendDialog::TEXT_QVB_SHORT,
        ExpendDialog::TEXT_GOLD_SHORT,          ExpendDialog::TEXT_NO_PAYMENT,        CommandAction::TEXT_MAX_FEED_LEVEL,
        CFeedMainDialog::TEXT_TITLE,            CFeedMainDialog::TEXT_SUBTITLE,       CFeedMainDialog::TEXT_STOCK,
        CFeedMainDialog::TEXT_NO_FEED_KIND,     CFeedMainDialog::TEXT_HINT,           CFeedMainDialog::TEXT_HINT_NO_FEED,
        CFeedMainDialog::TEXT_NOTHING_CHOSEN,   CFeedMainDialog::TEXT_TROUGH_FULL,    CFeedMainDialog::TEXT_FRIEND_TOO_HIGH,
        CFeedMainDialog::TEXT_POURED,
    };
    CLanguage* table = CLanguage::getInstance();
    ASSERT_NE(table, nullptr);
    // A non-fatal check, so one run names every missing id.
    for (int id : ids) EXPECT_NE(table->valueLanguageById(static_cast<unsigned>(id)), nullptr) << id;
}

} // namespace
} // namespace tillora::test
