// The task screen, its text window and the info centre's task tab on headless
// Mesa through real taps, against the local game server in-process: the menu's
// activity button asks for the list and opens the screen, accept, the exclusive
// box, claims that keep or remove a task, a re-sort between touch and press, the
// second list's buttons, and the tab's claim with the help pages that follow.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/taskFrame/CTaskFrame.h"
#include "FzClient/taskFrame/CTaskSubFrame.h"
#include "FzClient/taskFrame/TaskContentFrame.h"
#include "FzClient/taskFrame/TaskDetailText.h"
#include "FzClient/taskFrame/TaskListFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/ScreenTestEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// The player's tasks: the main task (id, done), eleven activity tasks whose
// sort values put 20011 (state 1), 20014 (exclusive, state 2), 20017 (done,
// opens again), 20019 (state 0, done) and 20018 (state 4, not done) on the
// first page, and the second list's 101 (can be taken), 102 (taken), 103 (done).
std::string scenario(int mainTask, bool mainDone, unsigned uTask, const std::string& mainLine, bool greener = false) {
    const std::string done = mainDone ? "1" : "0";
    return "<Scenario><Ranch uid=\"20001\"><LScene stt=\"1\"><uLevel>10</uLevel><uGold>100</uGold><uTask>" +
           std::to_string(uTask) + "</uTask><uGreener>" + (greener ? "1" : "0") +
           "</uGreener><strNick>me</strNick></LScene><Task>"
           "<Item><ID>" + std::to_string(mainTask) + "</ID><T>1</T><G>4</G><S>" + done + "</S><M>m</M></Item>"
           "<Item><ID>20011</ID><T>4</T><G>1</G><Get>1</Get><Sort>20</Sort></Item>"
           "<Item><ID>20014</ID><T>4</T><G>2</G><Get>1</Get><Exclusive>1</Exclusive><Sort>19</Sort></Item>"
           "<Item><ID>20017</ID><T>4</T><G>4</G><S>1</S><Get>1</Get><Sort>18</Sort><Again>1</Again></Item>"
           "<Item><ID>20019</ID><T>4</T><G>0</G><S>1</S><Get>1</Get><Sort>17</Sort></Item>"
           "<Item><ID>20018</ID><T>4</T><G>4</G><Get>1</Get><Sort>16</Sort><M>half</M></Item>"
           "<Item><ID>20012</ID><T>4</T><G>1</G><Get>1</Get><Sort>9</Sort></Item>"
           "<Item><ID>20013</ID><T>4</T><G>2</G><Get>1</Get><Sort>8</Sort></Item>"
           "<Item><ID>20015</ID><T>4</T><G>3</G><S>1</S><Get>1</Get><Sort>7</Sort></Item>"
           "<Item><ID>20016</ID><T>4</T><G>3</G><Get>1</Get><Sort>6</Sort></Item>"
           "<Item><ID>20020</ID><T>4</T><G>0</G><Get>1</Get><Sort>5</Sort></Item>"
           "<Item><ID>20021</ID><T>4</T><G>1</G><Get>1</Get><Sort>4</Sort></Item>"
           "<Item><ID>101</ID><T>2</T><G>1</G><Get>1</Get></Item>"
           "<Item><ID>102</ID><T>2</T><G>2</G><Get>0</Get></Item>"
           "<Item><ID>103</ID><T>2</T><G>2</G><S>1</S><Get>0</Get></Item>"
           "</Task></Ranch><World><MainLine>" + mainLine + "</MainLine></World></Scenario>";
}

std::string mainItem(int id) { return "<Item><ID>" + std::to_string(id) + "</ID><T>1</T><G>4</G></Item>"; }

// The help pages asked for, first and last.
class RecordingHelp : public IMainScreenDialogs {
public:
    void showTaskFinished() override {}
    void releaseTaskFinished() override {}
    void showGuidePictures(int first, int last) override { pages.emplace_back(first, last); }
    void showGuideDialog() override {}
    void showAdvertDialog() override {}
    std::vector<std::pair<int, int>> pages;
};

constexpr int kRanchInfo = 1088;
constexpr int kGetTask = 3428;
constexpr int kResignTask = 3429;
constexpr int kTaskGift = 3427;
constexpr int kGreenerGift = 3426;

