// The payment chooser's rows and the top-up form's amount, without the screens.
#include "IPhoneView/PayRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace GEngine;

// Each row gives the typed text and what comes back. The count is ten times the number at the
// front of the text: "12abc" reads as 12 and gives 120. The length is judged in characters before
// the value, so nine digits and nine Chinese characters are both too long.
TEST(PayRules, TheFormReadsTheAmountAsWritten) {
    struct Case {
        const char* text;
        bool ok;
        const char* refusal;
        long long count;
    } cases[] = {
        {"10", true, "", 100},
        {"", false, PayRules::kEmptyOrZero, 0},
        {"0", false, PayRules::kEmptyOrZero, 0},
        {"-5", false, PayRules::kEmptyOrZero, 0},
        {"abc", false, PayRules::kEmptyOrZero, 0},
        {"123456789", false, PayRules::kTooLong, 0},
        {"000000000", false, PayRules::kTooLong, 0},  // refused before the value is read
        {"99999999", true, "", 999999990},
        {"12abc", true, "", 120},
        {" 7", true, "", 70},
        {"一二三四五六七八九", false, PayRules::kTooLong, 0},  // characters, not bytes
        {"3个", true, "", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const tag_pay_count r = PayRules::payCount(c.text);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.count, c.count);
        // The two amounts must agree for an accepted text: for "10", 10 platform beans times 10 is
        // the count of 100.
        if (r.ok) { EXPECT_EQ(r.platBeans * PayRules::kBeansPerPlatBean, r.count); }
        // The eight-character limit keeps the count within an int: 99999999 gives 999999990, while
        // nine nines would give 9999999990, past INT_MAX.
        EXPECT_LE(r.count, static_cast<long long>(INT_MAX));
    }
    const tag_pay_count ten = PayRules::payCount("10");
    EXPECT_EQ(ten.confirm, "当前充值100个Qv豆(10个91豆)");
    EXPECT_EQ(ten.platBeans, 10);
    EXPECT_DOUBLE_EQ(PayRules::kUnitPrice, 0.1);
    EXPECT_EQ(PayRules::payCount("99999999").confirm, "当前充值999999990个Qv豆(99999999个91豆)");
}

// Type 10001 gets two rows in a fixed order, each with a text and the name of its operation. The
// other types tried here get an empty list, not an error.
TEST(PayRules, TheChooserHasRowsForTheOwnAccountOnly) {
    const auto own = PayRules::payRows(10001);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].tip, "手机支付(支持手机充值卡和淘宝支付)");
    EXPECT_EQ(own[0].sel, "toPayWebview");
    EXPECT_EQ(own[1].tip, "官网充值");
    EXPECT_EQ(own[1].sel, "showOfficalPay");
    for (int type : {10003, 10000, 10004}) EXPECT_TRUE(PayRules::payRows(type).empty()) << type;
    EXPECT_EQ(PayRules::officialPayText("http://pay.example/"),
              "官网充值支持银联，手机充值卡和淘宝支付，在PC上登陆付费网页(http://pay.example/)进行支付");
}
