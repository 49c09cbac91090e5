// The leave-message and find-friend screens' rules.
#include "IPhoneView/LeaveMessageRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace GEngine;

namespace {

// Repeats whole strings, not bytes. A Chinese character takes three bytes in UTF-8, so thirty of
// them make 90 bytes and show that the limits count characters.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

} // namespace

TEST(LeaveMessageRules, TypesTitlesAndAnswers) {
    struct Case {
        int code;
        e_leave_type type;
        const char* title;
        const char* success;
    };
    const Case cases[] = {
        {3, LEAVE_TYPE_MESSAGE, "留言(限制30个字)", "留言成功"},
        {4, LEAVE_TYPE_SHOUT, "喊喇叭(限制30个字)", "喊喇叭成功"},
        {5, LEAVE_TYPE_FEEDBACK, "反馈(限制30个字)", "反馈成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The title and the answer are looked up by the type derived here, so the three codes are
        // followed from end to end.
        const e_leave_type t = LeaveMessageRules::typeForExitCode(c.code);
        EXPECT_EQ(t, c.type);
        EXPECT_EQ(LeaveMessageRules::title(t), c.title);
        EXPECT_EQ(LeaveMessageRules::successText(t), c.success);
    }
}

TEST(LeaveMessageRules, TypingAndSubmitting) {
    const std::string thirty = repeat("字", 30);
    const std::string twentyNine = repeat("字", 29);
    EXPECT_FALSE(LeaveMessageRules::typingAllowed(thirty, "a"));
    // An empty replacement is a deletion, which has to work even in a full field.
    EXPECT_TRUE(LeaveMessageRules::typingAllowed(thirty, ""));
    EXPECT_TRUE(LeaveMessageRules::typingAllowed(twentyNine, "a"));
    // A paste may pass the typing rule and is refused on submit.
    EXPECT_TRUE(LeaveMessageRules::typingAllowed("短", repeat("长", 40)));
    // Line breaks are refused at any length, also inside a longer insertion.
    EXPECT_FALSE(LeaveMessageRules::typingAllowed("短", "a\nb"));
    EXPECT_FALSE(LeaveMessageRules::typingAllowed("", "\r"));

    struct Case {
        std::string text;
        const char* message;
    };
    // An empty answer means accepted. Thirty characters still pass and 31 do not, while thirty
    // quotes are refused for the quote, not the length.
    const Case cases[] = {
        {"", "留言不能为空！"},
        {thirty, ""},
        {thirty + "a", "提交的内容长度请不要超过30个字符！"},
        {"有\"引号", "提交的内容长度请不要包含引号"},
        {repeat("\"", 30), "提交的内容长度请不要包含引号"},
        {"你好牧场", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeaveMessageRules::checkMessage(c.text), c.message);
    }
}

TEST(LeaveMessageRules, CannedMessagesWithinOneSecondAreTheSame) {
    const auto& messages = LeaveMessageRules::cannedMessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "你又在偷又在偷，靠，我也偷！");
    // An empty list gives index 0, which is no valid index into it, so a caller has to check for
    // that.
    EXPECT_EQ(LeaveMessageRules::cannedIndex(0, 1700000000), 0u);
    std::set<size_t> seen;
    // Forty seconds in a row: each index has to be in range and repeatable, and at least two
    // different ones must come up.
    for (int64_t t = 1700000000; t < 1700000040; ++t) {
        const size_t i = LeaveMessageRules::cannedIndex(messages.size(), t);
        ASSERT_LT(i, messages.size());
        EXPECT_EQ(LeaveMessageRules::cannedIndex(messages.size(), t), i) << "the same second";
        seen.insert(i);
    }
    EXPECT_GT(seen.size(), 1u) << "other seconds pick other messages";
}

// As with messages, an empty answer means that the search may go ahead.
TEST(LeaveMessageRules, FindNeedsText) {
    EXPECT_EQ(LeaveMessageRules::checkFind(""), "查找内容不能为空！");
    EXPECT_EQ(LeaveMessageRules::checkFind("老王"), "");
}
