/*
 * Joins two view trees, the main one and an alert layer above it, to one canvas, clock and stream
 * of input. Views report changed areas through markDirty(), and step() advances the animations and
 * then repaints the rows affected. Input goes first through the interaction block, then to a
 * visible alert, and otherwise to the touched, focused or hit view. The focused and touched views
 * are held weakly, and viewLeaving() releases them when their subtree is removed. Alerts wait in a
 * queue whose front is the one shown.
 */
#include "Platform/shellkit/SKWindow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Platform/shellkit/ISKClock.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKInteractionBlock.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKUtf8.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

namespace {

// True for the view itself as well as for its descendants.
bool contains(const SKView* ancestor, const SKView* view) {
    for (const SKView* v = view; v; v = v->superview())
        if (v == ancestor) return true;
    return false;
}

// Smallest box around both; an empty rect adds nothing, so it cannot stretch the result towards
// its origin. (10, 10, 5, 5) with (20, 30, 10, 10) gives (10, 10, 20, 30).
SKRect unite(const SKRect& a, const SKRect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.maxX(), b.maxX()) - x, std::max(a.maxY(), b.maxY()) - y};
}

// Collects in tree order, which becomes the Tab order. A hidden, fully transparent or
// non-interactive view takes its whole subtree out.
void collectFocusable(SKView& view, std::vector<SKView*>& out) {
    if (view.hidden() || view.alpha() <= 0 || !view.userInteractionEnabled()) return;
    if (view.acceptsFocus()) out.push_back(&view);
    for (const auto& child : view.subviews()) collectFocusable(*child, out);
}

} // namespace

SKWindow::SKWindow(const ISKClock& clock, SKInteractionBlock& interaction, SKNotificationCenter& notifications,
                   std::function<double()> keyboardHeight, int scale)
    : m_clock(clock), m_interaction(interaction), m_notifications(notifications),
      m_keyboardHeight(std::move(keyboardHeight)), m_canvas(scale) {
    m_root = std::make_shared<SKView>(bounds());
    m_root->m_window = this;
    // With m_window already set, this marks the root's whole area, so the first step() paints a
    // full frame.
    m_root->setBackgroundColor(SKColor::black());
    m_alertLayer = std::make_shared<SKView>(bounds());
    m_alertLayer->m_window = this;
    m_dirtyRect = bounds();
}

SKWindow::~SKWindow() {
    // Views outliving the window (held by screens) must not reach it.
    m_root->m_window = nullptr;
    m_alertLayer->m_window = nullptr;
}

double SKWindow::now() const { return m_clock.now(); }

void SKWindow::setRootViewController(std::shared_ptr<SKViewController> controller) {
    if (m_rootController) {
        m_rootController->viewWillDisappear(false);
        // Asking for view() would load it, so a view that was never loaded is left alone.
        if (m_rootController->isViewLoaded()) m_rootController->view()->removeFromSuperview();
        m_rootController->viewDidDisappear(false);
    }
    m_rootController = std::move(controller);
    if (!m_rootController) return;
    // Loads the view if needed, so viewDidLoad() runs before viewWillAppear().
    const std::shared_ptr<SKView>& view = m_rootController->view();
    m_rootController->viewWillAppear(false);
    m_root->addSubview(view);
    m_rootController->viewDidAppear(false);
}

void SKWindow::markDirty(const SKRect& rect) {
    // Cuts the rect to the window: x -10 with width 30 becomes x 0 with width 20. A rect wholly
    // outside ends with no width or height and is dropped.
    const SKRect clipped{std::max(0.0, rect.x), std::max(0.0, rect.y),
                         std::min(rect.maxX(), bounds().maxX()) - std::max(0.0, rect.x),
                         std::min(rect.maxY(), bounds().maxY()) - std::max(0.0, rect.y)};
    if (clipped.width <= 0 || clipped.height <= 0) return;
    // One box is kept, not a list, so two small changes far apart also repaint what lies between
    // them.
    m_dirtyRect = m_dirty ? unite(m_dirtyRect, clipped) : clipped;
    m_dirty = true;
}

// Returns whether anything was drawn. Animations run first because they mark the areas that this
// same step then paints.
bool SKWindow::step() {
    const double t = now();
    m_root->stepAnimations(t);
    m_alertLayer->stepAnimations(t);
    if (!m_dirty) return false;
    // Whole rows: the presenter uploads a band of rows, and a band redrawn whole
    // needs no care for partly covered views.
    const double y0 = std::floor(m_dirtyRect.y), y1 = std::ceil(m_dirtyRect.maxY());
    const SKRect band{0, y0, bounds().width, y1 - y0};
    // Cleared before drawing, so a mark made while rendering is kept for the next step.
    m_dirty = false;
    m_canvas.save();
    m_canvas.clipTo(band);
    m_canvas.clear(SKColor::black());
    m_root->render(m_canvas);
    m_alertLayer->render(m_canvas);
    m_canvas.restore();
    m_canvas.markDirty(band);
    return true;
}

