// The whole client on headless Mesa against the local game server playing the
// demo scenario: in the ranch the atlas opens as its openers open it (the
// client made it from its registration), its task button brings the atlas task
// of the scenario, and both are drawn with their texts.
#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/GraphTaskDialog.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"

using namespace GEngine;
using namespace tillora::test;

TEST_F(ClientRun, TheAtlasOpensInTheRanchAndItsTaskButtonBringsTheTasks) {
    ASSERT_TRUE(enterRanch());

    CGeniusGraphDialog* atlas = nullptr;
    locked([&] {
        atlas = NavigateAction::createGeniusGraph();
        ASSERT_NE(atlas, nullptr) << "registered by the client";
        atlas->showDialog(WHOSE_OWN_RANCH);
    });
    ASSERT_NE(atlas, nullptr);
    frames(3);
    locked([&] { EXPECT_TRUE(atlas->isAbsoluteVisible() && atlas->isModal()); });
    saveFrame("atlas");

    ASSERT_TRUE(tapView(atlas->getTaskButton()));
    GraphTaskDialog* tasks = nullptr;
    ASSERT_TRUE(framesUntil([&] {
        tasks = dynamic_cast<GraphTaskDialog*>(find(NavigateAction::VIEW_ID_GRAPH_TASK));
        return tasks && tasks->isAbsoluteVisible() && !CUIManager::getInstance()->getWaitingView()->isVisible();
    })) << server->requestsFor(3609).size() << " asked";
    locked([&] {
        EXPECT_FALSE(atlas->isVisible());
        EXPECT_EQ(tasks->getShownTask(), 7u) << "the demo scenario's task";
        EXPECT_EQ(tasks->getPageCount(), 1);
    });
    EXPECT_EQ(server->requestsFor(3609).size(), 1u);
    frames(3);
    saveFrame("tasks");
    leave();
}