class TaskScreens : public ScreenTestEnv {
protected:
    explicit TaskScreens(const std::string& scenarioXml = scenario(3, true, 3, mainItem(4) + mainItem(5))) {
        setup.scenario = scenarioXml;
        setup.texts = {{51005, ""},   {51010, ""},   {51040, ""},   {51053, ""},   {53003, ""},   {53006, "%s"},
                       {53007, "%s"}, {53008, "%s"}, {53011, "%s"}, {53012, ""},   {53013, ""},   {53307, "%s"},
                       {53308, "%s"}, {53309, "%s"}, {53310, "%s"}, {53324, ""},   {53401, ""},   {53303, "%d %d"},
                       {53320, "%d"}, {53322, "%d"}};
        setup.pictures = {{8088, 0xF0E8D0FF}, {8085, 0xC03030FF}, {8161, 0xFFE08080}, {8160, 0x00000050},
                          {8124, 0x30A030FF}, {8154, 0xF0962AFF}, {8155, 0x3E8EDBFF}, {8156, 0xD8483CFF},
                          {8157, 0x5DB838FF}, {8158, 0x4A9030FF}, {2100072, 0x20C020FF}, {2100073, 0x909090FF},
                          {8180, 0xFFFF0060}, {8203, 0xF4C430FF}, {8167, 0x5DB838FF}};
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        if (HasFatalFailure()) return;
        setMainScreenDialogs(&help);
        locked([&] {
            BaseTaskData& base = dataPool()->m_baseTaskData;
            const std::pair<uint32_t, uint32_t> ids[] = {
                {0, 1},     {3, 1},     {4, 1},     {5, 1},     {6, 1},     {7, 1},     {99999, 1},
                {101, 2},   {102, 2},   {103, 2},   {20011, 4}, {20012, 4}, {20013, 4}, {20014, 4},
                {20015, 4}, {20016, 4}, {20017, 4}, {20018, 4}, {20019, 4}, {20020, 4}, {20021, 4}};
            for (const auto& [id, type] : ids) {
                auto* t = new tag_base_task();
                t->Id = id;
                t->Type = type;
                t->Name = "N" + std::to_string(id);
                t->Dscp = "D" + std::to_string(id);
                t->Target = "G" + std::to_string(id);
                t->Award = "A" + std::to_string(id);
                t->Title = "T" + std::to_string(id);
                base.addBaseTask(t);
            }
        });
    }
    void TearDown() override {
        ScreenTestEnv::TearDown();
        setMainScreenDialogs(nullptr);
    }

    // Frames until the condition holds (replies handled on a worker).
    bool until(const std::function<bool()>& done) { return framesUntil(done); }
    TaskData& tasks() { return dataPool()->m_taskData; }
    CTaskFrame* screen() { return locked([] { return CTaskFrame::existing(); }); }
    bool visible(int id) {
        return locked([&] {
            CView* v = ui.find(id);
            return v && v->isVisible();
        });
    }
    std::vector<devserver::RecordedRequest> sent(int act) { return queries(act); }
    bool toasted(const std::string& text) {
        for (const std::string& t : world().toasts())
            if (t == text) return true;
        return false;
    }