// While an alert is visible the main tree is not searched, so views beneath it get no touches.
SKView* SKWindow::hitTest(SKPoint p) {
    if (SKAlertView* alert = visibleAlert()) {
        SKView* hit = m_alertLayer->hitTest(p);
        return hit ? hit : alert;
    }
    return m_root->hitTest(p);
}

// The interaction block stops input unless the visible alert is one that stands above it.
bool SKWindow::inputBlocked() const {
    if (!m_interaction.blocked()) return false;
    const SKAlertView* alert = visibleAlert();
    return !alert || !alert->aboveTouchBlock();
}

SKView* SKWindow::touchTarget(SKPoint p) { return inputBlocked() ? nullptr : hitTest(p); }

void SKWindow::touchDown(SKPoint p) {
    m_touched.reset();
    // Offers the touch to the deepest view and then up its superviews until one accepts. That view
    // alone gets the later moves and the end, wherever the pointer goes.
    for (SKView* v = touchTarget(p); v; v = v->superview()) {
        if (!v->userInteractionEnabled()) continue;
        if (v->touchBegan(v->convertFromWindow(p))) {
            m_touched = v->shared_from_this();
            return;
        }
    }
}

void SKWindow::touchMove(SKPoint p) {
    if (auto v = m_touched.lock()) v->touchMoved(v->convertFromWindow(p));
}

void SKWindow::touchUp(SKPoint p) {
    auto v = m_touched.lock();
    // Released before the callback, so a handler that removes its own view does not get
    // touchCancelled() as well through viewLeaving().
    m_touched.reset();
    if (!v) return;
    // Blocked while held: the touch is cancelled, not ended.
    if (inputBlocked()) {
        v->touchCancelled();
        return;
    }
    const SKPoint local = v->convertFromWindow(p);
    // Lifting up to 10 points outside the bounds still counts as inside, provided the view is
    // still shown.
    v->touchEnded(local, v->bounds().inset(-10, -10).contains(local) && v->visibleInWindow());
}

void SKWindow::wheel(SKPoint at, double dx, double dy) {
    // Stricter than inputBlocked(): an alert above the block gets no wheel events either.
    if (m_interaction.blocked() || visibleAlert()) return;
    for (SKView* v = m_root->hitTest(at); v; v = v->superview())
        if (v->wheel(dx, dy)) return;
}

void SKWindow::keyDown(e_SKKey key, int modifiers) {
    // The touch block covers the keys too (Esc included).
    if (inputBlocked()) return;
    if (SKAlertView* alert = visibleAlert()) {
        alert->keyDown(key, modifiers);
        return;
    }
    // Tab is taken here, before the focused view sees it; Shift reverses the direction.
    if (key == SK_KEY_TAB) {
        focusNext((modifiers & SK_MOD_SHIFT) != 0);
        return;
    }
    // Held by shared pointers along the way, since a key handler may remove the view it runs in.
    std::shared_ptr<SKView> focused = m_focused.lock();
    if (focused && focused->keyDown(key, modifiers)) return;
    // A key the focused view declines goes up its superviews; with nothing
    // focused, up from the topmost view of the window (a screen that closes on Esc).
    std::shared_ptr<SKView> up;
    if (focused)
        up = focused->superview() ? focused->superview()->shared_from_this() : nullptr;
    else if (!m_root->subviews().empty())
        up = m_root->subviews().back();
    while (up && !up->keyDown(key, modifiers))
        up = up->superview() ? up->superview()->shared_from_this() : nullptr;
}

void SKWindow::textInput(const std::string& utf8) {
    if (m_interaction.blocked() || visibleAlert() || utf8.empty()) return;
    // Views receive well-formed UTF-8 whatever the input source sent. If the focused view no
    // longer exists, the text is dropped.
    if (auto v = m_focused.lock()) v->textInput(SKUtf8::valid(utf8) ? utf8 : SKUtf8::sanitize(utf8));
}

void SKWindow::textEditing(const std::string& preedit, int cursor) {
    if (m_interaction.blocked() || visibleAlert()) return;
    if (auto v = m_focused.lock()) v->textEditing(SKUtf8::valid(preedit) ? preedit : SKUtf8::sanitize(preedit), cursor);
}

