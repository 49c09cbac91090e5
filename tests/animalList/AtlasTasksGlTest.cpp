// The atlas tasks on headless Mesa through real taps, against the local game
// server in-process: the atlas's task button asks for them, the requirements on
// the ring, the claim and where the dialog goes after it, the atlas's modal
// state when no task or no reply comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/GraphTaskDialog.h"
#include "FzClient/animalList/GraphTaskGrid.h"
#include "FzClient/animalList/GraphTaskGridCell.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/GraphTaskData.h"
#include "FzClient/dialog/CMsgDialog.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/AtlasWorld.h"
#include "tests/support/GbkText.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/ServerTexts.h"

using namespace GEngine;

namespace tillora::test {
namespace {

namespace aw = atlasworld;

// The request the atlas's task button sends. Tests pick it out of queries() by this number and
// script the server's replies to it.
constexpr int kGraphTask = 3609;
// The request that claims a task's reward; an empty queries(kGraphTaskGift) proves that no claim
// was sent.
constexpr int kGraphTaskGift = 3610;

// The tasks: 11 with four requirements, 12 with one, 13 with six, all met by the
// collection below; 14 asks for a level slot 5 does not have.
const char kTasks[] = R"(<Graph gcheck="1200">
  <Item><ID>11</ID><P><M>0</M><C>10</C></P><P><M>1</M><C>5</C></P><P><M>2</M><C>1</C></P><P><M>3</M><C>10</C></P>
    <Title>four</Title><Dscp>four kinds</Dscp><Award>500 gold</Award></Item>
  <Item><ID>12</ID><P><M>4</M><C>10</C></P><Title>one</Title><Dscp>one kind</Dscp><Award>200 gold</Award></Item>
  <Item><ID>13</ID><P><M>0</M><C>1</C></P><P><M>1</M><C>1</C></P><P><M>2</M><C>1</C></P><P><M>3</M><C>1</C></P>
    <P><M>4</M><C>1</C></P><P><M>5</M><C>1</C></P><Title>six</Title><Dscp>six kinds</Dscp><Award>5 QvB</Award></Item>
  <Item><ID>14</ID><P><M>5</M><C>20</C></P><Title>far</Title><Dscp>a long way</Dscp><Award>1 gold</Award></Item>
</Graph>
<CreHex uid="20001">AC1AA3</CreHex>)";

// All four definitions and the collection go into every scenario, but only the ids in active get
// an entry with Status 1. A test can so hold a definition without its task being offered, as
// happens with 14 by default.
std::string scenarioWith(const std::vector<int>& active) {
    std::string items;
    for (int id : active) items += "<Item><ID>" + std::to_string(id) + "</ID><Status>1</Status></Item>";
    return aw::scenario(12, {}, std::string(kTasks) + "<GraphTask uid=\"20001\">" + items + "</GraphTask>");
}

// Starts each test with the own atlas open and no collection loaded on the client, so levels seen
// later come from the server's reply. The active tasks are fixed in the constructor, before the
// server starts in SetUp, which is why other task sets have their own small fixtures.
class AtlasTasksGl : public ScreenTestEnv {
protected:
    explicit AtlasTasksGl(const std::vector<int>& active = {11, 12, 13}) {
        setup.texts = aw::texts();
        setup.pictures = aw::pictures();
        setup.scenario = scenarioWith(active);
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        // A fatal failure in the base SetUp returns to here rather than ending the test, so it is
        // checked before the data pool is used.
        if (HasFatalFailure()) return;
        locked([&] {
            // Six kinds cover the slots 0 to 5 that the task requirements name.
            ASSERT_TRUE(aw::loadBaseData(*dataPool(), aw::kinds(6)));
            dataPool()->m_myUserInfo.uLevel = 12;
            atlas = NavigateAction::createGeniusGraph();
            atlas->showDialog(WHOSE_OWN_RANCH);
        });
        frames(2);
    }
    // The task button, and the reply handled: the server has answered and the
    // client's waiting view is down again (on a loaded machine the reply can
    // take more than a frame or two to be applied).
    GraphTaskDialog* askForTasks() {
        // Taken before the tap, so that the wait is for one more answer than there were requests,
        // whatever the test sent earlier.
        const size_t before = queries().size();
        EXPECT_TRUE(tap(CGeniusGraphDialog::kTaskButtonId));
        EXPECT_TRUE(answered(before + 1));
        EXPECT_TRUE(framesUntil([&] { return !world().waitingShown(); }));
        frames(2);
        // The client makes the dialog itself while it handles the reply, so it is looked up by its
        // view id. The result is null when there is no such view or it has another type.
        return locked([] {
            return dynamic_cast<GraphTaskDialog*>(
                uiManagerContent()->getChildViewById(NavigateAction::VIEW_ID_GRAPH_TASK));
        });
    }
    static CView* uiManagerContent() { return CUIManager::getInstance()->getContentView(); }
    // Null counts as not shown, so a test may pass what askForTasks returned without knowing
    // whether a dialog was made.
    bool shown(CView* v) { return locked([&] { return v && v->isAbsoluteVisible(); }); }
    // Cells are numbered from 1 to 6 and come back in rising order, whichever requirement each one
    // holds.
    std::vector<int> shownCells(GraphTaskDialog* dialog) {
        std::vector<int> cells;
        locked([&] {
            for (int n = 1; n <= 6; ++n)
                if (dialog->getGrid()->getCell(n)->isVisible()) cells.push_back(n);
        });
        return cells;
    }
    void nextPage(GraphTaskDialog* dialog) {
        ASSERT_TRUE(tapView(locked([&] { return dialog->getSpinner()->getPlusButton(); })));
    }
    // The claim tapped and, when it sends, its reply handled.
    void claim(bool sends = true) {
        const size_t before = queries().size();
        ASSERT_TRUE(tap(GraphTaskDialog::kClaimId));
        // A claim refused on the client sends nothing, so waiting for one more answer would fail;
        // the two frames below are then the whole wait.
        if (sends) { ASSERT_TRUE(answered(before + 1)); }
        frames(2);
    }
    std::pair<int, int> pages(GraphTaskDialog* dialog) {
        return locked([&] { return std::make_pair(dialog->getPage(), dialog->getPageCount()); });
    }

