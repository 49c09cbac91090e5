#pragma once
#include <memory>
#include <string>

#include "IPhoneView/WebLinkBridge.h"
#include "IPhoneView/WebPageScreen.h"

namespace GEngine {

class OSInputRequest;

// The match page ("比赛", exit code 11), as high as the screen and unscaled.
// Its link bridge: every own-host link after the first is loaded again with
// the session suffix; sign-up and support commands pass the local check
// against the player's level and gold before they go to the game server
// (acts 3712 and 3713) behind "数据提交中，请稍候"; the return command closes the
// screen. A successful command's alert comes with the page loaded again.
class BetView : public WebPageScreen {
public:
    static constexpr const char* kTitle = "比赛";
    static constexpr const char* kSendTip = "数据提交中，请稍候";

    BetView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address,
            WebLinkBridge::Config bridge);

    bool shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) override;
    void successTip(const std::string& message) override;
    const char* className() const override { return "BetView"; }
    const WebLinkBridge& bridge() const { return m_bridge; }

protected:
    void loadEnded() override { m_bridge.loadEnded(); }

private:
    // A request whose answers come to this screen on the main thread.
    OSInputRequest* request();

    WebLinkBridge m_bridge;
};

} // namespace GEngine