// Returns whether the view has focus afterwards. A view that is hidden, outside a window or does
// not accept focus leaves the present focus unchanged.
bool SKWindow::focus(SKView* view) {
    if (!view || !view->acceptsFocus() || !view->visibleInWindow()) return false;
    auto previous = m_focused.lock();
    if (previous.get() == view) return true;
    const bool hadFocus = previous != nullptr;
    // Set before the callbacks, so both views already see the new focus during focusChanged().
    m_focused = view->shared_from_this();
    if (previous) previous->focusChanged(false);
    view->focusChanged(true);
    // Moving between two fields leaves the keyboard up, so the notice goes out only when nothing
    // had focus before.
    if (!hadFocus) postKeyboard(SKNotificationCenter::kKeyboardWillShow);
    return true;
}

void SKWindow::postKeyboard(const char* name) {
    SKNotification notice{name, nullptr, {}};
    // Sent as text with the fraction cut off, so 216.7 becomes "216"; without a height function it
    // is "0".
    notice.userInfo["height"] = std::to_string(static_cast<int>(m_keyboardHeight ? m_keyboardHeight() : 0));
    m_notifications.post(notice);
}

void SKWindow::resignFocus() {
    auto previous = m_focused.lock();
    // Cleared before focusChanged(), so a nested call finds no focus and the hide notice is not
    // sent twice.
    m_focused.reset();
    if (!previous) return;
    previous->focusChanged(false);
    postKeyboard(SKNotificationCenter::kKeyboardWillHide);
}

void SKWindow::focusNext(bool backwards) {
    std::vector<SKView*> order;
    collectFocusable(*m_root, order);
    if (order.empty()) return;
    SKView* current = focused();
    auto it = std::find(order.begin(), order.end(), current);
    size_t index = 0;
    if (it != order.end()) {
        const size_t at = static_cast<size_t>(it - order.begin());
        // Wraps at both ends. With three fields, back from 0 gives (0 + 3 - 1) % 3 = 2, and
        // forward from 2 gives 0. Adding the size first keeps the unsigned index from dropping
        // below zero.
        index = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    } else if (backwards) {
        index = order.size() - 1;
    }
    focus(order[index]);
}

bool SKWindow::textInputRect(SKRect& rect) const {
    auto v = m_focused.lock();
    if (!v) return false;
    SKRect caret;
    // A view without a caret offers its whole bounds, so there is still a place to anchor the
    // input method.
    if (!v->caretRect(caret)) caret = v->bounds();
    const SKPoint origin = v->convertToWindow({caret.x, caret.y});
    rect = {origin.x, origin.y, caret.width, caret.height};
    return true;
}

void SKWindow::presentAlert(std::shared_ptr<SKAlertView> alert) {
    // An alert already queued or showing is ignored, so each is in the queue at most once.
    if (!alert || std::find(m_alerts.begin(), m_alerts.end(), alert) != m_alerts.end()) return;
    m_alerts.push_back(std::move(alert));
    // Only the first one is shown at once; later ones wait for alertDismissed() to reach them.
    if (m_alerts.size() == 1) showNextAlert();
}

void SKWindow::showNextAlert() {
    if (m_alerts.empty()) return;
    const std::shared_ptr<SKAlertView>& alert = m_alerts.front();
    if (alert->m_visible) return;
    // Built when its turn comes, not when it is queued.
    alert->build(bounds());
    alert->m_visible = true;
    m_alertLayer->addSubview(alert);
}

void SKWindow::alertDismissed(SKAlertView* alert) {
    if (m_alerts.empty() || m_alerts.front().get() != alert) {
        // A queued one closed before its turn leaves the queue unseen.
        m_alerts.erase(std::remove_if(m_alerts.begin(), m_alerts.end(),
                                      [alert](const auto& a) { return a.get() == alert; }),
                       m_alerts.end());
        return;
    }
    // The queue may be the last owner, so this copy keeps the alert alive until it has left the
    // layer. It is popped and marked not visible first, so visibleAlert() no longer returns it
    // while the removal runs.
    std::shared_ptr<SKAlertView> keep = m_alerts.front();
    m_alerts.pop_front();
    keep->m_visible = false;
    keep->removeFromSuperview();
    showNextAlert();
}

SKAlertView* SKWindow::visibleAlert() const {
    return !m_alerts.empty() && m_alerts.front()->m_visible ? m_alerts.front().get() : nullptr;
}

// Called while the view is still linked to its superview. Focus or a touch held anywhere in the
// leaving subtree is given up, so later keys and moves do not go to a view off screen.
void SKWindow::viewLeaving(SKView* view) {
    if (auto f = m_focused.lock(); f && contains(view, f.get())) resignFocus();
    if (auto t = m_touched.lock(); t && contains(view, t.get())) {
        m_touched.reset();
        t->touchCancelled();
    }
}

} // namespace GEngine
