#pragma once
#include <string>
#include <vector>

namespace GEngine {

// One row of the payment chooser: its text and the operation a tap runs.
struct tag_pay_row {
    std::string tip;
    std::string sel;
};

// What the top-up form makes of its amount field.
struct tag_pay_count {
    bool ok = false;
    std::string refusal;     // the alert's text when refused
    long long platBeans = 0; // n, the 91 platform beans
    long long count = 0;     // n × 10 game beans, the order's count at kUnitPrice each
    std::string confirm;     // the confirmation's text when ok
};

// The payment choice and top-up screens' rules, without the screens.
class PayRules {
public:
    static constexpr int kBeansPerPlatBean = 10;
    static constexpr double kUnitPrice = 0.1;
    static constexpr size_t kMaxDigits = 8;
    static constexpr const char* kTooLong = "输入位数请勿超过8位";
    static constexpr const char* kEmptyOrZero = "输入数量不能为空或者为0";

    // The chooser's rows for a platform type (10001: the phone payment page and
    // the official site; any other: none).
    static std::vector<tag_pay_row> payRows(int platType);
    // The form's "提交": longer than 8 characters is refused before the value is
    // read; then the integer at the start of the text (0 when none). An empty
    // text, 0 and a negative value are refused with the empty-or-0 message.
    static tag_pay_count payCount(const std::string& fieldText);
    // The official top-up site's alert text around its address.
    static std::string officialPayText(const std::string& address);
};

} // namespace GEngine
