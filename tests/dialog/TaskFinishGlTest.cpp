// The task-finished box on headless Mesa against the local game server: the
// delayed showing on the scene clock (once, with the last texts), the claim
// (act 3427, the reward toasted, the info centre on its task tab, the next
// early task's help pages), a claim of task 6 and one answered with id -1, a
// task not done, and the main screen going while the box is armed or its claim
// is on the way.
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/MainScreenDialogs.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CFrameStack.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CGuideFrame.h"
#include "FzClient/dialog/CTaskFinish.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/taskFrame/TaskContentFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kClaim = 3427;

// The run's ranch: its main task 2 is done, its main line goes on with 3 to 7.
std::string runRanch() {
    std::string path = TILLORA_DEMO_SCENARIO;
    path = path.substr(0, path.rfind('/') + 1) + "ranch.xml";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TaskFinish : public ScreenTestEnv {
protected:
    TaskFinish() {
        setup.scenario = runRanch();
        setup.texts = {{53240, "done"}, {53124, "claim %s?"}, {51040, "not done"}};
        for (int id : {8088, 8124, 8125, 8160, 2908869, 2908870, 8085, 8161}) setup.pictures[id] = 0x808080FF;
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        setMainScreenDialogs(&dialogs);
    }
    void TearDown() override {
        locked([] {
            CTaskFinish::releaseInstance();
            return 0;
        });
        setMainScreenDialogs(nullptr);
        ScreenTestEnv::TearDown();
    }
    // The main list as a reply leaves it: these tasks in order (the last is the
    // current one), each named, the last done or not.
    void mainTasks(std::initializer_list<int> ids, bool lastDone) {
        locked([&] {
            TaskData& tasks = dataPool()->m_taskData;
            tasks.clearTaskInfo(TASK_TYPE_MAIN);
            for (int id : ids) {
                auto* info = new TaskInfo();
                info->ID = id;
                info->T = TASK_TYPE_MAIN;
                info->S = id == *(ids.end() - 1) && lastDone ? 1 : 0;
                info->pBaseTask = base(id);
                tasks.addNewTask(info, TASK_TYPE_MAIN);
            }
            return 0;
        });
    }
    tag_base_task* base(int id) {
        auto& kept = names[id];
        if (!kept) {
            kept = std::make_unique<tag_base_task>();
            kept->Name = "task" + std::to_string(id);
        }
        return kept.get();
    }
    // Frames until the claim's reply was handled (it shows no waiting view).
    bool claimHandled(int next) {
        return framesUntil([&] { return currentMain() == next; });
    }
    // The main screen's task refresh asks for the box.
    void arm() {
        locked([] {
            CTaskFinish::getInsance()->showFinishDialog();
            return 0;
        });
    }
    // The box shown after its second.
    void armAndShow() {
        arm();
        frames(64);
    }
    CTaskFinish* box() { return locked([] { return CTaskFinish::peekInstance(); }); }
    bool boxShown() { return locked([] { return CTaskFinish::peekInstance() && CTaskFinish::peekInstance()->isVisible(); }); }
    CGuideFrame* help() { return locked([] { return CGuideFrame::current(); }); }
    int currentMain() {
        return locked([&] {
            const TaskInfo* t = dataPool()->m_taskData.getCurMainTask();
            return t ? t->ID : -100;
        });
    }

    MainScreenDialogs dialogs;
    std::map<int, std::unique_ptr<tag_base_task>> names;
};

TEST_F(TaskFinish, TwoRequestsBeforeTheTickShowOnceWithTheSecondTexts) {
    mainTasks({1}, true);
    arm();
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(locked([&] { return box()->isClockRegistered(); }));
    frames(30);
    mainTasks({2}, true);
    arm();
    frames(30);
    EXPECT_FALSE(boxShown()) << "960 ms";
    frames(4);
    EXPECT_TRUE(boxShown()) << "1024 ms: one second after the first request";
    EXPECT_FALSE(locked([&] { return box()->isClockRegistered(); }));
    EXPECT_EQ(locked([&] { return box()->getTitle()->getDebugText(); }), "[53240:done]");
    EXPECT_EQ(locked([&] { return box()->getContent()->getDebugText(); }), "[53124:claim task2?]");
    saveFrame("task-finished");
    ASSERT_TRUE(tap(CTaskFinish::ID_CLOSE));
    EXPECT_FALSE(boxShown());
    frames(80);
    EXPECT_FALSE(boxShown()) << "shown once: the clock is off";
    EXPECT_TRUE(queries(kClaim).empty()) << "close claims nothing";
}

// The main screen's task refresh asks for the box when the current main task is
// done and newer than the last one announced.
TEST_F(TaskFinish, TheMainScreensTaskRefreshArmsTheBox) {
    mainTasks({2}, true);
    locked([&] {
        dataPool()->m_nLastTaskIndex = 0;
        return 0;
    });
    ASSERT_NE(open<CMainFrame>(NavigateAction::VIEW_ID_MAIN), nullptr);
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(locked([&] { return box()->isClockRegistered(); }));
    EXPECT_EQ(locked([&] { return dataPool()->m_nLastTaskIndex; }), 2);
    frames(64);
    EXPECT_TRUE(boxShown());
}

TEST_F(TaskFinish, ClaimingTaskTwoTakesTaskThreeAndOpensItsHelpPages) {
    mainTasks({2}, true);
    armAndShow();
    ASSERT_TRUE(boxShown());
    ASSERT_TRUE(tap(CTaskFinish::ID_OK));
    ASSERT_TRUE(answered(1));
    ASSERT_TRUE(claimHandled(3));
    frames(2);
    const auto claims = queries(kClaim);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].value("TaskID"), "2");
    EXPECT_EQ(claims[0].value("SttTask"), "1");
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(currentMain(), 3) << "the server's next task";
    ASSERT_FALSE(world().toasts().empty());
    EXPECT_NE(world().toasts().back().find("30"), std::string::npos) << world().toasts().back();
    CMessFrame* centre = locked([] { return dynamic_cast<CMessFrame*>(NavigateAction::topQvFrame()); });
    ASSERT_NE(centre, nullptr) << "the info centre is on top";
    EXPECT_TRUE(locked([&] { return centre->getTaskPanel()->isVisible(); })) << "on its task tab";
    CGuideFrame* pages = help();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(locked([&] { return pages->getFirst(); }), 2908869);
    EXPECT_EQ(locked([&] { return pages->getLast(); }), 2908870);
}

