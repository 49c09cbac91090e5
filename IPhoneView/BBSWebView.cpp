/*
 * Shows the forum page and filters its links in two stages: the base class decides first, then the
 * bridge names a step. That step runs a script, shows an alert, lets the link load or drops it.
 * Only the alert's button leads on to closing the screen.
 */
#include "IPhoneView/BBSWebView.h"

namespace GEngine {

BBSWebView::BBSWebView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address,
                       WebLinkBridge::Config bridge)
    : WebPageScreen(frame, kTitle, std::move(page), {true, false, false}),
      m_bridge(WebLinkBridge::FORUM, std::move(bridge)) {
    openPage(address);
}

bool BBSWebView::shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) {
    if (!WebPageScreen::shouldStartLoad(view, url, type)) return false;
    const tag_bridge_step step = m_bridge.navigation(url, view.url());
    switch (step.step) {
    case BRIDGE_SESSION_SCRIPT:
        // The script is the answer to the link, so the link itself is not loaded.
        view.evaluateScript(step.text, {});
        return false;
    case BRIDGE_RETURN_ALERT: {
        // Shares ownership with the screen but points at its delegate base. shared_from_this needs
        // the screen to be held by a shared_ptr already.
        std::weak_ptr<SKAlertViewDelegate> self =
            std::shared_ptr<SKAlertViewDelegate>(shared_from_this(), static_cast<SKAlertViewDelegate*>(this));
        auto alert = std::make_shared<SKAlertView>(kAlertTitle, step.text, self, "返回");
        m_alert = alert;
        alert->show();
        return true;
    }
    case BRIDGE_LOAD: return true;
    default: return false;
    }
}

void BBSWebView::alertViewClickedButtonAtIndex(SKAlertView& alert, int index) {
    // An expired alert locks to null and matches nothing, so other alerts reach the base class.
    if (&alert != m_alert.lock().get()) return WebPageScreen::alertViewClickedButtonAtIndex(alert, index);
    stopActionView();
    cancelAction();
}

} // namespace GEngine
