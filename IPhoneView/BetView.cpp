/*
 * Shows the match page and turns its command links into game requests. A link passes the base
 * class, then the bridge, whose step loads it, replaces it, refuses it, sends a request or closes
 * the screen. Requests report back to this screen through a delegate, and a success reloads the
 * page. The end of a load is passed on to the bridge, which keeps its own state between links.
 */
#include "IPhoneView/BetView.h"

#include "FzClient/protocol/OSInputRequest.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "Platform/shellkit/SKApplication.h"

namespace GEngine {

BetView::BetView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address,
                 WebLinkBridge::Config bridge)
    : WebPageScreen(frame, kTitle, std::move(page), {false, false, true}), m_bridge(WebLinkBridge::MATCH, std::move(bridge)) {
    openPage(address);
}

OSInputRequest* BetView::request() {
    SKApplication* app = SKApplication::shared();
    // The delegate needs the application's main queue, so without an application there is no
    // request and the callers do nothing.
    if (!app) return nullptr;
    // A weak pointer, so a pending request does not keep a closed screen alive.
    std::weak_ptr<IRequestScreen> self =
        std::shared_ptr<IRequestScreen>(shared_from_this(), static_cast<IRequestScreen*>(this));
    return (new OSInputRequest)->setDelegate(new FarmViewDelegate(self, app->mainQueue()));
}

bool BetView::shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) {
    if (!WebPageScreen::shouldStartLoad(view, url, type)) return false;
    const tag_bridge_step step = m_bridge.navigation(url, view.url());
    switch (step.step) {
    case BRIDGE_LOAD: return true;
    // The replacement address is opened and the original link cancelled, so one tap does not start
    // two loads.
    case BRIDGE_REISSUE: openPage(step.text); return false;
    case BRIDGE_REFUSE_ALERT: showErrorTip(step.text); return false;
    case BRIDGE_APPLY:
        if (OSInputRequest* r = request()) {
            // The waiting view starts before the call; when the call returns false it is taken
            // down again here.
            startActiveView(kSendTip);
            if (!r->ApplyMatch(static_cast<unsigned>(step.match))) stopActionView();
        }
        return false;
    case BRIDGE_SUPPORT:
        if (OSInputRequest* r = request()) {
            startActiveView(kSendTip);
            if (!r->SupportFriend(static_cast<unsigned>(step.match), static_cast<unsigned>(step.farm),
                                  static_cast<unsigned>(step.votes), static_cast<unsigned>(step.type)))
                stopActionView();
        }
        return false;
    case BRIDGE_CLOSE: cancelAction(); return false;
    // A step not handled above cancels the link.
    default: return false;
    }
}

void BetView::successTip(const std::string& message) {
    WebPageScreen::successTip(message);
    // The page shows the sign-up; its reload gets the session suffix again.
    page().reload();
}

} // namespace GEngine
