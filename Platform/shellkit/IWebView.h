#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GEngine {

class IWebView;

// Why a navigation starts, in the order the phone's web view numbers them.
enum e_WebNavigationType {
    WebNavigationLinkClicked = 0,
    WebNavigationFormSubmitted,
    WebNavigationBackForward,
    WebNavigationReload,
    WebNavigationFormResubmitted,
    WebNavigationOther,
};

// A page address with the header lines to send with it ("Accept-Encoding", ...).
struct tag_web_request {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What a page script gave back. Engines without script answer with supported
// false and nothing else set.
struct tag_script_answer {
    bool supported = false;
    bool ok = false;      // ran without an exception
    std::string value;    // the result as text; "" for undefined and null
    std::string error;    // the exception's message when not ok
};

// Keys that are not text; typed characters go through IWebView::typeText.
enum e_WebKey {
    WebKeyReturn,
    WebKeyBackspace,
    WebKeyDelete,
    WebKeyTab,
    WebKeyEscape,
    WebKeyLeft,
    WebKeyRight,
    WebKeyUp,
    WebKeyDown,
    WebKeyHome,
    WebKeyEnd,
    WebKeyPageUp,
    WebKeyPageDown,
};

// The screen that owns a web view hears about its navigations here. Every
// navigation, the view's own loads included, asks shouldStartLoad first; a
// refused one is dropped without any other call.
class IWebViewDelegate {
public:
    virtual ~IWebViewDelegate() = default;
    virtual bool shouldStartLoad(IWebView& view, const std::string& url, e_WebNavigationType type) {
        (void)view, (void)url, (void)type;
        return true;
    }
    virtual void didStartLoad(IWebView& view) { (void)view; }
    virtual void didFinishLoad(IWebView& view) { (void)view; }
    // The page shown before stays; error is for people, not for parsing.
    virtual void didFailLoad(IWebView& view, const std::string& error) { (void)view, (void)error; }
};

// A web page drawn off-screen: the toolkit copies its pixels into the canvas and
// forwards the player's input. Coordinates and sizes are pixels of the page's
// picture, origin at the top left. Everything runs on the thread that made the
// view (the shell's main thread): calls to the delegate and to the callbacks
// below happen inside pump() (of this view or of another on the same engine),
// never on another thread. The delegate may destroy the view from inside any of
// its calls.
class IWebView {
public:
    virtual ~IWebView() = default;

    virtual void setDelegate(IWebViewDelegate* delegate) = 0;

    // http(s) pages with the request's headers, or a "file:" address.
    virtual void loadRequest(const tag_web_request& request) = 0;
    // A local file by path or "file:" address (the bundle's pages).
    virtual void loadFile(const std::string& pathOrFileUrl) = 0;
    // The last page again, asked for as a reload.
    virtual void reload() = 0;
    // Drops the load in progress; no delegate call follows for it.
    virtual void stopLoading() = 0;
    // The page shown or being loaded; "" before the first load.
    virtual std::string url() const = 0;
    virtual bool isLoading() const = 0;

    // Runs script in the page; done (may be empty) gets the answer inside a
    // later pump(), or at once when the engine has no script.
    virtual void evaluateScript(const std::string& script, std::function<void(const tag_script_answer&)> done) = 0;

    // Wide pages are shrunk to the view's width (the help and pay pages).
    virtual void setScalesPageToFit(bool fit) = 0;
    // The picture's size in pixels and how many pixels make one CSS pixel.
    virtual void setSize(int width, int height, float deviceScale = 1.0f) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // True when the page drew something the last copyPixels did not get.
    virtual bool needsRedraw() const = 0;
    // Called (inside pump) whenever needsRedraw becomes true.
    virtual void setRedrawCallback(std::function<void()> redraw) = 0;
    // Copies the newest picture as RGBA rows, top row first, into rgba (stride
    // bytes a row, w × h pixels, cut or padded with white to the view's size).
    // False, rgba untouched, when the page has drawn nothing yet.
    virtual bool copyPixels(uint8_t* rgba, int stride, int w, int h) = 0;

    // Input; button 1 is the primary one.
    virtual void pointerDown(int x, int y, int button = 1) = 0;
    virtual void pointerMove(int x, int y) = 0;
    virtual void pointerUp(int x, int y, int button = 1) = 0;
    // Scrolls by (dx, dy) pixels; positive dy moves the page's content up.
    virtual void wheel(int x, int y, int dx, int dy) = 0;
    virtual void key(e_WebKey key, bool pressed) = 0;
    // Committed text (UTF-8), put in at the page's focus as an input method would.
    virtual void typeText(const std::string& utf8) = 0;

    // Runs the engine's pending work and delivers what happened; never waits.
    virtual void pump() = 0;
};

} // namespace GEngine