    CGeniusGraphDialog* atlas = nullptr;
};

TEST_F(AtlasTasksGl, TheTaskButtonAsksForTheTasksAndTheFirstOneShowsWithTheAtlasHidden) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    const auto asked = queries(kGraphTask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].has("G")) << "no count of held tasks is known yet";
    // The check value sent before any definitions have come. The reply carries gcheck 1200, which
    // the second request further down sends back.
    EXPECT_EQ(asked[0].value("GC"), "1000");
    EXPECT_TRUE(shown(dialog));
    EXPECT_FALSE(shown(atlas));
    EXPECT_TRUE(locked([&] { return atlas->isModal(); })) << "modal again, for when it shows next";
    // One page per active task: 11, 12 and 13 are active, while 14 is defined but not offered.
    EXPECT_EQ(pages(dialog), std::make_pair(1, 3));
    EXPECT_EQ(locked([&] { return dialog->getShownTask(); }), 11u);
    EXPECT_EQ(locked([&] { return dialog->getTitle()->getText(); }), "four");
    EXPECT_EQ(locked([&] { return dialog->getReward()->getText(); }), "[53296:500 gold]");
    EXPECT_EQ(locked([&] { return dialog->getSpinner()->getSpinText(); }), "1/3");
    // The reply brought the definitions, saved for the next start, and the collection.
    EXPECT_EQ(locked([&] { return dataPool()->m_graphTaskData.getCheck(); }), 1200u);
    // A second object reads the file back, which shows that the definitions were written to disk
    // and not just kept in the data pool.
    GraphTaskData saved;
    ASSERT_TRUE(saved.readTaskBin(getSavePath() + "/res/qvt2.dat"));
    EXPECT_EQ(saved.getGraphTaskInfoSize(), 4);
    // Slot 1 is at level 12 in the server's collection. The fixture loaded none, so the value has
    // to come from the reply.
    EXPECT_EQ(locked([&] { return dataPool()->m_myAnimalData.getMatchLevel(1); }), 12);
    // A second time the definitions held are counted.
    ASSERT_TRUE(locked([&] {
        dialog->hidenDialog();
        atlas->showDialog(WHOSE_OWN_RANCH);
        return true;
    }));
    frames(2);
    askForTasks();
    const auto again = queries(kGraphTask);
    ASSERT_EQ(again.size(), 2u);
    // G counts the definitions held, 4, not the 3 active tasks.
    EXPECT_EQ(again[1].value("G"), "4");
    EXPECT_EQ(again[1].value("GC"), "1200");
}

