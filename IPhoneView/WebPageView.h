#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/IWebView.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKImage;

// Shows an IWebView's page inside the shell's views: the page drawn off-screen
// at one pixel a point, its newest picture copied in on the view's ticks, and
// touches, the wheel and keys handed to the page. Dumps list the page's links
// (text and address, session values hidden) once a load finished.
class WebPageView : public SKView {
public:
    WebPageView(const SKRect& frame, std::unique_ptr<IWebView> page);
    ~WebPageView() override;

    IWebView& page() const { return *m_page; }
    // Asks the page for its links again (after a load finished).
    void readLinks();
    const std::vector<std::string>& links() const { return m_links; }
    // Asks the page where the first link with that text is: done gets its
    // centre in the view's points, or false when the page has none.
    void findLink(const std::string& text, std::function<void(bool found, SKPoint centre)> done);
    // True once a picture of the page has been copied in.
    bool hasPicture() const { return m_picture != nullptr; }
    // Pictures copied in so far.
    int pictures() const { return m_pictures; }

    const char* className() const override { return "WebPageView"; }
    std::string dumpText() const override;
    std::string dumpState() const override;
    bool touchBegan(SKPoint p) override;
    void touchMoved(SKPoint p) override;
    void touchEnded(SKPoint p, bool inside) override;
    void touchCancelled() override;
    bool wheel(double dx, double dy) override;
    bool acceptsFocus() const override { return true; }
    bool keyDown(e_SKKey key, int modifiers) override;
    void textInput(const std::string& text) override;
    bool tick(double now) override;

protected:
    void drawContent(SKCanvas& canvas) override;
    void layoutSubviews() override;

private:
    std::unique_ptr<IWebView> m_page;
    std::shared_ptr<SKImage> m_picture;
    std::vector<uint8_t> m_pixels;
    std::vector<std::string> m_links;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    SKPoint m_last{0, 0};
    int m_pictures = 0;
};

} // namespace GEngine
