/*
 * Hosts a web view below the navigation bar and ties the wait view to its load callbacks. The
 * constructor takes over the page, makes itself its delegate and starts loading at once.
 */
#include "IPhoneView/PayWebview.h"

#include "IPhoneView/WebPageView.h"
#include "Platform/shellkit/SKNavigationBar.h"

namespace GEngine {

PayWebview::PayWebview(const SKRect& frame, std::unique_ptr<IWebView> web, const std::string& url)
    : FarmView(frame, kTitle), m_url(url) {
    const double bar = SKNavigationBar::kHeight;
    const SKRect area{0, bar, frame.width, frame.height - bar};
    // Set before the request at the end, so that the start of the first load is reported too.
    web->setDelegate(this);
    web->setScalesPageToFit(true);
    m_page = std::make_shared<WebPageView>(area, std::move(web));
    // Below the bar, so the bar and the wait view stay on top.
    insertSubview(m_page, 0);
    m_page->page().loadRequest(tag_web_request{url, {}});
}

PayWebview::~PayWebview() {
    // The delegate is cleared before the load is stopped, so stopping cannot call back into a view
    // being destroyed.
    m_page->page().setDelegate(nullptr);
    m_page->page().stopLoading();
}

IWebView& PayWebview::webView() const { return m_page->page(); }

bool PayWebview::shouldStartLoad(IWebView&, const std::string&, e_WebNavigationType) { return true; }

void PayWebview::didStartLoad(IWebView&) { startActiveView(kLoadingTip); }

void PayWebview::didFinishLoad(IWebView&) { stopActionView(); }

void PayWebview::didFailLoad(IWebView&, const std::string&) { stopActionView(); }

std::string PayWebview::dumpText() const { return FarmView::dumpText() + " " + m_page->page().url(); }

} // namespace GEngine
