// The registration form's rules in their order, and the reply tables of
// registration and binding.
#include "Classes/RegisterRules.h"

#include <gtest/gtest.h>

using namespace GEngine;

// Just the first broken rule is reported, in this order: empty field, name length, name
// characters, name prefix, differing passwords, short password. Many rows break two rules at once
// to fix that order: "abc" against "abcd" is both short and different, and the answer is the
// differing message.
TEST(RegisterRules, FirstBrokenRuleInOrder) {
    const std::string length = "账号长度请保持在4-20位";
    const std::string chars = "账号由英文字母或数字组成，请勿包含其他字符";
    const std::string prefix = "账号前两个字符请勿包含Qv";
    const std::string differ = "两次输入密码不一致,请确认";
    const std::string shortPw = "密码长度不能小于4位";
    struct Case {
        const char* name;
        const char* password;
        const char* again;
        std::string message;
    };
    // The name limits are tested on both sides: 3 units fail and 4 pass, 20 pass (a letter and 19
    // digits) and 21 fail. The prefix counts in any mix of case but just in the order q, v, so
    // "vqtester" is accepted.
    const Case cases[] = {
        {"", "abcd", "abcd", "账号或密码不能为空"},
        {"tester", "", "", "账号或密码不能为空"},
        {"abc", "abcd", "abcd", length},
        {"abcd", "abcd", "abcd", ""},
        {"a1234567890123456789", "abcd", "abcd", ""},
        {"a12345678901234567890", "abcd", "abcd", length},
        // The length is counted before the characters are looked at.
        {"a_b", "abcd", "abcd", length},
        {"tester_01", "abcd", "abcd", chars},
        {"tester王", "abcd", "abcd", chars},
        // Three Chinese characters are 9 bytes but 3 units: too short.
        {"王小明", "abcd", "abcd", length},
        {"王小明王", "abcd", "abcd", chars},
        {"qvtester", "abcd", "abcd", prefix},
        {"QVtester", "abcd", "abcd", prefix},
        {"Qvtester", "abcd", "abcd", prefix},
        {"qVtester", "abcd", "abcd", prefix},
        {"vqtester", "abcd", "abcd", ""},
        {"tester01", "abc", "abc", shortPw},
        {"tester01", "abcd", "abce", differ},
        {"tester01", "abc", "abcd", differ},
        // Password length in UTF-16 units: two Chinese characters are 2.
        {"tester01", "密码", "密码", shortPw},
        {"tester01", "密码密码", "密码密码", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password + " / " + c.again);
        EXPECT_EQ(RegisterRules::check(c.name, c.password, c.again), c.message);
    }
}

// The masks are compared whole, so clearing one field too many fails as well as one too few. Codes
// without an entry, such as 10031 and 90001, clear nothing and leave the player's input in place.
TEST(RegisterRules, ReplyCodesClearTheirFields) {
    struct Case {
        int code;
        unsigned fields;
    };
    const Case cases[] = {
        {10028, REGISTER_FIELD_NAME | REGISTER_FIELD_PASSWORD | REGISTER_FIELD_AGAIN},
        {10029, REGISTER_FIELD_INVITE},
        {10030, REGISTER_FIELD_NAME | REGISTER_FIELD_PASSWORD | REGISTER_FIELD_AGAIN | REGISTER_FIELD_INVITE},
        {10031, 0},
        {90001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RegisterRules::clearedFields(c.code), c.fields);
    }
}

// Status texts exist for 10002 alone; on 10003 the same 202 and 205 give an empty message. 204 is
// empty on 10002 too, so a failed binding can come without any text.
TEST(RegisterRules, BindStatusMessages) {
    struct Case {
        int platType;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {10002, 200, "服务器错误"},
        {10002, 201, "原Qv账户不存在,绑定失败"},
        {10002, 202, "原Qv账户密码错误,绑定失败"},
        {10002, 203, "原Qv账户已经被其他91账号绑定过"},
        {10002, 204, ""},
        {10002, 205, "91账号已经被绑定"},
        {10003, 202, ""},
        {10003, 205, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platType) + " " + std::to_string(c.status));
        EXPECT_EQ(RegisterRules::bindStatusMessage(c.platType, c.status), c.message);
        // The second argument decides whether the player enters, and the status just picks the
        // text of a failure. With 1 the reply carries the status message; with 3 it enters and
        // drops the message, even for a status such as 202.
        const tag_bind_reply failed = RegisterRules::bindReply(c.platType, 1, c.status);
        EXPECT_FALSE(failed.enter);
        EXPECT_EQ(failed.message, c.message);
        const tag_bind_reply bound = RegisterRules::bindReply(c.platType, 3, c.status);
        EXPECT_TRUE(bound.enter);
        EXPECT_EQ(bound.message, "");
    }
    // Registration uses the same 3 for success. It takes no status, so the failure text is fixed.
    EXPECT_TRUE(RegisterRules::createReply(3).enter);
    EXPECT_FALSE(RegisterRules::createReply(1).enter);
    EXPECT_EQ(RegisterRules::createReply(2).message, "对不起，创建Qv账户失败");
}

// All four combinations are covered, and just false with true gives the ranch; either argument
// alone is not enough.
TEST(RegisterRules, AGuestGetsTheOwnRanchOnlyAfterTheGuide) {
    EXPECT_TRUE(RegisterRules::guestGetsOwnRanch(false, true));
    EXPECT_FALSE(RegisterRules::guestGetsOwnRanch(true, true));
    EXPECT_FALSE(RegisterRules::guestGetsOwnRanch(true, false));
    EXPECT_FALSE(RegisterRules::guestGetsOwnRanch(false, false));
}