TEST_F(AtlasTasksGl, FourRequirementsFillTheSideCellsWithTheirProgress) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    // Four entries take the cells 6, 2, 3 and 5; shownCells sorts them, so the placement by
    // requirement is checked one by one below.
    EXPECT_EQ(shownCells(dialog), (std::vector<int>{2, 3, 5, 6}));
    locked([&] {
        GraphTaskGrid* grid = dialog->getGrid();
        // In requirement order: slot 0 in cell 6, 1 in 2, 2 in 3, 3 in 5.
        EXPECT_EQ(grid->getCell(6)->getCellText(), "10/10") << "reached exactly: met";
        // The text is the level held over the level asked. More than enough, 12 for 5, is shown
        // uncut.
        EXPECT_EQ(grid->getCell(2)->getCellText(), "12/5");
        EXPECT_EQ(grid->getCell(3)->getCellText(), "1/1");
        EXPECT_EQ(grid->getCell(5)->getCellText(), "10/10");
        EXPECT_EQ(grid->getCell(6)->getIconId(), 7400u);
        EXPECT_FLOAT_EQ(grid->getCell(6)->getIcon()->getAlpha(), 1.0f);
        // All four requirements have to be met for the claim; the button's texture follows the
        // same answer.
        EXPECT_TRUE(grid->canClaim());
        EXPECT_EQ(grid->getClaimButton()->getTextureIdOrNone(), GraphTaskGrid::kClaimTexture);
    });
    // The six of task 13 fill every cell.
    nextPage(dialog);
    nextPage(dialog);
    EXPECT_EQ(shownCells(dialog), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    saveFrame("six");
}

// The reward and the description open the message box with the shown task's
// whole text; its OK closes it again.
TEST_F(AtlasTasksGl, TheRewardAndDescriptionTapsShowTheWholeTextInTheMessageBox) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    // The box gets the bare reward text, while the label in the dialog wraps it as [53296:500
    // gold]. Running both taps in one loop also shows that the box opens again after its OK.
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{GraphTaskDialog::kRewardId, "500 gold"},
                                                                          {GraphTaskDialog::kDescriptionId, "four kinds"}}) {
        ASSERT_TRUE(tap(id));
        auto* box = dynamic_cast<CMsgDialog*>(find(NavigateAction::VIEW_ID_MSG_DIALOG));
        ASSERT_NE(box, nullptr) << id;
        EXPECT_TRUE(shown(box)) << id;
        EXPECT_EQ(box->getTitle()->getText(), "[53345]");
        EXPECT_EQ(box->getText()->getText(), text);
        ASSERT_TRUE(tap(CMsgDialog::kOkId));
        EXPECT_FALSE(box->isVisible()) << id;
    }
    EXPECT_TRUE(shown(dialog));
    // Tapping the reward text must not claim it.
    EXPECT_TRUE(queries(kGraphTaskGift).empty());
}

TEST_F(AtlasTasksGl, ClaimingOnTheLastPageEndsOnTheNewLastPage) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    nextPage(dialog);
    nextPage(dialog);
    EXPECT_EQ(pages(dialog), std::make_pair(3, 3));
    // Claims task 13 from page 3. Two tasks remain, so page 3 no longer exists and the dialog
    // steps back to page 2, which holds task 12.
    claim();
    const auto claims = queries(kGraphTaskGift);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].value("GraphTaskID"), "13");
    EXPECT_EQ(claims[0].value("UID"), std::to_string(kPlayer));
    EXPECT_EQ(pages(dialog), std::make_pair(2, 2));
    EXPECT_EQ(locked([&] { return dialog->getShownTask(); }), 12u);
    EXPECT_TRUE(shown(dialog));
    const std::vector<std::string> toasts = world().toasts();
    ASSERT_FALSE(toasts.empty());
    // The toast joins the client's own texts with the server's sentence. That sentence is turned
    // from UTF-8 into GBK first, the encoding the client's strings are compared in.
    EXPECT_EQ(toasts.back(), "[53290][53303:0.5][53320:20]" +
                                 gbk(devserver::ServerTexts::say(devserver::ServerTexts::PictureTaskDone).utf8()));
}

TEST_F(AtlasTasksGl, ClaimingOnTheFirstPageShowsTheTaskThatMovedUp) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    claim();
    EXPECT_EQ(queries(kGraphTaskGift).at(0).value("GraphTaskID"), "11");
    // The page number stays at 1 while the list shrinks from 11, 12, 13 to 12, 13, so task 12
    // takes the place of 11. It has one requirement, which goes to cell 1.
    EXPECT_EQ(pages(dialog), std::make_pair(1, 2));
    EXPECT_EQ(locked([&] { return dialog->getShownTask(); }), 12u);
    EXPECT_EQ(shownCells(dialog), (std::vector<int>{1}));
    EXPECT_EQ(locked([&] { return dialog->getSpinner()->getSpinText(); }), "1/2");
}

