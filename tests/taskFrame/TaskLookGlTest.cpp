// The task screen, its text window and the info centre's task tab drawn by the
// real engine on headless Mesa with the demo bundle's own pictures and texts: no
// button or row is a blank white box. Each look is written as PNG next to the
// test log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/taskFrame/CTaskFrame.h"
#include "FzClient/taskFrame/CTaskSubFrame.h"
#include "FzClient/taskFrame/TaskContentFrame.h"
#include "FzClient/taskFrame/TaskListFrame.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/LookGlTest.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/LookChecks.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Fills the data pool by hand with a player and tasks, so both screens draw from known data
// without any server reply. The tests take the pool's lock in short blocks and release it before
// each draw.
class TaskLookGl : public tillora::test::LookGlTest {
protected:
    void SetUp() override {
        LookGlTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the pool is used.
        if (HasFatalFailure()) return;
        CAutoLock lock(&CDataPool::s_critSec);
        pool->setLoginSession(20001, "session", "key");
        pool->m_myUserInfo.uUserID = 20001;
        pool->m_myUserInfo.uTask = 4;
        pool->setCurRanchId(20001);
        // The bundle's activity tasks in states 1 to 4 and 0, and main task 4.
        int state = 1;
        // The state runs 1, 2, 3, 4, 0 and starts over: 20011 gets 1, 20015 gets 0, 20016 gets 1
        // again and 20021 ends on 1. Only 20013, in state 3, is done.
        for (uint32_t id = 20011; id <= 20021; ++id, state = (state + 1) % 5) add(id, TASK_TYPE_SPECIAL, state, id == 20013);
        add(4, TASK_TYPE_MAIN, 4, false);
    }
    // Builds a task as a reply would bring it: G is the state, S the done flag, and only an
    // unfinished task has progress text. The base task is looked up under the same type, and
    // without one the task is not added.
    void add(uint32_t id, e_task_type type, int state, bool done) {
        auto* t = new TaskInfo();
        t->ID = static_cast<int>(id);
        t->T = type;
        t->G = state;
        t->S = done ? 1 : 0;
        t->strM = done ? std::string() : std::string("3/10");
        t->pBaseTask = pool->valueBaseTaskById(id, type);
        ASSERT_NE(t->pBaseTask, nullptr) << "the bundle has task " << id;
        pool->m_taskData.addNewTask(t, type);
    }
    void draw(int frames = 3) { drawUi(ui, frames); }
    static bool blank(CView* view) { return blankWhite(view); }

};

TEST_F(TaskLookGl, TheTaskScreenAndItsTextWindow) {
    CTaskFrame* screen = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        screen = NavigateAction::createTaskFrame();
        ASSERT_NE(screen, nullptr);
        screen->openList(TASK_TYPE_SPECIAL);
    }
    draw();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The message is evaluated only when the check fails, so a failing run still leaves a
        // picture of what was drawn.
        EXPECT_FALSE(blank(screen->getActionButton())) << saveFrame("screen");
        // The picture TaskRulesTest expects for a task in state 1, such as 20011.
        EXPECT_EQ(screen->getActionButton()->getTextureIdOrNone(), 2100072);
        // A page holds five tasks, and the eleven added in SetUp fill the first one.
        for (int pos = 0; pos < 5; ++pos) {
            CView* row = screen->getList()->getCell(pos);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->isVisible()) << pos;
        }
        EXPECT_FALSE(dynamic_cast<CStatic*>(screen->findViewById(CTaskFrame::kNameId))->getCaption().empty());
    }
    saveFrame("screen");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        screen->processImformation(TASK_SHOW_DSCP);
    }
    draw();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Searched from the root content view, since the text window is not reached through the
        // task screen's own pointer.
        CView* ok = ui->getContentView()->findViewById(CTaskSubFrame::kOkId);
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(blank(ok)) << saveFrame("window");
    }
    saveFrame("window");
}

TEST_F(TaskLookGl, TheInfoCentresTaskTab) {
    TaskContentFrame* tab = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CMessFrame* centre = NavigateAction::createMessFrame();
        ASSERT_NE(centre, nullptr);
        NavigateAction::pushQvFrame(centre, true);
        centre->setInfoView(CMessFrame::VIEW_TASK);
        tab = centre->getTaskPanel();
    }
    draw();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The loop names the id in its messages, as three buttons share the same checks.
        for (int id : {TaskContentFrame::kClaimId, TaskContentFrame::kDetailsId, TaskContentFrame::kGuideId}) {
            CView* b = tab->findViewById(id);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible()) << id;
            EXPECT_FALSE(blank(b)) << id << " " << saveFrame("tab");
        }
        // SetUp gives the player main task 4 and sets uTask to 4, so the tab has a task whose name
        // it can show.
        EXPECT_FALSE(tab->getName()->getCaption().empty());
    }
    saveFrame("tab");
}

} // namespace
} // namespace tillora::test
