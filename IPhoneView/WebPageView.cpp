/*
 * Each tick pumps the page and turns its pixels into an image that drawContent paints, while
 * touches, the wheel and keys go to the page in whole pixels. Script answers come back through
 * callbacks holding a weak reference to m_life, so an answer that arrives after the view has gone
 * is dropped. Links and the page's address pass through WebLinkBridge::redacted before a dump
 * shows them.
 */
#include "IPhoneView/WebPageView.h"

#include <cmath>
#include <cstdlib>

#include "IPhoneView/WebLinkBridge.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKImage.h"

namespace GEngine {

namespace {

// Pixels a wheel notch scrolls the page.
constexpr int kWheelPixels = 40;

// One line a link: its text, then its address as the page wrote it.
constexpr const char* kLinksScript =
    "Array.from(document.links).map(function(a){return a.textContent.trim()+' -> '+a.getAttribute('href');})"
    ".join('\\n')";

// Rounds to the nearest pixel, halves away from zero: 10.5 gives 11 and -10.5 gives -11.
int pixel(double points) { return static_cast<int>(std::lround(points)); }

// On false, out is left unset, so the result must be tested before out is used.
bool webKey(e_SKKey key, e_WebKey& out) {
    switch (key) {
    case SK_KEY_RETURN: out = WebKeyReturn; return true;
    case SK_KEY_BACKSPACE: out = WebKeyBackspace; return true;
    case SK_KEY_DELETE: out = WebKeyDelete; return true;
    case SK_KEY_TAB: out = WebKeyTab; return true;
    case SK_KEY_ESCAPE: out = WebKeyEscape; return true;
    case SK_KEY_LEFT: out = WebKeyLeft; return true;
    case SK_KEY_RIGHT: out = WebKeyRight; return true;
    case SK_KEY_UP: out = WebKeyUp; return true;
    case SK_KEY_DOWN: out = WebKeyDown; return true;
    case SK_KEY_HOME: out = WebKeyHome; return true;
    case SK_KEY_END: out = WebKeyEnd; return true;
    default: return false;
    }
}

} // namespace

WebPageView::WebPageView(const SKRect& frame, std::unique_ptr<IWebView> page) : SKView(frame), m_page(std::move(page)) {
    setBackgroundColor(SKColor::white());
    // The parameter has been moved from by now, so the body must go through m_page.
    m_page->setSize(pixel(frame.width), pixel(frame.height));
}

WebPageView::~WebPageView() {
    // Nothing of the page may call back into a view that is going.
    m_page->setDelegate(nullptr);
    m_page->setRedrawCallback({});
}

void WebPageView::layoutSubviews() {
    const SKRect b = bounds();
    // Compared after rounding, so a layout from 320 to 320.3 points does not resize the page.
    if (pixel(b.width) != m_page->width() || pixel(b.height) != m_page->height())
        m_page->setSize(pixel(b.width), pixel(b.height));
}

void WebPageView::readLinks() {
    std::weak_ptr<int> life = m_life;
    m_page->evaluateScript(kLinksScript, [this, life](const tag_script_answer& answer) {
        // The life test comes first because m_links belongs to the view; a failed script keeps the
        // old list.
        if (life.expired() || !answer.ok) return;
        m_links.clear();
        size_t start = 0;
        while (start < answer.value.size()) {
            const size_t end = answer.value.find('\n', start);
            // For the last line end is npos, and substr cuts the oversized length at the end of
            // the text: "a\nb" gives "a", then "b".
            m_links.push_back(WebLinkBridge::redacted(answer.value.substr(start, end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    });
}

// The script answers with an empty string when no link's trimmed text equals the given one; the
// missing comma then becomes done(false). If the view has gone, done is not called at all.
void WebPageView::findLink(const std::string& text, std::function<void(bool, SKPoint)> done) {
    const std::string script =
        "(function(t){var a=[].slice.call(document.links).filter(function(l){return l.textContent.trim()===t;})[0];"
        "if(!a)return '';var r=a.getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
        "Math.round(r.top+r.height/2);})(" +
        WebLinkBridge::scriptString(text) + ")";
    std::weak_ptr<int> life = m_life;
    m_page->evaluateScript(script, [life, done](const tag_script_answer& answer) {
        if (life.expired()) return;
        const size_t comma = answer.value.find(',');
        if (!answer.ok || comma == std::string::npos) return done(false, SKPoint{0, 0});
        // atof stops at the comma, so "120,45" gives 120 from the start and 45 from just past it.
        done(true, SKPoint{std::atof(answer.value.c_str()), std::atof(answer.value.c_str() + comma + 1)});
    });
}

bool WebPageView::tick(double) {
    std::weak_ptr<int> life = m_life;
    // The page's delegate may close the screen, and this view with it.
    m_page->pump();
    // Once life has expired the members are gone, so this return must touch none of them.
    if (life.expired()) return false;
    if (m_page->needsRedraw()) {
        const int w = m_page->width(), h = m_page->height();
        if (w > 0 && h > 0) {
            // Four bytes a pixel, widened before multiplying. If the copy fails, the previous
            // picture stays on show.
            m_pixels.resize(static_cast<size_t>(w) * h * 4);
            if (m_page->copyPixels(m_pixels.data(), w * 4, w, h)) {
                m_picture = SKImage::fromRgba(w, h, m_pixels);
                ++m_pictures;
                setNeedsDisplay();
            }
        }
    }
    // True while the page still loads or has a newer picture waiting.
    return m_page->isLoading() || m_page->needsRedraw();
}

void WebPageView::drawContent(SKCanvas& canvas) {
    if (m_picture) canvas.drawImage(*m_picture, {0, 0, static_cast<double>(m_picture->width()),
                                                 static_cast<double>(m_picture->height())});
}

bool WebPageView::touchBegan(SKPoint p) {
    // Kept for touchCancelled and wheel, which are given no point of their own.
    m_last = p;
    m_page->pointerDown(pixel(p.x), pixel(p.y));
    return true;
}

void WebPageView::touchMoved(SKPoint p) {
    m_last = p;
    m_page->pointerMove(pixel(p.x), pixel(p.y));
}

void WebPageView::touchEnded(SKPoint p, bool) {
    m_last = p;
    m_page->pointerUp(pixel(p.x), pixel(p.y));
}

// The page gets an ordinary release at the last point, so its pointer does not stay down.
void WebPageView::touchCancelled() { m_page->pointerUp(pixel(m_last.x), pixel(m_last.y)); }

bool WebPageView::wheel(double dx, double dy) {
    // The shell's wheel up shows what is above; the page's positive dy scrolls down.
    m_page->wheel(pixel(m_last.x), pixel(m_last.y), pixel(-dx * kWheelPixels), pixel(-dy * kWheelPixels));
    return true;
}

bool WebPageView::keyDown(e_SKKey key, int) {
    e_WebKey web;
    if (!webKey(key, web)) return false;
    // The shell's call stands for a whole keystroke here, so press and release go together.
    m_page->key(web, true);
    m_page->key(web, false);
    return true;
}

void WebPageView::textInput(const std::string& text) { m_page->typeText(text); }

std::string WebPageView::dumpText() const { return WebLinkBridge::redacted(m_page->url()); }

std::string WebPageView::dumpState() const {
    // A drawn page with one link might read "drawn | News -> /news".
    std::string state = m_picture ? "drawn" : "blank";
    for (const std::string& link : m_links) state += " | " + link;
    return state;
}

} // namespace GEngine
