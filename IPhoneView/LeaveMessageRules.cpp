/*
 * Holds the wording, limits and canned picks of the leave-message and find-friend screens as
 * functions without screen state. Typing is filtered change by change, while the submit check
 * judges the whole text again and returns the refusal to show, or an empty string when the text
 * may go.
 */
#include "IPhoneView/LeaveMessageRules.h"

#include "FzClient/data/CTextFormat.h"
#include "FzCore/base/Utf8Text.h"
#include "IPhoneView/SettingsRules.h"

#include <random>

namespace GEngine {

// Every code other than 3 and 5 becomes a shout, so the result does not tell whether the code
// belongs to this screen.
e_leave_type LeaveMessageRules::typeForExitCode(int code) {
    if (code == 3) return LEAVE_TYPE_MESSAGE;
    if (code == 5) return LEAVE_TYPE_FEEDBACK;
    return LEAVE_TYPE_SHOUT;
}

std::string LeaveMessageRules::title(e_leave_type type) {
    const char* format = type == LEAVE_TYPE_MESSAGE ? "留言(限制%d个字)"
                         : type == LEAVE_TYPE_FEEDBACK ? "反馈(限制%d个字)"
                                                       : "喊喇叭(限制%d个字)";
    return CTextFormat::format(format, static_cast<int>(kMaxLength));
}

std::string LeaveMessageRules::successText(e_leave_type type) {
    if (type == LEAVE_TYPE_MESSAGE) return "留言成功";
    if (type == LEAVE_TYPE_FEEDBACK) return "反馈成功";
    return "喊喇叭成功";
}

const std::vector<std::string>& LeaveMessageRules::cannedMessages() {
    static const std::vector<std::string> messages = {
        "你又在偷又在偷，靠，我也偷！",
        "不会吧，在这里也能看到你，同偷同偷啊。",
        "小盆友才这点等级，不要急啊，慢慢来",
        "我因盗窃幼崽被拘禁，快来救救我",
    };
    return messages;
}

// The seed is kept within 1 to 2147483646, inside the generator's nonzero range, even for a
// negative time. Second 0 gives seed 1 and a first output of 48271, so among four messages the
// index is 48271 % 4 = 3.
size_t LeaveMessageRules::cannedIndex(size_t count, int64_t nowSeconds) {
    if (count == 0) return 0;
    // Seeded with the whole second, as every pick is.
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(static_cast<uint64_t>(nowSeconds) % 2147483646u + 1));
    return static_cast<size_t>(generator() % count);
}

bool LeaveMessageRules::typingAllowed(const std::string& current, const std::string& replacement) {
    // Deletions are let through before the length test; otherwise a full field could not be
    // shortened.
    if (replacement.empty()) return true;
    if (utf16Length(current) > kMaxLength - 1) return false;
    return replacement.find('\n') == std::string::npos && replacement.find('\r') == std::string::npos;
}

std::string LeaveMessageRules::checkMessage(const std::string& text) {
    if (text.empty()) return "留言不能为空！";
    // A character outside the basic plane, such as most emoji, takes two units, so fifteen of them
    // already reach the limit of 30.
    if (utf16Length(text) > kMaxLength)
        return CTextFormat::format("提交的内容长度请不要超过%d个字符！", static_cast<int>(kMaxLength));
    if (text.find('"') != std::string::npos) return SettingsRules::kTextQuote;
    return std::string();
}

std::string LeaveMessageRules::checkFind(const std::string& text) {
    return text.empty() ? "查找内容不能为空！" : std::string();
}

} // namespace GEngine
