#pragma once
#include "Platform/shellkit/IWebView.h"

#include <deque>
#include <memory>
#include <optional>

namespace GEngine {

// A web view without an engine, for the suites of the screens that own one. It
// writes down what the owner asks (calls()), and the suite plays the page's
// side: a page navigating, a load finishing or failing, a script's answer. Its
// own loads and reloads ask the delegate in the next pump(), as the engine's do.
class FakeWebView : public IWebView {
public:
    FakeWebView(int width = 480, int height = 276);
    ~FakeWebView() override;

    // One line a call, in order: "load URL" (then " | Name: value" for each
    // header), "reload", "stop", "script TEXT", "fit 1", "size 480x276@1",
    // "down X,Y", "move X,Y", "up X,Y", "wheel X,Y DX,DY", "key N 1", "type TEXT".
    const std::vector<std::string>& calls() const { return m_calls; }
    std::vector<std::string> takeCalls();
    // The addresses the delegate let through and the view then loaded, in order.
    const std::vector<std::string>& loaded() const { return m_loaded; }

    // The page goes to url by itself (a tapped link, a script): true when the
    // delegate let it through, which starts a load (didStartLoad).
    bool navigate(const std::string& url, e_WebNavigationType type = WebNavigationLinkClicked);
    // The load in progress ends; the finished page draws in the page colour.
    void finishLoad();
    void failLoad(const std::string& error);
    // What evaluateScript answers (in the next pump); by default ok with "".
    void setScriptAnswers(std::function<tag_script_answer(const std::string& script)> answers);
    void setPageColour(uint8_t r, uint8_t g, uint8_t b);

    void setDelegate(IWebViewDelegate* delegate) override { m_delegate = delegate; }
    void loadRequest(const tag_web_request& request) override;
    void loadFile(const std::string& pathOrFileUrl) override;
    void reload() override;
    void stopLoading() override;
    std::string url() const override { return m_url; }
    bool isLoading() const override { return m_loading; }
    void evaluateScript(const std::string& script, std::function<void(const tag_script_answer&)> done) override;
    void setScalesPageToFit(bool fit) override;
    void setSize(int width, int height, float deviceScale = 1.0f) override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool needsRedraw() const override { return m_dirty; }
    void setRedrawCallback(std::function<void()> redraw) override { m_redraw = std::move(redraw); }
    bool copyPixels(uint8_t* rgba, int stride, int w, int h) override;
    void pointerDown(int x, int y, int button = 1) override;
    void pointerMove(int x, int y) override;
    void pointerUp(int x, int y, int button = 1) override;
    void wheel(int x, int y, int dx, int dy) override;
    void key(e_WebKey key, bool pressed) override;
    void typeText(const std::string& utf8) override;
    void pump() override;

    bool scalesPageToFit() const { return m_fit; }

private:
    struct Queued {
        tag_web_request request;
        e_WebNavigationType type;
    };
    // Tells the delegate through call; false when that destroyed the view.
    template <class F>
    bool tell(F&& call);
    bool start(const std::string& url);

    IWebViewDelegate* m_delegate = nullptr;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    std::vector<std::string> m_calls;
    std::vector<std::string> m_loaded;
    std::optional<Queued> m_queued;
    std::deque<std::pair<std::string, std::function<void(const tag_script_answer&)>>> m_scripts;
    std::function<tag_script_answer(const std::string&)> m_answers;
    std::string m_url;
    std::optional<tag_web_request> m_last;
    bool m_loading = false;
    bool m_drawn = false;
    bool m_dirty = false;
    bool m_fit = false;
    int m_width;
    int m_height;
    uint8_t m_colour[3] = {255, 255, 255};
    std::function<void()> m_redraw;
};

} // namespace GEngine
