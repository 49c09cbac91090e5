#pragma once
#include "Platform/shellkit/IWebView.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tillora::test {

// A web view's delegate that writes down what it hears, one line each:
// "should URL TYPE" (TYPE the navigation type's number), "start", "finish",
// "fail ERROR". refuse decides which navigations are refused; hook runs after
// each line is written (a suite's way to act from inside a call).
class WebViewRecorder : public GEngine::IWebViewDelegate {
public:
    std::vector<std::string> lines;
    std::function<bool(const std::string& url, GEngine::e_WebNavigationType type)> refuse;
    std::function<void(const std::string& line)> hook;

    bool shouldStartLoad(GEngine::IWebView&, const std::string& url, GEngine::e_WebNavigationType type) override {
        const bool refused = refuse && refuse(url, type);
        note("should " + url + " " + std::to_string(static_cast<int>(type)));
        return !refused;
    }
    void didStartLoad(GEngine::IWebView&) override { note("start"); }
    void didFinishLoad(GEngine::IWebView&) override { note("finish"); }
    void didFailLoad(GEngine::IWebView&, const std::string& error) override { note("fail " + error); }

    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : lines) n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    std::string joined() const {
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s;
    }

private:
    void note(const std::string& line) {
        lines.push_back(line);
        if (hook) hook(line);
    }
};

// Pumps the view until done() holds or the limit passes; done()'s last answer.
inline bool pumpUntil(GEngine::IWebView& view, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        view.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The view's picture as RGBA rows (empty when it has drawn nothing yet).
inline std::vector<uint8_t> webPicture(GEngine::IWebView& view) {
    std::vector<uint8_t> rgba(static_cast<size_t>(view.width()) * view.height() * 4);
    if (!view.copyPixels(rgba.data(), view.width() * 4, view.width(), view.height())) rgba.clear();
    return rgba;
}

// Pixels of the picture within tolerance of the colour.
inline int countColour(const std::vector<uint8_t>& rgba, uint8_t r, uint8_t g, uint8_t b, int tolerance = 40) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
             std::abs(rgba[i + 2] - b) <= tolerance;
    return n;
}

} // namespace tillora::test
