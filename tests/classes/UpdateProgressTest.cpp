// The update view's bar, label and failure texts.
#include "Classes/UpdateProgress.h"

#include "FzClient/data/TextCodec.h"
#include "FzCore/base/Utf8Text.h"

#include <gtest/gtest.h>

using namespace GEngine;

TEST(UpdateProgress, BarAndLabel) {
    struct Case {
        double received;
        double size;
        float fraction;
        const char* label;
    };
    // A size of zero or below gives 0 instead of a division, and more received than expected stays
    // at 1: 1500 of 1000 shows 100.0%, while 125 of 1000 gives 0.125 and "12.5%".
    const Case cases[] = {
        {125, 1000, 0.125f, "file:12.5%"},
        {0, 1000, 0.0f, "file:0.0%"},
        {1000, 1000, 1.0f, "file:100.0%"},
        {500, 0, 0.0f, "file:0.0%"},
        {500, -4, 0.0f, "file:0.0%"},
        {1500, 1000, 1.0f, "file:100.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + "/" + std::to_string(c.size));
        EXPECT_FLOAT_EQ(UpdateProgress::fraction(c.received, c.size), c.fraction);
        EXPECT_EQ(UpdateProgress::label("file", c.received, c.size), c.label);
    }
}

TEST(UpdateProgress, FailureTipsInUtf8CutAtAWholeCharacter) {
    std::string gbk;
    ASSERT_TRUE(utf8ToGbk(std::string("网络错误"), gbk));
    EXPECT_EQ(UpdateProgress::configFailTip(gbk), "下载配置文件失败:网络错误");
    EXPECT_EQ(UpdateProgress::fileFailTip("res/a.png", gbk), "res/a.png下载失败:网络错误");

    // A long text: the tips keep their caps and end on a whole character.
    std::string longText;
    // Three bytes a character in UTF-8 make 900 bytes, well past both caps, so both tips have to
    // be cut.
    for (int i = 0; i < 300; ++i) longText += "错";
    ASSERT_TRUE(utf8ToGbk(longText, gbk));
    const std::string config = UpdateProgress::configFailTip(gbk);
    const std::string file = UpdateProgress::fileFailTip("res/b.png", gbk);
    EXPECT_LE(config.size(), 255u);
    // A whole-character cut gives up at most two bytes below the cap. Here the prefix takes 25
    // bytes, and 76 characters of 3 bytes bring the tip to 253.
    EXPECT_GT(config.size(), 252u);
    EXPECT_LE(file.size(), 511u);
    EXPECT_GT(file.size(), 508u);
    // Cutting at the tip's own length must change nothing.
    EXPECT_EQ(utf8CutBytes(config, config.size()), config);
    EXPECT_EQ(config.substr(config.size() - 3), "错");
    EXPECT_EQ(file.substr(file.size() - 3), "错");
}
