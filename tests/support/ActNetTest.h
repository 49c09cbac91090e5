#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "tests/support/ActRun.h"
#include "tests/support/RanchTestEnv.h"

namespace tillora::test {

// The base of the suites of ranch acts and item actions against the local game
// server: a RanchTestEnv playing the demo scenario (or the scenario given), its
// server listening before each case, and an act of either family run to its
// end on the player's own ranch or the neighbour's.
class ActNetTest : public ::testing::Test {
protected:
    explicit ActNetTest(const std::string& scenarioText = "") : env(scenarioText) {}
    void SetUp() override { ASSERT_TRUE(env.protocol().server().ok()); }

    devserver::DevServer& server() { return env.server(); }
    // The delegate's log of the act, started by start on that ranch.
    std::shared_ptr<CallLog> act(GEngine::e_whose_ranch whose,
                                 const std::function<void(GEngine::RanchActRequest&)>& start) {
        std::shared_ptr<CallLog> log;
        EXPECT_TRUE(runRanchAct(whose, farmOf(whose), start, log));
        return log;
    }
    std::shared_ptr<CallLog> goods(GEngine::e_whose_ranch whose,
                                   const std::function<void(GEngine::GoodsActionRequest&)>& start) {
        std::shared_ptr<CallLog> log;
        EXPECT_TRUE(runGoodsAct(whose, farmOf(whose), start, log));
        return log;
    }
    static unsigned farmOf(GEngine::e_whose_ranch whose) {
        return whose == GEngine::WHOSE_OWN_RANCH ? kPlayer : kNeighbour;
    }

    RanchTestEnv env;
};

} // namespace tillora::test
