#pragma once
#include <memory>
#include <string>

#include "IPhoneView/FarmView.h"
#include "Platform/shellkit/IWebView.h"

namespace GEngine {

class WebPageView;

// A native screen showing one web page below the frame's bar: the page view as
// wide as the screen, the waiting box "请稍候" for the first load where the
// screen wants it. Every navigation with an address over the bridge's cap is
// refused; the screens with a link bridge decide the rest.
class WebPageScreen : public FarmView, public IWebViewDelegate {
public:
    static constexpr const char* kWaitTip = "请稍候";
    // The header the match page is asked for with (and the forum and chat pages).
    static constexpr const char* kAcceptEncoding = "gzip,deflate";

    struct tag_page_options {
        bool waitBox = false;     // "请稍候" until the first load ends
        bool fitPage = false;     // wide pages shrunk to the width
        bool fullHeight = false;  // the page as high as the screen, not the screen less the bar
    };

    WebPageScreen(const SKRect& frame, const std::string& title, std::unique_ptr<IWebView> page,
                  const tag_page_options& options);
    ~WebPageScreen() override;

    // Starts the page: an http(s) address (asked with "Accept-Encoding"), or a
    // bundle file for a "file:" address or a path.
    void openPage(const std::string& address);

    WebPageView& pageView() const { return *m_pageView; }
    IWebView& page() const;

    bool shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) override;
    void didFinishLoad(IWebView& view) override;
    void didFailLoad(IWebView& view, const std::string& error) override;

protected:
    // A load ended, either way.
    virtual void loadEnded() {}

private:
    std::shared_ptr<WebPageView> m_pageView;
    bool m_waiting = false;
};

} // namespace GEngine
