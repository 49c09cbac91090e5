#pragma once
#include <memory>
#include <string>

#include "IPhoneView/WebPageScreen.h"

namespace GEngine {

// The chat room ("聊天室", exit code 16), "请稍候" until its first load ends.
class ChatWebView : public WebPageScreen {
public:
    static constexpr const char* kTitle = "聊天室";

    ChatWebView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address);
    const char* className() const override { return "ChatWebView"; }
};

} // namespace GEngine
