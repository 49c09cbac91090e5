// The invitation text and sending it into the real outbox folder.
#include "IPhoneView/SmsInvitation.h"

#include "FzCore/base/FileBytes.h"
#include "Platform/services/FakeSmsSender.h"
#include "Platform/services/OutboxSmsSender.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;

// The text is handled like a format with one argument. A doubled percent sign before the
// placeholder becomes a single one, as in "100%% 好玩 %s", and whatever follows the filled
// placeholder is copied unchanged, further marks included.
TEST(SmsInvitation, OnlyTheFirstPlaceholderIsFilled) {
    struct Case {
        const char* text;
        const char* name;
        const char* result;
    };
    const Case cases[] = {
        {"来牧场找我,账号%s", "demo", "来牧场找我,账号demo"},
        {"%s邀请你, 还有%s", "demo", "demo邀请你, 还有%s"},
        {"%s %d %n", "demo", "demo %d %n"},
        {"100%% 好玩 %s", "demo", "100% 好玩 demo"},
        {"没有占位", "demo", "没有占位"},
        {"%d个朋友 %s", "demo", "%d个朋友 %s"},  // what comes before does not fit: the text stays
        {"名字 %s", "%s%n", "名字 %s%n"},         // the name is never a format
        {"", "demo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SmsInvitation::invitationText(c.text, c.name), c.result);
    }
}

// An empty text and an empty number are refused with the same message, before the outbox writes a
// file.
TEST(SmsInvitation, SendingIntoTheOutbox) {
    tillora::test::TempDir dir;
    OutboxSmsSender outbox(dir.path() + "/sms");
    const std::string text = SmsInvitation::invitationText("[55003:%s]", "tester01");

    EXPECT_EQ(SmsInvitation::send(outbox, "13812345678", "").message, "邀请内容不能为空");
    EXPECT_EQ(SmsInvitation::send(outbox, "", text).message, "邀请内容不能为空");
    EXPECT_TRUE(outbox.lastFile().empty());

    const tag_sms_outcome sent = SmsInvitation::send(outbox, "13812345678", text);
    EXPECT_TRUE(sent.sent);
    EXPECT_EQ(sent.message, "发送短信成功");
    std::string body;
    ASSERT_TRUE(readWholeFile(outbox.lastFile(), body));
    EXPECT_NE(body.find("To: 13812345678\n"), std::string::npos);
    // In the file a blank line parts the headers from the text, and a line end follows the text.
    EXPECT_NE(body.find("\n\n[55003:tester01]\n"), std::string::npos);

    // A plain file stands where the outbox expects its folder, so the write fails and the outcome
    // must say so.
    dir.write("blocked", "a file, not a folder");
    OutboxSmsSender blocked(dir.file("blocked"));
    const tag_sms_outcome failed = SmsInvitation::send(blocked, "13812345678", text);
    EXPECT_FALSE(failed.sent);
    EXPECT_EQ(failed.message, "发送短信失败");

    FakeSmsSender fake;
    fake.setFailing(true);
    EXPECT_EQ(SmsInvitation::send(fake, "1", "x").message, "发送短信失败");
    // A failed send must not be counted among the sent messages.
    EXPECT_TRUE(fake.sent().empty());
}