    // The list of that type asked for as the tab does, the screen opened with it.
    CTaskFrame* openList(int type) {
        const size_t before = queries().size();
        locked([&] { TaskContentFrame::processTask(type); });
        EXPECT_TRUE(answered(before + 1));
        frames(3);
        return screen();
    }
    // The row of the task on the list's page shown, tapped.
    bool touchTask(int id) {
        CView* row = locked([&]() -> CView* {
            TaskListFrame* list = CTaskFrame::existing()->getList();
            for (int pos = 0; pos < 5; ++pos)
                if (const TaskInfo* t = list->taskAt(list->getCurPage(), pos); t && t->ID == id) return list->getCell(pos);
            return nullptr;
        });
        if (!row) return false;
        const bool tapped = tapView(row);
        frames(1);
        return tapped;
    }
    // A press whose reply the test waits for.
    bool press(int id) {
        const size_t before = queries().size();
        if (!tap(id)) return false;
        return answered(before + 1);
    }
    int actionTexture() {
        return locked([&] { return screen()->getActionButton()->getTextureIdOrNone(); });
    }
    // The own tasks brought in, as the login load does.
    void pullTasks() {
        const size_t before = queries().size();
        locked([&] {
            auto* request = new RanchInfoRequest(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
            request->startTaskRequest(TASK_TYPE_MAIN);
        });
        ASSERT_TRUE(answered(before + 1));
        ASSERT_TRUE(until([&] { return tasks().getCurMainTask() != nullptr; }));
    }
    // The info centre on its task tab.
    TaskContentFrame* openTab() {
        CMessFrame* centre = open<CMessFrame>(NavigateAction::VIEW_ID_MESS);
        EXPECT_NE(centre, nullptr);
        if (!centre) return nullptr;
        locked([&] { centre->setInfoView(CMessFrame::VIEW_TASK); });
        frames(2);
        return locked([&] { return centre->getTaskPanel(); });
    }

    RecordingHelp help;
};

// The menu's activity-task button: the list of type 4 is asked for with the task
// key carrying the type, and the screen opens on it, its first task shown.
TEST_F(TaskScreens, TheMenusActivityButtonAsksForTheListAndOpensTheScreen) {
    ASSERT_NE(open<CMessFrame>(NavigateAction::VIEW_ID_MESS), nullptr);
    frames(2);
    const size_t before = queries().size();
    ASSERT_TRUE(tap(UserMesButtonFrame::buttonId(UserMesButtonFrame::TYPE_TASK4)));
    ASSERT_TRUE(answered(before + 1));
    frames(3);
    const auto pulls = queries(kRanchInfo);
    ASSERT_EQ(pulls.size(), 1u);
    EXPECT_EQ(pulls[0].value("SttTask"), "4");
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(visible(NavigateAction::VIEW_ID_TASK));
    locked([&] {
        CTaskFrame* s = screen();
        EXPECT_EQ(s->getTaskType(), TASK_TYPE_SPECIAL);
        EXPECT_EQ(tasks().getTaskInfoSize(TASK_TYPE_SPECIAL), 11);
        // Eleven tasks: three pages, the third with one row.
        EXPECT_EQ(s->getList()->numberOfPage(), 3);
        EXPECT_NE(s->getList()->taskAt(3, 0), nullptr);
        EXPECT_EQ(s->getList()->taskAt(3, 1), nullptr);
        // Filled on opening: the first task, with the list's button of type 4.
        EXPECT_EQ(s->getShownTaskId(), 20011);
        EXPECT_EQ(dynamic_cast<CStatic*>(ui.find(CTaskFrame::kNameId))->getCaption(), "N20011");
        EXPECT_EQ(dynamic_cast<CTextView*>(ui.find(CTaskFrame::kDscpId))->getText(), "[53007:D20011]");
        EXPECT_EQ(dynamic_cast<CTextView*>(ui.find(CTaskFrame::kProgressId))->getText(), "[53012]");
        EXPECT_TRUE(s->getActionButton()->isVisible());
        EXPECT_FALSE(s->getAcceptButton()->isVisible());
        EXPECT_FALSE(s->getResignButton()->isVisible());
    });
    EXPECT_EQ(actionTexture(), 2100072);
}

TEST_F(TaskScreens, AcceptingATaskInStateOneSendsItsIdAndTypeAndShowsItTaken) {
    ASSERT_NE(openList(TASK_TYPE_SPECIAL), nullptr);
    ASSERT_TRUE(touchTask(20011));
    ASSERT_TRUE(press(CTaskFrame::kActionId));
    const auto acts = sent(kGetTask);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].value("TaskID"), "20011");
    EXPECT_EQ(acts[0].value("SttTask"), "4");
    ASSERT_TRUE(until([&] { return toasted("[51005]"); }));
    // The server keeps the new state; the detail shows it at once.
    EXPECT_EQ(locked([&] { return tasks().valueTaskInfoById(20011, TASK_TYPE_SPECIAL)->G; }), 2);
    EXPECT_EQ(locked([&] { return screen()->getShownTaskId(); }), 20011);
    EXPECT_EQ(actionTexture(), 2100073);
    // Taken: pressing again does nothing.
    const size_t before = queries().size();
    ASSERT_TRUE(tap(CTaskFrame::kActionId));
    frames(3);
    EXPECT_EQ(queries().size(), before);
}

