// The login gift, the help pages and the task-finished box drawn by the real
// engine on headless Mesa with the demo bundle's own pictures (their texts are
// the tour's and the run's to show): no panel, day or button is a blank white
// box. Each look is written as PNG next to the test log.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CFrameCurGift.h"
#include "FzClient/dialog/CFrameDayGift.h"
#include "FzClient/dialog/CFrameGifts.h"
#include "FzClient/dialog/CGuideFrame.h"
#include "FzClient/dialog/CLoginGiftFrame.h"
#include "FzClient/dialog/CTaskFinish.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/LookGlTest.h"
#include "tests/support/GlTestContext.h"

using namespace GEngine;

namespace tillora::test {
namespace {

class HelpLookGl : public tillora::test::LookGlTest {
protected:
    // All setup beyond this flag stays with LookGlTest, which also supplies the pool, ui,
    // readPixel and saveFrame used below.
    HelpLookGl() : LookGlTest(false) {}

    // The task-finished box is a single instance fetched through getInsance, so it is released
    // here and the next test builds its own.
    void tearDownScreens() override { CTaskFinish::releaseInstance(); }
    // Takes the pool lock afresh for each frame, so the tests call it between their own locked
    // blocks. The time drawn is frames times ms.
    void draw(int frames, float ms = 16.0f) {
        for (int i = 0; i < frames; ++i) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            CAutoLock lock(&CDataPool::s_critSec);
            ui->renderUI(ms);
        }
        // Waits until the GL commands are complete, so the pixels read afterwards belong to the
        // last frame.
        glFinish();
    }
    // A blank box: every pixel of the view's rectangle, inset by a third, white.
    static bool blank(CView* view) {
        const Rect& r = view->getAbsoluteRect();
        // Only the middle third counts, which keeps borders out: a view from x 10 to 100 gives dx
        // 30 and reads x 40 to 69.
        const int dx = (r.x2 - r.x1) / 3, dy = (r.y2 - r.y1) / 3;
        int white = 0, all = 0;
        for (int y = r.y1 + dy; y < r.y2 - dy; ++y)
            for (int x = r.x1 + dx; x < r.x2 - dx; ++x, ++all) {
                const Rgba c = readPixel(x, y);
                if (c.r > 250 && c.g > 250 && c.b > 250) ++white;
            }
        // A view without width or height has no pixel to judge and counts as not blank.
        return all > 0 && white == all;
    }
};

TEST_F(HelpLookGl, TheLoginGiftShowsItsDaysAndTodaysGift) {
    CLoginGiftFrame* gift = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        pool->m_nLoginGiftNum = 3;
        pool->m_nLoginGiftDay = 2 | 4;
        // Days count from 1 but the array from 0: day 3 fills entry 2 with {2100001, 300, 7901,
        // 3}.
        for (int d = 1; d <= 6; ++d) pool->m_loginGiftDays[d - 1] = {2100001, 100 * d, 7901, d};
        ASSERT_TRUE(NavigateAction::showLoginGiftFrame());
        gift = NavigateAction::createLoginGiftFrame();
    }
    // 90 frames of 16 ms are 1440 ms of drawn time, enough for the frame to reach STATE_SHOWN,
    // which is checked before its pixels are.
    draw(90, 16.0f);
    CAutoLock lock(&CDataPool::s_critSec);
    ASSERT_EQ(gift->getState(), CLoginGiftFrame::STATE_SHOWN);
    // The streamed saveFrame runs only when the expectation fails, so this picture exists just for
    // a blank panel; the one at the end is written each time.
    EXPECT_FALSE(blank(gift->getPanel())) << saveFrame("panel");
    for (int day = 1; day <= 6; ++day) {
        CFrameDayGift* cell = gift->getGifts()->cell(day);
        EXPECT_FALSE(blank(cell->getBox())) << day << " " << saveFrame("day");
        EXPECT_FALSE(blank(cell->getLabel())) << day;
    }
    EXPECT_FALSE(blank(gift->getCloseBtn()));
    saveFrame("login-gift");
}

TEST_F(HelpLookGl, EveryMainTasksHelpPagesAreDrawn) {
    for (int task = 0; task <= MainUpdateControl::kLastHelpRow; ++task) {
        SCOPED_TRACE(task);
        int first = 0, last = 0;
        ASSERT_TRUE(MainUpdateControl::helpPages(task, first, last));
        CGuideFrame* panel = nullptr;
        {
            CAutoLock lock(&CDataPool::s_critSec);
            panel = CGuideFrame::showGuideFrame(first, last);
        }
        ASSERT_NE(panel, nullptr);
        for (int page = first; page <= last; ++page) {
            // 70 frames are 1120 ms, past the 1025 ms after which the slide-in has ended.
            draw(70, 16.0f);
            CAutoLock lock(&CDataPool::s_critSec);
            EXPECT_FALSE(blank(panel->getPageView())) << page << " " << saveFrame("page");
            if (task == 3) saveFrame("help-" + std::to_string(page));
            // After the last page this wraps to the first, which does no harm because the loop
            // ends and the next task shows a new panel.
            panel->nextPage();
        }
    }
}

TEST_F(HelpLookGl, TheTaskFinishedBox) {
    CTaskFinish* box = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        auto* task = new TaskInfo();
        task->ID = 2;
        task->T = TASK_TYPE_MAIN;
        task->S = 1;
        task->pBaseTask = pool->valueBaseTaskById(2, TASK_TYPE_MAIN);
        ASSERT_NE(task->pBaseTask, nullptr) << "the demo's task table names task 2";
        // updateDialog is given no task, so the pool must hold one before the box is filled.
        pool->m_taskData.addNewTask(task, TASK_TYPE_MAIN);
        box = CTaskFinish::getInsance();
        box->updateDialog();
        box->setVisible(true);
    }
    draw(3);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_FALSE(blank(box->getOkBtn())) << saveFrame("ok");
    EXPECT_FALSE(blank(box->getCloseBtn()));
    saveFrame("task-finished");
}

} // namespace
} // namespace tillora::test
