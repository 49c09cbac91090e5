#pragma once
#include <string>

namespace GEngine {

class ISmsSender;

// What the SMS screen shows after a press of "提交".
struct tag_sms_outcome {
    bool sent = false;
    std::string message; // the alert's text
};

// The invitation message screen without its views: the ready text and sending.
class SmsInvitation {
public:
    static constexpr const char* kTextEmpty = "邀请内容不能为空";
    static constexpr const char* kTextSent = "发送短信成功";
    static constexpr const char* kTextFailed = "发送短信失败";
    static constexpr const char* kTextSending = "短信发送中...";

    // The invitation (language text 55003, UTF-8) with its first "%s" filled
    // with the login name; the rest of the text stays as it stands. A text
    // whose conversions before that "%s" do not fit stays whole.
    static std::string invitationText(const std::string& text, const std::string& loginName);
    // Sends text to number; an empty text or no number sends nothing.
    static tag_sms_outcome send(ISmsSender& sender, const std::string& number, const std::string& text);
};

} // namespace GEngine