TEST_F(TaskScreens, AnExclusiveTaskAsksFirstEvenInStateTwo) {
    ASSERT_NE(openList(TASK_TYPE_SPECIAL), nullptr);
    ASSERT_TRUE(touchTask(20014));
    ASSERT_TRUE(tap(CTaskFrame::kActionId));
    frames(2);
    ASSERT_TRUE(world().boxShown());
    EXPECT_EQ(world().boxText(), "[53401]");
    EXPECT_EQ(world().boxTitle(), "[53324]");
    EXPECT_TRUE(sent(kGetTask).empty()) << "nothing is sent before the OK";
    const size_t before = queries().size();
    world().clickBoxButton();
    ASSERT_TRUE(answered(before + 1));
    const auto acts = sent(kGetTask);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].value("TaskID"), "20014");
    EXPECT_EQ(acts[0].value("SttTask"), "4");
    EXPECT_FALSE(world().boxShown());
}

// A claim answered with S 0 keeps the task in list 4 (it opens again); with S 1
// it goes.
TEST_F(TaskScreens, AClaimKeepsTheTaskOnlyWhenTheReplySaysSZero) {
    ASSERT_NE(openList(TASK_TYPE_SPECIAL), nullptr);
    ASSERT_TRUE(touchTask(20017));
    ASSERT_TRUE(press(CTaskFrame::kActionId));
    ASSERT_EQ(sent(kTaskGift).size(), 1u);
    EXPECT_EQ(sent(kTaskGift)[0].value("TaskID"), "20017");
    EXPECT_EQ(sent(kTaskGift)[0].value("SttTask"), "4");
    ASSERT_TRUE(until([&] { return toasted("[53320:30]"); }) || until([&] { return !world().toasts().empty(); }));
    locked([&] {
        const TaskInfo* kept = tasks().valueTaskInfoById(20017, TASK_TYPE_SPECIAL);
        ASSERT_NE(kept, nullptr) << "S 0: the task stays";
        EXPECT_EQ(kept->S, 0) << "and is not done any more";
    });

    ASSERT_TRUE(touchTask(20019));
    ASSERT_TRUE(press(CTaskFrame::kActionId));
    ASSERT_EQ(sent(kTaskGift).size(), 2u);
    EXPECT_EQ(sent(kTaskGift)[1].value("TaskID"), "20019");
    ASSERT_TRUE(until([&] { return tasks().valueTaskInfoById(20019, TASK_TYPE_SPECIAL) == nullptr; }));
    EXPECT_EQ(locked([&] { return tasks().getTaskInfoSize(TASK_TYPE_SPECIAL); }), 10);
}

TEST_F(TaskScreens, ATaskNotFinishedIsRefusedWithoutARequest) {
    ASSERT_NE(openList(TASK_TYPE_SPECIAL), nullptr);
    ASSERT_TRUE(touchTask(20018));
    const size_t before = queries().size();
    ASSERT_TRUE(tap(CTaskFrame::kActionId));
    frames(3);
    EXPECT_EQ(queries().size(), before);
    EXPECT_TRUE(toasted("[51040]"));
}

// Another reply re-sorts list 4 between the touch and the press: the press still
// acts on the task the detail shows.
TEST_F(TaskScreens, APressAfterAReSortActsOnTheShownTask) {
    ASSERT_NE(openList(TASK_TYPE_SPECIAL), nullptr);
    ASSERT_TRUE(touchTask(20019));
    const int index = locked([&] { return screen()->getSelectedIndex(); });
    ASSERT_EQ(index, 3);
    // Taking 20021 (on page 3) puts it first: the row of 20019 now holds another.
    const size_t before = queries().size();
    locked([&] {
        auto* request = new RanchActRequest(WHOSE_OWN_RANCH, kPlayer);
        request->setDelegate(new RanchActDelegate());
        request->GetTask(20021, TASK_TYPE_SPECIAL);
    });
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    ASSERT_NE(locked([&] { return tasks().valueTaskInfoByIndex(index, TASK_TYPE_SPECIAL)->ID; }), 20019)
        << "the reply re-sorted the list";
    ASSERT_TRUE(press(CTaskFrame::kActionId));
    const auto claims = sent(kTaskGift);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].value("TaskID"), "20019");
}

