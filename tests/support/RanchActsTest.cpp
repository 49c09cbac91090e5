/*
 * Chooses the world's texts and pictures in the constructor, since the base SetUp() builds from
 * them, then wraps that world in the acts environment, which TearDown() drops first.
 */
#include "tests/support/RanchActsTest.h"

#include "tests/support/MainScreenEnv.h"

namespace tillora::test {

RanchActsTest::RanchActsTest() {
    setup.texts = RanchActsEnv::worldTexts();
    setup.pictures = MainScreenEnv::pictures();
}

void RanchActsTest::SetUp() {
    ScreenTestEnv::SetUp();
    if (HasFatalFailure()) return;
    env = std::make_unique<RanchActsEnv>(world(), server(), ui);
    ASSERT_TRUE(env->ok());
    pool = env->pool();
    ASSERT_TRUE(env->loadHome());
}

void RanchActsTest::TearDown() {
    env.reset();
    ScreenTestEnv::TearDown();
}

} // namespace tillora::test