class OneTaskGl : public AtlasTasksGl {
protected:
    OneTaskGl() : AtlasTasksGl({12}) {}
};

TEST_F(OneTaskGl, ClaimingTheOnlyTaskHidesTheDialog) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(shown(locked([&] { return static_cast<CView*>(dialog->getSpinner()); })))
        << "one task: no spinner";
    claim();
    // With no task left there is no page to fall back to, so the dialog hides instead of showing
    // an empty one.
    EXPECT_FALSE(shown(dialog));
    EXPECT_FALSE(shown(atlas)) << "the atlas stays hidden";
}

class UnmetTaskGl : public AtlasTasksGl {
protected:
    UnmetTaskGl() : AtlasTasksGl({14}) {}
};

TEST_F(UnmetTaskGl, ClaimingBeforeEveryRequirementIsMetOnlyToasts) {
    GraphTaskDialog* dialog = askForTasks();
    ASSERT_NE(dialog, nullptr);
    locked([&] {
        GraphTaskGridCell* cell = dialog->getGrid()->getCell(1);
        // Task 14 asks for level 20 on slot 5, where the collection has 3. The cell shows the
        // shortfall and fades its icon, and the button already has its unclaimable texture before
        // the tap.
        EXPECT_EQ(cell->getCellText(), "3/20");
        EXPECT_FLOAT_EQ(cell->getIcon()->getAlpha(), GraphTaskGridCell::kUnmetAlpha);
        EXPECT_EQ(dialog->getGrid()->getClaimButton()->getTextureIdOrNone(), GraphTaskGrid::kUnclaimableTexture);
    });
    // False because the client itself refuses this claim: no request may go out, and the toast is
    // the whole response.
    claim(false);
    EXPECT_TRUE(queries(kGraphTaskGift).empty());
    EXPECT_EQ(world().toasts().back(), "[53264]");
    EXPECT_TRUE(shown(dialog));
}

class NoTaskGl : public AtlasTasksGl {
protected:
    NoTaskGl() : AtlasTasksGl({}) {}
};

TEST_F(NoTaskGl, NoActiveTaskToastsAndTheAtlasStaysModal) {
    GraphTaskDialog* dialog = askForTasks();
    // With no active task the reply opens no dialog, so the pointer may be null here; shown takes
    // that as hidden.
    EXPECT_FALSE(shown(dialog));
    EXPECT_EQ(world().toasts().back(), "[53278]");
    EXPECT_TRUE(shown(atlas));
    EXPECT_TRUE(locked([&] { return atlas->isModal(); }));
}

TEST_F(AtlasTasksGl, AFailedRequestGivesTheAtlasItsModalStateBack) {
    // Scripts an answer with a code and a text in place of the tasks. The tap has already given up
    // the atlas's modal state by then, so the failure path has to restore it.
    server()->script(kGraphTask, devserver::Envelope(kGraphTask, 90001).dscp("busy").reply());
    askForTasks();
    EXPECT_TRUE(shown(atlas));
    EXPECT_TRUE(locked([&] { return atlas->isModal(); })) << "touches must not reach the ranch under it";
    EXPECT_FALSE(world().waitingShown());
    // A reply that is no envelope, and no reply at all (every attempt dropped).
    server()->script(kGraphTask, devserver::Reply::raw("not xml"));
    askForTasks();
    EXPECT_TRUE(locked([&] { return atlas->isModal() && atlas->isVisible(); }));
    // Eight dropped replies are queued so that the client's attempts run out before the script
    // does and no normal reply can slip in.
    for (int i = 0; i < 8; ++i) server()->script(kGraphTask, devserver::Envelope(kGraphTask).reply().dropBeforeHead());
    // Tapped directly, not through askForTasks, which would wait for an answer that never arrives.
    // The end of the attempts is seen from the waiting view going down.
    ASSERT_TRUE(tap(CGeniusGraphDialog::kTaskButtonId));
    EXPECT_TRUE(framesUntil([&] { return !world().waitingShown(); }));
    EXPECT_TRUE(locked([&] { return atlas->isModal() && atlas->isVisible(); }));
    // Fewer than eight left means that at least one dropped reply was used, so the request did
    // reach the server.
    EXPECT_EQ(server()->scriptedLeft(kGraphTask) < 8u, true);
}

} // namespace
} // namespace tillora::test
