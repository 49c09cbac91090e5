#pragma once
#include <memory>
#include <string>

#include "IPhoneView/WebLinkBridge.h"
#include "IPhoneView/WebPageScreen.h"

namespace GEngine {

// The forum ("论坛", exit code 15): the forum address with the session suffix,
// "请稍候" until the first load ends, and the forum's link bridge: the session
// command answers the page's script, the return command shows "操作异常，请返回"
// whose "返回" closes the screen.
class BBSWebView : public WebPageScreen {
public:
    static constexpr const char* kTitle = "论坛";

    BBSWebView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address,
               WebLinkBridge::Config bridge);

    bool shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) override;
    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override;
    const char* className() const override { return "BBSWebView"; }

private:
    WebLinkBridge m_bridge;
    std::weak_ptr<SKAlertView> m_alert;
};

} // namespace GEngine
