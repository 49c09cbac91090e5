#pragma once
#include <string>

namespace GEngine {

// Fields of the registration form, as bits.
enum e_register_field {
    REGISTER_FIELD_NAME = 1,
    REGISTER_FIELD_PASSWORD = 2,
    REGISTER_FIELD_AGAIN = 4,  // the password repeated
    REGISTER_FIELD_INVITE = 8, // the invitation code
};

// What a binding or account-creation reply leads to.
struct tag_bind_reply {
    bool enter = false;   // "LoginToGameNotify"
    std::string message;  // else the alert's text
};

// The registration form's rules and the reply tables of registration and
// binding, without the screens.
class RegisterRules {
public:
    static constexpr size_t kPasswordMin = 4;
    static constexpr int kBound = 3;

    static constexpr const char* kTextEmpty = "账号或密码不能为空";
    static constexpr const char* kTextNameLength = "账号长度请保持在%d-%d位";
    static constexpr const char* kTextNameChars = "账号由英文字母或数字组成，请勿包含其他字符";
    static constexpr const char* kTextNamePrefix = "账号前两个字符请勿包含Qv";
    static constexpr const char* kTextPasswordsDiffer = "两次输入密码不一致,请确认";
    static constexpr const char* kTextPasswordLength = "密码长度不能小于%d位";
    static constexpr const char* kTextFailedTitle = "注册失败";
    static constexpr const char* kTextCreateFailed = "对不起，创建Qv账户失败";

    // The message of the first rule the form breaks, in the rules' order, or
    // empty when it passes. Lengths are counted in UTF-16 units.
    static std::string check(const std::string& name, const std::string& password, const std::string& again);
    // The fields a registration reply code empties (e_register_field bits).
    static unsigned clearedFields(int code);
    // The message of a failed binding: by App/Status on the store platform,
    // empty for other statuses and every other platform.
    static std::string bindStatusMessage(int platType, int status);
    static tag_bind_reply bindReply(int platType, int usr, int status);
    static tag_bind_reply createReply(int usr);
    // A guest who registers from the trial ranch gets the own ranch only when
    // the guide is not running and has reached its end.
    static bool guestGetsOwnRanch(bool guideRunning, bool guideEnded) { return !guideRunning && guideEnded; }
};

} // namespace GEngine
