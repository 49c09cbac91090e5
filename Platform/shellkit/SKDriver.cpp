/*
 * Drives the application from a script: finds views, feeds touches, keys and text to the window,
 * and runs frames between them on a clock it advances itself. Lookups by text or tag try the alert
 * layer before the root tree, and a tap on a view goes to its centre after a check that nothing in
 * front would take it. Input is followed by a frame, so its effects can run before the call
 * returns. Failed taps, drags, keys and PNG writes return false with the reason in m_error, which
 * a later success doesn't clear. The paths printed by dump() are the ones findPath() reads.
 */
#include "Platform/shellkit/SKDriver.h"

#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

namespace {

bool shown(const SKView& v) { return !v.hidden() && v.alpha() > 0; }

// Depth first over shown views (the layer of alerts before the tree), front-most
// children first so the view a player would see on top is found.
SKView* search(SKView& v, const std::function<bool(SKView&)>& match) {
    // A view that isn't shown rules out its whole subtree, whatever its children's own flags say.
    if (!shown(v)) return nullptr;
    const auto& children = v.subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SKView* found = search(**it, match)) return found;
    // Children are asked before their parent, so of two nested matches the inner one is returned.
    return match(v) ? &v : nullptr;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Prints hidden views too, which search() skips. The root has an empty path, shown as "/"; its
// first child gets 0, and that one's second child 0/1.
void dumpTree(const SKView& v, const std::string& path, int depth, std::ostringstream& out) {
    const SKRect f = v.frame();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << (path.empty() ? "/" : path) << " " << v.className() << " ("
        << number(f.x) << "," << number(f.y) << "," << number(f.width) << "," << number(f.height) << ")";
    if (v.tag()) out << " tag=" << v.tag();
    const std::string text = v.dumpText();
    if (!text.empty()) out << " \"" << text << "\"";
    const std::string state = v.dumpState();
    if (!state.empty()) out << " [" << state << "]";
    if (v.hidden()) out << " hidden";
    out << "\n";
    const auto& children = v.subviews();
    for (size_t i = 0; i < children.size(); ++i)
        dumpTree(*children[i], path.empty() ? std::to_string(i) : path + "/" + std::to_string(i), depth + 1, out);
}

bool inside(const SKView* view, const SKView* outer) {
    for (; view; view = view->superview())
        if (view == outer) return true;
    return false;
}

// Root first and the view last, so two chains can be compared from the top down.
std::vector<const SKView*> chain(const SKView* view) {
    std::vector<const SKView*> up;
    for (; view; view = view->superview()) up.insert(up.begin(), view);
    return up;
}

// Whether a is drawn in front of b (later in their common superview's list, or
// in the alert layer above b's tree); false when one holds the other.
bool inFront(const SKView* a, const SKView* b, const SKView* alerts) {
    const std::vector<const SKView*> ca = chain(a), cb = chain(b);
    if (ca.front() != cb.front()) return ca.front() == alerts;
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // One chain ran out, so one view is an ancestor of the other or the same view.
    if (i == ca.size() || i == cb.size()) return false;
    // The chains part at i, so the common superview is at i - 1, which exists since the first
    // entries matched. Later children are drawn on top: with a under child 0 and b under child 1,
    // child 0 is met first and a is behind.
    for (const auto& child : ca[i - 1]->subviews()) {
        if (child.get() == ca[i]) return false;
        if (child.get() == cb[i]) return true;
    }
    return false;
}

// Child indices from the root, or from the alert layer ("alert/..."); empty
// for a view in neither.
std::string pathIn(const SKView& view, SKView& root, SKView& alerts) {
    std::string path;
    const SKView* v = &view;
    // Climbing puts indices in front: a view at 1 inside child 0 builds /1, then /0/1, and the
    // result is 0/1, or alert/0/1 in the alert layer.
    for (; v && v != &root && v != &alerts; v = v->superview()) {
        const SKView* up = v->superview();
        if (!up) return {};
        const auto& siblings = up->subviews();
        size_t index = 0;
        while (index < siblings.size() && siblings[index].get() != v) ++index;
        path = "/" + std::to_string(index) + path;
    }
    if (!v) return {};
    return v == &alerts ? "alert" + path : path.empty() ? "/" : path.substr(1);
}

} // namespace

// The clock moves before the step, so time-based work sees the new time; 60 frames make one
// second.
void SKDriver::frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_clock.advance(1.0 / 60);
        m_app.step();
        if (m_afterFrame) m_afterFrame();
    }
}

