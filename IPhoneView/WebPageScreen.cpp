/*
 * Hosts one web page under a titled bar and acts as that page's delegate. openPage sorts an
 * address into a web request, a local file or a failure; the page's loads then come back through
 * shouldStartLoad, didFinishLoad and didFailLoad. Both endings take down the waiting box and call
 * loadEnded.
 */
#include "IPhoneView/WebPageScreen.h"

#include "IPhoneView/WebLinkBridge.h"
#include "IPhoneView/WebPageView.h"
#include "Platform/shellkit/SKNavigationBar.h"

namespace GEngine {

WebPageScreen::WebPageScreen(const SKRect& frame, const std::string& title, std::unique_ptr<IWebView> page,
                             const tag_page_options& options)
    : FarmView(frame, title) {
    const double bar = SKNavigationBar::kHeight;
    const double height = options.fullHeight ? frame.height : frame.height - bar;
    // The page is set up here before std::move hands it to the page view; from then on it is
    // reached through m_pageView.
    page->setScalesPageToFit(options.fitPage);
    m_pageView = std::make_shared<WebPageView>(SKRect{0, bar, frame.width, height}, std::move(page));
    m_pageView->setBackgroundColor(SKColor::rgb(128, 128, 128));
    m_pageView->page().setDelegate(this);
    addSubview(m_pageView);
    // The bar and the waiting box stay above the page.
    bringSubviewToFront(&navigationBar());
    if (options.waitBox) {
        m_waiting = true;
        startActiveView(kWaitTip);
    }
}

// The page has this screen as its delegate; clearing that keeps a page that outlives the screen
// from calling a destroyed object.
WebPageScreen::~WebPageScreen() { m_pageView->page().setDelegate(nullptr); }

IWebView& WebPageScreen::page() const { return m_pageView->page(); }

void WebPageScreen::openPage(const std::string& address) {
    if (address.size() > WebLinkBridge::kMaxUrlBytes) {
        // No load starts on this path, so the failure is reported directly, which also takes down
        // the waiting box.
        didFailLoad(page(), "address too long");
        return;
    }
    const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    // No address (no promotion, a match page nobody gave) would be taken from the
    // working folder, whose files the page then lists: nothing loads.
    if (!web && address.rfind("/", 0) != 0 && address.rfind("file:///", 0) != 0) {
        didFailLoad(page(), "no page address");
        return;
    }
    if (web) {
        tag_web_request request;
        request.url = address;
        request.headers.emplace_back("Accept-Encoding", kAcceptEncoding);
        page().loadRequest(request);
    } else {
        page().loadFile(address);
    }
}

bool WebPageScreen::shouldStartLoad(IWebView&, const std::string& url, e_WebNavigationType) {
    return url.size() <= WebLinkBridge::kMaxUrlBytes;
}

void WebPageScreen::didFinishLoad(IWebView&) {
    // Once m_waiting is false, the endings of later loads leave the active view alone.
    if (m_waiting) stopActionView();
    m_waiting = false;
    m_pageView->readLinks();
    loadEnded();
}

void WebPageScreen::didFailLoad(IWebView&, const std::string&) {
    // The page view keeps what it showed.
    if (m_waiting) stopActionView();
    m_waiting = false;
    loadEnded();
}

} // namespace GEngine
