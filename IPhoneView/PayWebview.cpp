#include "IPhoneView/PayWebview.h"

#include <vector>

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKImage.h"
#include "Platform/shellkit/SKNavigationBar.h"

namespace GEngine {

// Shows the web view's newest picture.
class PayWebview::Page : public SKView {
public:
    Page(const SKRect& frame, IWebView& web) : SKView(frame), m_web(web) {}
    const char* className() const override { return "PayPage"; }

protected:
    void drawContent(SKCanvas& canvas) override {
        const int w = m_web.width(), h = m_web.height();
        if (w <= 0 || h <= 0) return;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        if (!m_web.copyPixels(rgba.data(), w * 4, w, h)) return;
        if (std::shared_ptr<SKImage> picture = SKImage::fromRgba(w, h, rgba))
            canvas.drawImage(*picture, {0, 0, frame().width, frame().height});
    }

private:
    IWebView& m_web;
};

PayWebview::PayWebview(const SKRect& frame, std::unique_ptr<IWebView> web, const std::string& url)
    : FarmView(frame, kTitle), m_web(std::move(web)), m_url(url) {
    const double bar = SKNavigationBar::kHeight;
    const SKRect area{0, bar, frame.width, frame.height - bar};
    m_web->setDelegate(this);
    m_web->setScalesPageToFit(true);
    m_web->setSize(static_cast<int>(area.width), static_cast<int>(area.height));
    m_web->setRedrawCallback([this] {
        if (m_page) m_page->setNeedsDisplay();
    });
    m_page = std::make_shared<Page>(area, *m_web);
    // Below the bar, so the bar and the wait view stay on top.
    insertSubview(m_page, 0);
    m_web->loadRequest(tag_web_request{url, {}});
}

PayWebview::~PayWebview() {
    m_web->setDelegate(nullptr);
    m_web->setRedrawCallback(nullptr);
    m_web->stopLoading();
}

bool PayWebview::shouldStartLoad(IWebView&, const std::string&, e_WebNavigationType) { return true; }

void PayWebview::didStartLoad(IWebView&) { startActiveView(kLoadingTip); }

void PayWebview::didFinishLoad(IWebView&) { stopActionView(); }

void PayWebview::didFailLoad(IWebView&, const std::string&) { stopActionView(); }

std::string PayWebview::dumpText() const { return FarmView::dumpText() + " " + m_web->url(); }

bool PayWebview::tick(double) {
    // The delegate's calls come from inside the pump; the screen outlives them.
    std::shared_ptr<SKView> keep = shared_from_this();
    m_web->pump();
    return m_web->isLoading();
}

} // namespace GEngine
