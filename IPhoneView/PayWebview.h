#pragma once
#include <memory>
#include <string>

#include "IPhoneView/FarmView.h"
#include "Platform/shellkit/IWebView.h"

namespace GEngine {

class WebPageView;

// The web top-up page ("Qv豆充值"): the pay page's address in a web view below
// the bar (shown, pumped and given input by a WebPageView), scaled to fit,
// every navigation in it allowed. A load shows the wait view ("正在载入页面")
// until it finishes or fails. Made with std::make_shared.
class PayWebview : public FarmView, public IWebViewDelegate {
public:
    static constexpr const char* kTitle = "Qv豆充值";
    static constexpr const char* kLoadingTip = "正在载入页面";

    // url: the pay page with the login name (CDataPool::getPayUrl).
    PayWebview(const SKRect& frame, std::unique_ptr<IWebView> web, const std::string& url);
    ~PayWebview() override;

    IWebView& webView() const;
    const std::string& payUrl() const { return m_url; }

    bool shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) override;
    void didStartLoad(IWebView& view) override;
    void didFinishLoad(IWebView& view) override;
    void didFailLoad(IWebView& view, const std::string& error) override;

    const char* className() const override { return "PayWebview"; }
    // The title and the page's address.
    std::string dumpText() const override;

private:
    std::string m_url;
    std::shared_ptr<WebPageView> m_page;
};

} // namespace GEngine
