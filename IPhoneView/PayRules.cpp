#include "IPhoneView/PayRules.h"

#include "FzCore/base/Utf8Text.h"

#include <cctype>

namespace GEngine {

std::vector<tag_pay_row> PayRules::payRows(int platType) {
    if (platType != 10001) return {};
    return {{"手机支付(支持手机充值卡和淘宝支付)", "toPayWebview"}, {"官网充值", "showOfficalPay"}};
}

tag_pay_count PayRules::payCount(const std::string& text) {
    tag_pay_count out;
    if (utf16Length(text) > kMaxDigits) {
        out.refusal = kTooLong;
        return out;
    }
    // The integer at the start: blanks, a sign, digits (at most 8 characters, so it fits).
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0');
    if (negative) n = -n;
    // A negative count would order a negative amount: refused like 0.
    if (n <= 0) {
        out.refusal = kEmptyOrZero;
        return out;
    }
    out.ok = true;
    out.platBeans = n;
    out.count = n * kBeansPerPlatBean;
    out.confirm = "当前充值" + std::to_string(out.count) + "个Qv豆(" + std::to_string(n) + "个91豆)";
    return out;
}

std::string PayRules::officialPayText(const std::string& address) {
    return "官网充值支持银联，手机充值卡和淘宝支付，在PC上登陆付费网页(" + address + ")进行支付";
}

} // namespace GEngine
