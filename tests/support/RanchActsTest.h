#pragma once
#include <memory>

#include "tests/support/RanchActsEnv.h"
#include "tests/support/ScreenTestEnv.h"

namespace GEngine {
class CDataPool;
}

namespace tillora::test {

// The base of the suites of the main screen's actions and the ranch acts: a
// screen fixture with the main screen's texts and pictures and the acts'
// texts, the demo ranch played by the server, a RanchActsEnv in its world, and
// the own ranch loaded before each case.
class RanchActsTest : public ScreenTestEnv {
protected:
    RanchActsTest();
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<RanchActsEnv> env;
    GEngine::CDataPool* pool = nullptr;
};

} // namespace tillora::test