// The second list: accept only for a task that can be taken, give up only for
// one taken, the action button only when it is done.
TEST_F(TaskScreens, TheSecondListShowsTheButtonTheTaskAllows) {
    ASSERT_NE(openList(TASK_TYPE_OTHER), nullptr);
    struct Row {
        int id;
        bool action, accept, resign;
    };
    for (const Row& r : {Row{101, false, true, false}, Row{102, false, false, true}, Row{103, true, false, false}}) {
        SCOPED_TRACE(r.id);
        ASSERT_TRUE(touchTask(r.id));
        EXPECT_EQ(visible(CTaskFrame::kActionId), r.action);
        EXPECT_EQ(visible(CTaskFrame::kAcceptId), r.accept);
        EXPECT_EQ(visible(CTaskFrame::kResignId), r.resign);
    }
    ASSERT_TRUE(touchTask(101));
    ASSERT_TRUE(press(CTaskFrame::kAcceptId));
    ASSERT_EQ(sent(kGetTask).size(), 1u);
    EXPECT_EQ(sent(kGetTask)[0].value("TaskID"), "101");
    EXPECT_EQ(sent(kGetTask)[0].value("SttTask"), "2");
}

// Giving up: the server drops the task, and so does the list; the detail moves
// to the first task.
TEST_F(TaskScreens, GivingUpRemovesTheTaskFromTheList) {
    ASSERT_NE(openList(TASK_TYPE_OTHER), nullptr);
    ASSERT_TRUE(touchTask(102));
    ASSERT_TRUE(press(CTaskFrame::kResignId));
    ASSERT_EQ(sent(kResignTask).size(), 1u);
    EXPECT_EQ(sent(kResignTask)[0].value("TaskID"), "102");
    ASSERT_TRUE(until([&] { return toasted("[51005]"); }));
    locked([&] {
        EXPECT_EQ(tasks().valueTaskInfoById(102, TASK_TYPE_OTHER), nullptr);
        EXPECT_EQ(tasks().getTaskInfoSize(TASK_TYPE_OTHER), 2);
        EXPECT_EQ(screen()->getShownTaskId(), tasks().valueTaskInfoByIndex(0, TASK_TYPE_OTHER)->ID);
    });
    // A second resign of the same task would be refused by the server; there is
    // nothing left to press for it.
    ASSERT_TRUE(touchTask(103));
    EXPECT_FALSE(visible(CTaskFrame::kResignId));
}

TEST_F(TaskScreens, AnEmptyListToastsAndLeavesTheScreenClosed) {
    const size_t before = queries().size();
    locked([&] { TaskContentFrame::processTask(TASK_TYPE_EXTRA); });
    ASSERT_TRUE(answered(before + 1));
    frames(2);
    EXPECT_EQ(queries(kRanchInfo).back().value("SttTask"), "2");
    EXPECT_TRUE(toasted("[51053]"));
    EXPECT_EQ(screen(), nullptr) << "not even made";
}

// The text window: each show type of a task; the progress of task 99999 is text
// 53012, which the screen's own progress line never gives for that id.
TEST_F(TaskScreens, TheTextWindowShowsTheLongTextsOfATask) {
    ASSERT_NE(openList(TASK_TYPE_SPECIAL), nullptr);
    ASSERT_TRUE(touchTask(20018));
    ASSERT_TRUE(tap(CTaskFrame::kAwardId));
    frames(2);
    ASSERT_TRUE(visible(NavigateAction::VIEW_ID_TASK_SUB));
    locked([&] {
        EXPECT_EQ(dynamic_cast<CTextView*>(ui.find(CTaskSubFrame::kTextId))->getText(), "[53308:A20018]");
        EXPECT_EQ(dynamic_cast<CStatic*>(ui.find(CTaskSubFrame::kTitleId))->getCaption(), "N20018");
    });
    ASSERT_TRUE(tap(CTaskSubFrame::kOkId));
    frames(1);
    EXPECT_FALSE(visible(NavigateAction::VIEW_ID_TASK_SUB));

    locked([&] {
        auto* placeholder = new TaskInfo();
        placeholder->ID = 99999;
        placeholder->strM = "m";
        // As a reply brings it: the main table has no base task of that id.
        placeholder->pBaseTask = dataPool()->valueBaseTaskById(99999, TASK_TYPE_MAIN);
        EXPECT_EQ(placeholder->pBaseTask, nullptr);
        tasks().addNewTask(placeholder, TASK_TYPE_MAIN);
        const TaskInfo& t = *tasks().valueTaskInfoById(99999, TASK_TYPE_MAIN);
        const std::pair<int, std::string> rows[] = {{TASK_SHOW_TARGET, "[53307:G99999]"},
                                                    {TASK_SHOW_AWARD, "[53308:A99999]"},
                                                    {TASK_SHOW_TITLE, "[53309:T99999]"},
                                                    {TASK_SHOW_DSCP, "[53310:D99999]"},
                                                    {TASK_SHOW_PROGRESS, "[53012]"},
                                                    {3, ""}};
        CTaskSubFrame* window = NavigateAction::createTaskSubFrame();
        for (const auto& [show, text] : rows) {
            window->updataTaskFrame(99999, TASK_TYPE_MAIN, show);
            EXPECT_EQ(window->getText()->getText(), text) << show;
        }
        EXPECT_EQ(taskdetail::screenProgress(t), "[53006:m]");
    });
}