TEST_F(TaskFinish, ClaimRepliesForTaskSixAndForIdMinusOneOpenNoPages) {
    struct Case {
        const char* what;
        unsigned claimed;
        std::initializer_list<int> held;
        int currentAfter;
    };
    const Case cases[] = {
        {"task 6, task 7 follows", 6, {6, 7}, 7},
        {"task 5, task 6 follows", 5, {5, 6}, 6},
        {"id -1", static_cast<unsigned>(-1), {1, 2}, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mainTasks(c.held, false);
        locked([&] {
            CTaskFinish::didGetTaskGift(c.claimed, TASK_TYPE_MAIN, 10, 30, "reward");
            return 0;
        });
        frames(1);
        EXPECT_EQ(currentMain(), c.currentAfter);
        CGuideFrame* pages = help();
        if (c.claimed == 5) {
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(locked([&] { return pages->getFirst(); }), 2908874);
            locked([&] {
                pages->close();
                return 0;
            });
            frames(1);
        } else {
            EXPECT_EQ(pages, nullptr);
        }
        locked([] {
            NavigateAction::popQvFrame();
            return 0;
        });
    }
    EXPECT_EQ(locked([&] { return dataPool()->m_taskData.getTaskInfoSize(TASK_TYPE_MAIN); }), 0);
}

TEST_F(TaskFinish, ATaskNotDoneIsRefusedAndTheBoxStays) {
    mainTasks({2}, true);
    armAndShow();
    ASSERT_TRUE(boxShown());
    mainTasks({2}, false);
    ASSERT_TRUE(tap(CTaskFinish::ID_OK));
    frames(2);
    ASSERT_FALSE(world().toasts().empty());
    EXPECT_EQ(world().toasts().back(), "[51040:not done]");
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(queries(kClaim).empty());
    // Without a main task OK does nothing.
    mainTasks({}, false);
    const size_t toasts = world().toasts().size();
    ASSERT_TRUE(tap(CTaskFinish::ID_OK));
    frames(2);
    EXPECT_EQ(world().toasts().size(), toasts);
    EXPECT_TRUE(queries(kClaim).empty());
}

// The main screen goes (leaving the game) while the box waits for its tick, and
// while its claim is on the way: the clock is off the scene's list, the reply
// finds no box and still does the rest.
TEST_F(TaskFinish, TheMainScreenGoingWhileArmedOrClaiming) {
    mainTasks({2}, true);
    CMainFrame* main = open<CMainFrame>(NavigateAction::VIEW_ID_MAIN);
    ASSERT_NE(main, nullptr);
    arm();
    frames(10);
    locked([&] {
        NavigateAction::forgetQvFrame(main);
        delete main;
        return 0;
    });
    EXPECT_EQ(box(), nullptr) << "the box went with the main screen";
    frames(80);

    // Armed again, claimed, and gone before the reply.
    armAndShow();
    ASSERT_TRUE(boxShown());
    const size_t before = queries().size();
    ASSERT_TRUE(tap(CTaskFinish::ID_OK));
    locked([] {
        CTaskFinish::releaseInstance();
        return 0;
    });
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(queries(kClaim).size(), 1u);
    ASSERT_TRUE(claimHandled(3));
    frames(2);
    EXPECT_EQ(box(), nullptr);
    ASSERT_NE(help(), nullptr);
}

} // namespace
} // namespace tillora::test