// Matches the whole dump text exactly; an alert itself answers to its title and message joined by
// " | ".
SKView* SKDriver::findText(const std::string& text) const {
    auto match = [&](SKView& v) { return v.dumpText() == text; };
    if (SKView* v = search(m_app.window().alertLayer(), match)) return v;
    return search(m_app.window().root(), match);
}

SKView* SKDriver::findTag(int tag) const {
    auto match = [&](SKView& v) { return v.tag() == tag; };
    if (SKView* v = search(m_app.window().alertLayer(), match)) return v;
    return search(m_app.window().root(), match);
}

// Empty parts are skipped, so "/0/1" and "0/1" are the same view and "/" is the root. Hidden views
// are found too; a tap on one is turned down later by centreOf().
SKView* SKDriver::findPath(const std::string& path) const {
    SKView* v = &m_app.window().root();
    std::string rest = path;
    if (rest.rfind("alert", 0) == 0) {
        v = &m_app.window().alertLayer();
        rest = rest.substr(5);
    }
    std::istringstream in(rest);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty()) continue;
        char* end = nullptr;
        const long index = std::strtol(part.c_str(), &end, 10);
        // *end rejects trailing letters, as in 1x; the range check gives null for a child that
        // isn't there.
        if (*end || index < 0 || static_cast<size_t>(index) >= v->subviews().size()) return nullptr;
        v = v->subviews()[static_cast<size_t>(index)].get();
    }
    return v;
}

// The what text completes the error, as in "no shown view to tap"; centre is left untouched on
// failure.
bool SKDriver::centreOf(SKView* view, const char* what, SKPoint& centre) {
    if (!view || !view->visibleInWindow()) {
        m_error = std::string("no shown view ") + what;
        return false;
    }
    const SKRect r = view->windowRect();
    centre = {r.x + r.width / 2, r.y + r.height / 2};
    return true;
}

std::string SKDriver::describe(const SKView& view) const {
    SKWindow& window = m_app.window();
    std::string text = std::string(view.className()) + " at " + pathIn(view, window.root(), window.alertLayer());
    if (view.tag()) text += " tag=" + std::to_string(view.tag());
    const std::string shown = view.dumpText();
    if (!shown.empty()) text += " \"" + shown + "\"";
    return text;
}

SKView* SKDriver::inFrontAt(const SKView& view, SKPoint p) {
    SKWindow& window = m_app.window();
    SKView* hit = window.touchTarget(p);
    // A view behind this one (what a label lets the touch through to) is no cover.
    if (!hit || !inFront(hit, &view, &window.alertLayer())) return nullptr;
    // Whatever part of an alert is hit, the alert is what covers.
    SKView* alert = window.visibleAlert();
    return alert && inside(hit, alert) ? alert : hit;
}

std::string SKDriver::coverAt(const SKView& view, SKPoint p) {
    SKWindow& window = m_app.window();
    if (SKView* front = inFrontAt(view, p)) return describe(*front);
    // Something takes the touch but isn't in front of the view, so there is no cover to name.
    if (window.touchTarget(p)) return {};
    if (!m_app.interaction().blocked()) return "nothing (no view takes a touch there)";
    // The block's usual owner is a wait view in front; name it when one shows.
    SKView* wait = search(window.root(), [](SKView& v) { return std::string(v.className()) == "WaitView"; });
    return "the touch block" + (wait ? " of " + describe(*wait) : std::string());
}

// True means the press was sent, not that something reacted: a touch block doesn't make this fail.
bool SKDriver::tapView(SKView* view) {
    SKPoint centre;
    if (!centreOf(view, "to tap", centre)) return false;
    // A view in front would take the press; the touch block only holds it back.
    if (SKView* front = inFrontAt(*view, centre)) {
        m_error = "the centre of " + describe(*view) + " is covered by " + describe(*front);
        return false;
    }
    m_app.window().touchDown(centre);
    frames(1);
    // The frame may have moved or destroyed the view, so the release uses the stored point and not
    // the view.
    m_app.window().touchUp(centre);
    frames(1);
    return true;
}

bool SKDriver::tapAt(double x, double y) {
    const SKRect w = m_app.window().root().frame();
    // The right and bottom edges are outside, so x = 480 fails on a window 480 wide. The negated
    // form also turns down NaN.
    if (!(x >= 0 && y >= 0 && x < w.width && y < w.height)) {
        m_error = "the point " + number(x) + "," + number(y) + " is off the window";
        return false;
    }
    m_app.window().touchDown({x, y});
    frames(1);
    m_app.window().touchUp({x, y});
    frames(1);
    return true;
}