// ---- the task tab ----

TEST_F(TaskScreens, TheTabShowsTheMainTaskUntilTheLineIsOverThenOneTextAlone) {
    pullTasks();
    TaskContentFrame* tab = openTab();
    ASSERT_NE(tab, nullptr);
    const int parts[] = {TaskContentFrame::kNameId,     TaskContentFrame::kTargetId, TaskContentFrame::kProgressId,
                         TaskContentFrame::kAwardId,    TaskContentFrame::kClaimId,  TaskContentFrame::kDetailsId,
                         TaskContentFrame::kGuideId};
    const auto refresh = [&](unsigned uTask) {
        locked([&] {
            dataPool()->m_myUserInfo.uTask = uTask;
            tab->updataTaskContent();
        });
        frames(1);
    };
    refresh(16777214);
    for (int id : parts) EXPECT_TRUE(visible(id)) << id;
    EXPECT_EQ(locked([&] { return tab->getName()->getCaption(); }), "N3");
    EXPECT_EQ(locked([&] { return tab->getDscp()->getText(); }), "[53007:D3]");
    EXPECT_EQ(locked([&] { return dynamic_cast<CTextView*>(ui.find(TaskContentFrame::kProgressId))->getText(); }),
              "[53003]");
    refresh(16777215);
    for (int id : parts) EXPECT_FALSE(visible(id)) << id;
    EXPECT_TRUE(visible(TaskContentFrame::kDscpId));
    EXPECT_EQ(locked([&] { return tab->getDscp()->getText(); }), "[53013]");
    // A later refresh that finds a task shows all it fills again.
    refresh(3);
    for (int id : parts) EXPECT_TRUE(visible(id)) << id;
    for (int id : {TaskContentFrame::kList2Id, TaskContentFrame::kList4Id, TaskContentFrame::kList8Id})
        EXPECT_FALSE(visible(id)) << "the menu opens the lists";
}

// Claiming main task 3 (task 4 next): the claim names task and type, the tab
// moves on and the help pages of task 4 open.
TEST_F(TaskScreens, ClaimingMainTaskThreeOpensTheHelpPagesOfTaskFour) {
    pullTasks();
    ASSERT_NE(openTab(), nullptr);
    ASSERT_TRUE(tap(TaskContentFrame::kClaimId));
    ASSERT_TRUE(until([&] { return !help.pages.empty(); }));
    const auto claims = sent(kTaskGift);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].value("TaskID"), "3");
    EXPECT_EQ(claims[0].value("SttTask"), "1");
    ASSERT_EQ(help.pages.size(), 1u);
    EXPECT_EQ(help.pages[0], std::make_pair(2908871, 2908872));
    locked([&] {
        EXPECT_EQ(tasks().valueTaskInfoById(3, TASK_TYPE_MAIN), nullptr);
        ASSERT_NE(tasks().getCurMainTask(), nullptr);
        EXPECT_EQ(tasks().getCurMainTask()->ID, 4);
        EXPECT_EQ(dataPool()->m_myUserInfo.uTask, 4u) << "the server moved the line on";
    });
    EXPECT_EQ(locked([] { return TaskContentFrame::existing()->getName()->getCaption(); }), "N4");
}

class TaskScreensLateMain : public TaskScreens {
protected:
    TaskScreensLateMain() : TaskScreens(scenario(6, true, 6, mainItem(7))) {}
};

