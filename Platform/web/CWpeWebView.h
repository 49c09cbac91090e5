#pragma once
#include "Platform/shellkit/IWebView.h"
#include "Platform/web/IPageLoader.h"

#include <chrono>
#include <memory>

namespace GEngine {

// IWebView on WPE WebKit, drawn off-screen. Pages over http(s) come through the
// page loader (the view's worker thread fetches, the engine shows the bytes
// under the page's own address); "file:" pages, form posts and what the engine
// loads by itself (frames, images, scripts, style sheets) go through the
// engine's own network side. Every navigation of the main page asks the
// delegate first. A load that has not ended (page and everything it pulls in)
// kLoadTimeLimit after it started is stopped and fails: the engine itself
// waits on a server that accepts and never answers for as long as it stays.
class CWpeWebView : public IWebView {
public:
    // As long as the phone's web view waits for a request.
    static constexpr std::chrono::milliseconds kLoadTimeLimit{60000};

    CWpeWebView(std::shared_ptr<IPageLoader> loader, int width, int height, float deviceScale = 1.0f);
    ~CWpeWebView() override;
    CWpeWebView(const CWpeWebView&) = delete;
    CWpeWebView& operator=(const CWpeWebView&) = delete;

    // False when the engine could not start here: every load then fails.
    bool engineReady() const;
    // For loads started from now on.
    void setLoadTimeLimit(std::chrono::milliseconds limit);

    void setDelegate(IWebViewDelegate* delegate) override;
    void loadRequest(const tag_web_request& request) override;
    void loadFile(const std::string& pathOrFileUrl) override;
    void reload() override;
    void stopLoading() override;
    std::string url() const override;
    bool isLoading() const override;
    void evaluateScript(const std::string& script, std::function<void(const tag_script_answer&)> done) override;
    void setScalesPageToFit(bool fit) override;
    void setSize(int width, int height, float deviceScale = 1.0f) override;
    int width() const override;
    int height() const override;
    bool needsRedraw() const override;
    void setRedrawCallback(std::function<void()> redraw) override;
    bool copyPixels(uint8_t* rgba, int stride, int w, int h) override;
    void pointerDown(int x, int y, int button = 1) override;
    void pointerMove(int x, int y) override;
    void pointerUp(int x, int y, int button = 1) override;
    void wheel(int x, int y, int dx, int dy) override;
    void key(e_WebKey key, bool pressed) override;
    void typeText(const std::string& utf8) override;
    void pump() override;

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

} // namespace GEngine
