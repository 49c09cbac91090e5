/*
 * Plays a web view from memory: calls from the owner are written to a log, and loads and scripts
 * wait in queues until pump() runs them. A queued load goes through shouldStartLoad and then
 * start(), after which finishLoad() or failLoad() ends it. The delegate may destroy the view in
 * any call, so each one goes through tell(), and after a false result no member may be touched.
 * State is therefore updated before the delegate hears of it.
 */
#include "Platform/shellkit/FakeWebView.h"

#include <algorithm>
#include <cstring>

namespace GEngine {

namespace {

std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

} // namespace

FakeWebView::FakeWebView(int width, int height) : m_width(width), m_height(height) {
    // The default answer makes every script succeed with an empty value.
    m_answers = [](const std::string&) {
        tag_script_answer answer;
        answer.supported = true;
        answer.ok = true;
        return answer;
    };
}

// Expires the weak pointers held by tell() and pump() while the other members still exist.
FakeWebView::~FakeWebView() { m_life.reset(); }

std::vector<std::string> FakeWebView::takeCalls() {
    // Swapping leaves the log empty, so the next take returns only newer calls.
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
}

template <class F>
bool FakeWebView::tell(F&& call) {
    // Without a delegate nobody could have destroyed the view, so it counts as alive.
    if (!m_delegate) return true;
    // Held on the stack and weak: it outlives the view without keeping m_life's object alive.
    std::weak_ptr<int> alive = m_life;
    call(*m_delegate);
    return !alive.expired();
}

bool FakeWebView::start(const std::string& url) {
    m_url = url;
    m_loading = true;
    m_loaded.push_back(url);
    return tell([this](IWebViewDelegate& d) { d.didStartLoad(*this); });
}

bool FakeWebView::navigate(const std::string& url, e_WebNavigationType type) {
    bool allowed = true;
    // If the view died while asking, only the local answer can still be returned.
    if (!tell([&](IWebViewDelegate& d) { allowed = d.shouldStartLoad(*this, url, type); })) return allowed;
    if (!allowed) return false;
    m_last = tag_web_request{url, {}};
    // The result can be ignored because no member is used after this.
    start(url);
    return true;
}

void FakeWebView::finishLoad() {
    if (!m_loading) return;
    // Cleared first, so a second finish or fail for the same load does nothing.
    m_loading = false;
    m_drawn = true;
    m_dirty = true;
    if (m_redraw) m_redraw();
    tell([this](IWebViewDelegate& d) { d.didFinishLoad(*this); });
}

void FakeWebView::failLoad(const std::string& error) {
    // m_drawn is left alone, so a page drawn earlier can still be copied after a failure.
    if (!m_loading) return;
    m_loading = false;
    tell([&](IWebViewDelegate& d) { d.didFailLoad(*this, error); });
}

void FakeWebView::setScriptAnswers(std::function<tag_script_answer(const std::string&)> answers) {
    m_answers = std::move(answers);
}

void FakeWebView::setPageColour(uint8_t r, uint8_t g, uint8_t b) {
    m_colour[0] = r;
    m_colour[1] = g;
    m_colour[2] = b;
    if (m_drawn) m_dirty = true;
}

void FakeWebView::loadRequest(const tag_web_request& request) {
    std::string line = "load " + request.url;
    for (const auto& h : request.headers) line += " | " + h.first + ": " + h.second;
    m_calls.push_back(line);
    // There is one slot: a second load before the next pump() replaces the first, though both stay
    // in the log. url() changes only once the load starts.
    m_queued = Queued{request, WebNavigationOther};
}

void FakeWebView::loadFile(const std::string& pathOrFileUrl) {
    const bool isUrl = pathOrFileUrl.compare(0, 5, "file:") == 0;
    loadRequest(tag_web_request{isUrl ? pathOrFileUrl : "file://" + pathOrFileUrl, {}});
}

void FakeWebView::reload() {
    m_calls.push_back("reload");
    // Before any navigation was let through there is nothing to repeat, and only the log line is
    // added.
    if (m_last) m_queued = Queued{*m_last, WebNavigationReload};
}

void FakeWebView::stopLoading() {
    m_calls.push_back("stop");
    // Also drops a load that has not started; waiting scripts are kept.
    m_queued.reset();
    m_loading = false;
}

void FakeWebView::evaluateScript(const std::string& script, std::function<void(const tag_script_answer&)> done) {
    m_calls.push_back("script " + script);
    m_scripts.emplace_back(script, std::move(done));
}

void FakeWebView::setScalesPageToFit(bool fit) {
    m_fit = fit;
    m_calls.push_back(std::string("fit ") + (fit ? "1" : "0"));
}

void FakeWebView::setSize(int width, int height, float deviceScale) {
    m_width = width;
    m_height = height;
    m_calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height) + "@" +
                      std::to_string(static_cast<int>(deviceScale)));
}

bool FakeWebView::copyPixels(uint8_t* rgba, int stride, int w, int h) {
    // The stride is in bytes and may exceed w * 4; the extra bytes of a row are not written.
    if (!m_drawn || !rgba || w <= 0 || h <= 0 || stride < w * 4) return false;
    for (int y = 0; y < h; ++y) {
        // Widened before multiplying, so a large picture does not overflow int.
        uint8_t* out = rgba + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x, out += 4) {
            const bool inside = x < m_width && y < m_height;
            out[0] = inside ? m_colour[0] : 255;
            out[1] = inside ? m_colour[1] : 255;
            out[2] = inside ? m_colour[2] : 255;
            out[3] = 255;
        }
    }
    m_dirty = false;
    return true;
}

void FakeWebView::pointerDown(int x, int y, int) { m_calls.push_back("down " + point(x, y)); }
void FakeWebView::pointerMove(int x, int y) { m_calls.push_back("move " + point(x, y)); }
void FakeWebView::pointerUp(int x, int y, int) { m_calls.push_back("up " + point(x, y)); }
void FakeWebView::wheel(int x, int y, int dx, int dy) {
    m_calls.push_back("wheel " + point(x, y) + " " + point(dx, dy));
}
void FakeWebView::key(e_WebKey key, bool pressed) {
    m_calls.push_back("key " + std::to_string(static_cast<int>(key)) + (pressed ? " 1" : " 0"));
}
void FakeWebView::typeText(const std::string& utf8) { m_calls.push_back("type " + utf8); }

void FakeWebView::pump() {
    std::weak_ptr<int> alive = m_life;
    // The delegate may queue another load from inside its calls. It is handled in this same pump,
    // but after 16 rounds the rest waits for the next one, so endless redirects cannot hang it.
    for (int guard = 0; m_queued && guard < 16; ++guard) {
        Queued next = std::move(*m_queued);
        // Emptied before the delegate is asked, so that a load it queues is not wiped out.
        m_queued.reset();
        bool allowed = true;
        if (!tell([&](IWebViewDelegate& d) { allowed = d.shouldStartLoad(*this, next.request.url, next.type); }))
            return;
        if (!allowed) continue;
        m_last = next.request;
        if (!start(next.request.url)) return;
    }
    while (!m_scripts.empty()) {
        // Taken out of the queue before done runs, since done may add scripts or destroy the view
        // along with the queue.
        auto [script, done] = std::move(m_scripts.front());
        m_scripts.pop_front();
        const tag_script_answer answer = m_answers(script);
        if (done) done(answer);
        if (alive.expired()) return;
    }
}

} // namespace GEngine