TEST_F(TaskScreensLateMain, ClaimingMainTaskSixOpensNoHelpPages) {
    pullTasks();
    ASSERT_NE(openTab(), nullptr);
    EXPECT_FALSE(visible(TaskContentFrame::kGuideId)) << "no guide after the first six tasks";
    ASSERT_TRUE(tap(TaskContentFrame::kClaimId));
    ASSERT_TRUE(until([&] { return tasks().getCurMainTask() && tasks().getCurMainTask()->ID == 7; }));
    frames(2);
    EXPECT_EQ(sent(kTaskGift).size(), 1u);
    EXPECT_TRUE(help.pages.empty());
}

class TaskScreensNewcomer : public TaskScreens {
protected:
    TaskScreensNewcomer() : TaskScreens(scenario(0, true, 0, mainItem(1), true)) {}
};

TEST_F(TaskScreensNewcomer, ClaimingTheNewcomerTaskSendsItsOwnActAndClearsTheTaskMark) {
    pullTasks();
    CMainFrame* main = locked([] { return NavigateAction::createMainFrame(); });
    ASSERT_NE(main, nullptr);
    locked([&] { main->setMaskType(CMainFrame::INFO_MASK_TASK, false); });
    ASSERT_NE(locked([&] { return main->getOwnInfoMask(); }) & CMainFrame::INFO_MASK_TASK, 0);
    ASSERT_NE(openTab(), nullptr);
    ASSERT_TRUE(tap(TaskContentFrame::kClaimId));
    ASSERT_TRUE(until([&] { return tasks().valueTaskInfoById(0, TASK_TYPE_MAIN) == nullptr; }));
    EXPECT_EQ(sent(kGreenerGift).size(), 1u);
    EXPECT_TRUE(sent(kTaskGift).empty());
    EXPECT_EQ(locked([&] { return main->getOwnInfoMask(); }) & CMainFrame::INFO_MASK_TASK, 0);
    EXPECT_TRUE(help.pages.empty()) << "the newcomer's gift opens no help pages";
}

// The guide button: task 5's help is one page; nothing for a task not yet done
// but the claim is refused with 51040.
class TaskScreensTaskFive : public TaskScreens {
protected:
    TaskScreensTaskFive() : TaskScreens(scenario(5, false, 5, mainItem(6))) {}
};

TEST_F(TaskScreensTaskFive, TheGuideButtonOpensTheTasksHelpAndAnUnfinishedClaimIsRefused) {
    pullTasks();
    ASSERT_NE(openTab(), nullptr);
    ASSERT_TRUE(tap(TaskContentFrame::kGuideId));
    frames(1);
    ASSERT_EQ(help.pages.size(), 1u);
    EXPECT_EQ(help.pages[0], std::make_pair(2908873, 2908873));
    const size_t before = queries().size();
    ASSERT_TRUE(tap(TaskContentFrame::kClaimId));
    frames(3);
    EXPECT_EQ(queries().size(), before);
    EXPECT_TRUE(toasted("[51040]"));
}

// Main task 99999 stands for "nothing for now": the tab shows base task 99999
// (kept with the activity tasks, as its id is above 20000) and text 53012.
class TaskScreensPlaceholder : public TaskScreens {
protected:
    TaskScreensPlaceholder() : TaskScreens(scenario(99999, false, 99999, "")) {}
};

TEST_F(TaskScreensPlaceholder, TheTabShowsThePlaceholdersBaseTask) {
    pullTasks();
    TaskContentFrame* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(locked([&] { return tab->getName()->getCaption(); }), "N99999");
    EXPECT_EQ(locked([&] { return tab->getDscp()->getText(); }), "[53007:D99999]");
    EXPECT_EQ(locked([&] { return dynamic_cast<CTextView*>(ui.find(TaskContentFrame::kProgressId))->getText(); }),
              "[53012]");
    EXPECT_TRUE(visible(TaskContentFrame::kNameId));
    EXPECT_FALSE(visible(TaskContentFrame::kGuideId));
    // Its details go to the text window.
    ASSERT_TRUE(tap(TaskContentFrame::kDetailsId));
    frames(2);
    ASSERT_TRUE(visible(NavigateAction::VIEW_ID_TASK_SUB));
    EXPECT_EQ(locked([&] { return dynamic_cast<CTextView*>(ui.find(CTaskSubFrame::kTextId))->getText(); }),
              "[53310:D99999]");
}

} // namespace
} // namespace tillora::test