bool SKDriver::tapFound(SKView* view, const std::string& missing) {
    if (!view) {
        m_error = missing;
        return false;
    }
    return tapView(view);
}

bool SKDriver::tapText(const std::string& text) {
    return tapFound(findText(text), "no shown view with the text \"" + text + "\"");
}

bool SKDriver::tapTag(int tag) { return tapFound(findTag(tag), "no shown view with the tag " + std::to_string(tag)); }

bool SKDriver::tapPath(const std::string& path) { return tapFound(findPath(path), "no view at the path " + path); }

bool SKDriver::drag(SKView* view, double dy) {
    SKPoint from;
    if (!centreOf(view, "to drag", from)) return false;
    m_app.window().touchDown(from);
    frames(1);
    // Four equal moves with a frame after each: dy = -80 goes through -20, -40, -60 and -80, so
    // the view sees a gradual drag and not a jump.
    for (int step = 1; step <= 4; ++step) {
        m_app.window().touchMove({from.x, from.y + dy * step / 4});
        frames(1);
    }
    m_app.window().touchUp({from.x, from.y + dy});
    frames(1);
    return true;
}

bool SKDriver::wheel(SKView* view, double dy) {
    SKPoint at;
    if (!centreOf(view, "for the wheel", at)) return false;
    m_app.window().wheel(at, 0, dy);
    frames(1);
    return true;
}

void SKDriver::type(const std::string& utf8) {
    m_app.window().textInput(utf8);
    frames(1);
}

void SKDriver::preedit(const std::string& utf8) {
    m_app.window().textEditing(utf8, static_cast<int>(utf8.size()));
    frames(1);
}

// Prefixes may come in either order, so Shift-Ctrl-Left and Ctrl-Shift-Left both set the two bits.
// Names are case-sensitive, and key is left as it was for an unknown name.
bool SKDriver::parseKey(const std::string& name, e_SKKey& key, int& modifiers) {
    modifiers = 0;
    std::string rest = name;
    while (true) {
        if (rest.rfind("Ctrl-", 0) == 0) {
            modifiers |= SK_MOD_CTRL;
            rest = rest.substr(5);
        } else if (rest.rfind("Shift-", 0) == 0) {
            modifiers |= SK_MOD_SHIFT;
            rest = rest.substr(6);
        } else {
            break;
        }
    }
    static const struct {
        const char* name;
        e_SKKey key;
    } kKeys[] = {{"Return", SK_KEY_RETURN}, {"Tab", SK_KEY_TAB},   {"Backspace", SK_KEY_BACKSPACE}, {"Delete", SK_KEY_DELETE},
                 {"Escape", SK_KEY_ESCAPE}, {"Left", SK_KEY_LEFT}, {"Right", SK_KEY_RIGHT},         {"Up", SK_KEY_UP},
                 {"Down", SK_KEY_DOWN},     {"Home", SK_KEY_HOME}, {"End", SK_KEY_END},             {"A", SK_KEY_A},
                 {"C", SK_KEY_C},           {"V", SK_KEY_V},       {"X", SK_KEY_X}};
    for (const auto& k : kKeys)
        if (rest == k.name) {
            key = k.key;
            return true;
        }
    return false;
}

bool SKDriver::key(const std::string& name) {
    e_SKKey k = SK_KEY_NONE;
    int mods = 0;
    if (!parseKey(name, k, mods)) {
        m_error = "unknown key " + name;
        return false;
    }
    m_app.window().keyDown(k, mods);
    frames(1);
    return true;
}

void SKDriver::paste(const std::string& utf8) {
    // The text replaces what was on the clipboard and stays there afterwards.
    m_app.clipboard().setText(utf8);
    m_app.window().keyDown(SK_KEY_V, SK_MOD_CTRL);
    frames(1);
}

std::string SKDriver::dump() const {
    std::ostringstream out;
    dumpTree(m_app.window().root(), "", 0, out);
    // Alerts are listed as trees of their own; the layer that holds them isn't printed.
    const auto& alerts = m_app.window().alertLayer().subviews();
    for (size_t i = 0; i < alerts.size(); ++i) dumpTree(*alerts[i], "alert/" + std::to_string(i), 0, out);
    return out.str();
}

bool SKDriver::png(const std::string& path) {
    // Brings the picture up to date without advancing the clock or calling m_afterFrame, so a
    // capture doesn't count as a driven frame.
    m_app.step();
    if (!m_app.window().canvas().writePng(path)) {
        m_error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace GEngine
