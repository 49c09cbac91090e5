// The record of pictures and texts the game asked for and did not have: each id
// logged once, kept until cleared.
#include "FzCore/base/CMissingAssets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace GEngine;

namespace {

class MissingAssets : public ::testing::Test {
protected:
    void SetUp() override { CMissingAssets::clear(); }
    void TearDown() override { CMissingAssets::clear(); }
};

// How many lines of the log name the thing.
int linesWith(const std::string& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

TEST_F(MissingAssets, EachIdIsLoggedOnceAndKept) {
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round) {
        CMissingAssets::notePicture(8049);
        CMissingAssets::notePicture(2100007);
        CMissingAssets::noteText(53293);
    }
    CMissingAssets::noteText(8049);  // a text may share a picture's number
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesWith(log, "no picture 8049\n"), 1) << log;
    EXPECT_EQ(linesWith(log, "no picture 2100007\n"), 1) << log;
    EXPECT_EQ(linesWith(log, "no text 53293\n"), 1) << log;
    EXPECT_EQ(linesWith(log, "no text 8049\n"), 1) << log;
    EXPECT_EQ(CMissingAssets::pictures(), (std::set<int>{8049, 2100007}));
    EXPECT_EQ(CMissingAssets::texts(), (std::set<int>{8049, 53293}));
}

TEST_F(MissingAssets, ANegativePictureIdIsNoPictureAndNotNoted) {
    testing::internal::CaptureStderr();
    CMissingAssets::notePicture(-1);
    CMissingAssets::noteText(-5);  // a text id the table cannot hold is still asked for
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "assets: no text -5\n");
    EXPECT_TRUE(CMissingAssets::pictures().empty());
    EXPECT_EQ(CMissingAssets::texts(), std::set<int>{-5});
}

TEST_F(MissingAssets, ClearForgetsAndTheNextAskIsLoggedAgain) {
    testing::internal::CaptureStderr();
    CMissingAssets::notePicture(0);
    CMissingAssets::clear();
    EXPECT_TRUE(CMissingAssets::pictures().empty());
    EXPECT_TRUE(CMissingAssets::texts().empty());
    CMissingAssets::notePicture(0);
    EXPECT_EQ(linesWith(testing::internal::GetCapturedStderr(), "no picture 0\n"), 2);
    EXPECT_EQ(CMissingAssets::pictures(), std::set<int>{0});
}

} // namespace
