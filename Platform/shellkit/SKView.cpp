/*
 * Keeps a tree of rectangles, each placed in its superview's points, and draws, animates and
 * hit-tests it. Changes travel up: a setter marks the view's window rect, and window() climbs to
 * the root, which holds the host. In a detached tree the mark is dropped. Drawing and animation
 * steps travel down through the subviews from first to last, hit-testing from last to first.
 * animateFrame() and beginTransition() only record what is to run; stepAnimations() advances it,
 * and render() shows the state reached.
 */
#include "Platform/shellkit/SKView.h"

#include <cairo.h>

#include <algorithm>

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/ISKViewHost.h"

namespace GEngine {

namespace {

double easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

SKRect lerp(const SKRect& a, const SKRect& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
            a.height + (b.height - a.height) * t};
}

// The direction the new content comes from, as a unit step.
void sideStep(e_SKTransitionSide side, double& dx, double& dy) {
    dx = dy = 0;
    switch (side) {
    // y grows downwards, so content from the top starts one height above, at -1.
    case SK_SIDE_FROM_TOP: dy = -1; break;
    case SK_SIDE_FROM_BOTTOM: dy = 1; break;
    case SK_SIDE_FROM_LEFT: dx = -1; break;
    case SK_SIDE_FROM_RIGHT: dx = 1; break;
    case SK_SIDE_NONE: break;
    }
}

} // namespace

SKView::SKView(const SKRect& frame) : m_frame(frame) {}

SKView::~SKView() {
    if (m_transition.snapshot) cairo_surface_destroy(m_transition.snapshot);
    // Subviews may be held elsewhere and outlive this view, so their plain back pointer has to be
    // cleared here.
    for (auto& child : m_subviews) child->m_superview = nullptr;
}

void SKView::setFrame(const SKRect& frame) {
    if (frame == m_frame) return;
    // Marked twice: here the area being left, and after the change the area now covered. Without
    // the first mark the old picture would stay on screen.
    setNeedsDisplay();
    const bool resized = frame.width != m_frame.width || frame.height != m_frame.height;
    m_frame = frame;
    // Moving alone leaves the subviews as they are, since their frames are relative to this view.
    if (resized) layoutSubviews();
    setNeedsDisplay();
}

void SKView::animateFrame(const SKRect& to, double seconds, std::function<void()> done) {
    if (seconds <= 0) {
        setFrame(to);
        if (done) done();
        return;
    }
    // Starts from the current frame, so a call in the middle of an animation carries on from where
    // the view is. The start of -1 means not started: the first stepAnimations() fills in the
    // time, so a wait before that step does not shorten the motion.
    m_frameAnimation = FrameAnimation{true, m_frame, to, -1, seconds, std::move(done)};
    setNeedsDisplay();
}

SKView* SKView::viewWithTag(int tag) {
    if (m_tag == tag) return this;
    for (auto& child : m_subviews)
        if (SKView* found = child->viewWithTag(tag)) return found;
    return nullptr;
}

void SKView::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    markRect(windowRect());
}

void SKView::setAlpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    setNeedsDisplay();
}

void SKView::setBackgroundColor(const SKColor& color) {
    m_background = color;
    setNeedsDisplay();
}

void SKView::setCornerRadius(double radius) {
    m_cornerRadius = std::max(0.0, radius);
    setNeedsDisplay();
}

void SKView::setClipsToBounds(bool clips) {
    m_clips = clips;
    setNeedsDisplay();
}

void SKView::addSubview(std::shared_ptr<SKView> view) { insertSubview(std::move(view), m_subviews.size()); }

void SKView::insertSubview(std::shared_ptr<SKView> view, size_t index) {
    if (!view || view.get() == this) return;
    // Climbing from this view to the root finds a cycle before it is made; with one, window() and
    // the other upward walks would never end.
    for (SKView* up = this; up; up = up->m_superview)
        if (up == view.get()) return;  // a view cannot hold its own ancestor
    // Held here before it leaves its old superview, which may be its only owner.
    std::shared_ptr<SKView> keep = view;
    keep->removeFromSuperview();
    keep->m_superview = this;
    // The index is clamped after the removal above, because the view may come from this same list.
    // Adding the first of three again asks for index 3, finds two left and goes in at 2, the end.
    m_subviews.insert(m_subviews.begin() + std::min(index, m_subviews.size()), keep);
    keep->setNeedsDisplay();
}

void SKView::removeFromSuperview() {
    SKView* parent = m_superview;
    if (!parent) return;
    // The mark and viewLeaving() must come before the unlinking: both reach the window through
    // m_superview, and the window compares its focused and touched views against this subtree.
    setNeedsDisplay();
    if (ISKViewHost* w = window()) w->viewLeaving(this);
    // Kept alive until this call returns: the superview may have been the only owner.
    std::shared_ptr<SKView> keep = shared_from_this();
    auto& list = parent->m_subviews;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; }), list.end());
    m_superview = nullptr;
}

void SKView::bringSubviewToFront(SKView* view) {
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [view](const auto& v) { return v.get() == view; });
    if (it == m_subviews.end()) return;
    // Only the order changes, without removeFromSuperview(), so viewLeaving() is not called and
    // focus or a held touch stays. The copy keeps the view alive between erase and push_back.
    std::shared_ptr<SKView> keep = *it;
    m_subviews.erase(it);
    m_subviews.push_back(keep);
    keep->setNeedsDisplay();
}

ISKViewHost* SKView::window() const {
    const SKView* v = this;
    while (v->m_superview) v = v->m_superview;
    // m_window is read on the topmost view only, so a subtree without a windowed root gives null.
    return v->m_window;
}

double SKView::now() const {
    ISKViewHost* w = window();
    return w ? w->now() : 0;
}

void SKView::setNeedsDisplay() { markRect(windowRect()); }

void SKView::markRect(const SKRect& rect) {
    if (ISKViewHost* w = window()) w->markDirty(rect);
}

SKRect SKView::windowRect() const {
    const SKPoint origin = convertToWindow({0, 0});
    return {origin.x, origin.y, m_frame.width, m_frame.height};
}

// Adds each frame origin on the way up and takes off the content offset of each superview. A view
// at x 10, in a superview at x 20 scrolled by 5, has its origin at 10 - 5 + 20 = 25. The view's
// own offset is not applied: p is in its points, not its content's.
SKPoint SKView::convertToWindow(SKPoint p) const {
    for (const SKView* v = this; v; v = v->m_superview) {
        p.x += v->m_frame.x;
        p.y += v->m_frame.y;
        if (v->m_superview) {
            const SKPoint offset = v->m_superview->contentOffset();
            p.x -= offset.x;
            p.y -= offset.y;
        }
    }
    return p;
}

SKPoint SKView::convertFromWindow(SKPoint p) const {
    const SKPoint origin = convertToWindow({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

bool SKView::visibleInWindow() const {
    for (const SKView* v = this; v; v = v->m_superview)
        if (v->m_hidden || v->m_alpha <= 0) return false;
    return window() != nullptr;
}

// Call this before changing the content: the snapshot is taken from the canvas, which holds the
// last drawn frame. Outside a window, or with no duration, done runs at once and nothing is
// animated.
void SKView::beginTransition(e_SKTransitionType type, e_SKTransitionSide side, double seconds,
                             std::function<void()> done) {
    ISKViewHost* w = window();
    if (!w || seconds <= 0) {
        if (done) done();
        return;
    }
    // A transition over a running one starts from what shows now.
    endTransition();
    m_transition.snapshot = w->canvas().copyRegion(windowRect());
    m_transition.type = type;
    m_transition.side = side;
    m_transition.start = -1;
    m_transition.duration = seconds;
    m_transition.done = std::move(done);
    setNeedsDisplay();
}

void SKView::endTransition() {
    if (!m_transition.snapshot) return;
    cairo_surface_destroy(m_transition.snapshot);
    m_transition.snapshot = nullptr;
    // The snapshot and callback are cleared before done runs, so the completion already sees
    // inTransition() as false.
    std::function<void()> done = std::move(m_transition.done);
    m_transition.done = nullptr;
    setNeedsDisplay();
    if (done) done();
}

// Advances the frame animation first, then the transition, then tick(), then the subviews. A
// hidden view still runs its animations and their completions, but not its own tick().
bool SKView::stepAnimations(double now) {
    // Kept alive through the step: a completion may remove this view.
    std::shared_ptr<SKView> keep = shared_from_this();
    bool running = false;
    if (m_frameAnimation.active) {
        FrameAnimation& a = m_frameAnimation;
        if (a.start < 0) a.start = now;
        const double t = (now - a.start) / a.duration;
        if (t >= 1) {
            a.active = false;
            setFrame(a.to);
            // Moved out first, so a completion that calls animateFrame() can fill the same slot
            // without destroying the function that is running.
            std::function<void()> done = std::move(a.done);
            a.done = nullptr;
            if (done) done();
        } else {
            setFrame(lerp(a.from, a.to, easeInOut(t)));
            running = true;
        }
    }
    if (m_transition.snapshot) {
        if (m_transition.start < 0) m_transition.start = now;
        if (now - m_transition.start >= m_transition.duration)
            endTransition();
        else {
            running = true;
            // Time alone changes the picture here, with no setter to mark it, so each step has to
            // ask for the redraw.
            setNeedsDisplay();
        }
    }
    if (!m_hidden && tick(now)) running = true;
    // A copy: completions may change the list.
    const std::vector<std::shared_ptr<SKView>> children = m_subviews;
    // The superview check skips a child that an earlier callback in this loop has removed or moved
    // elsewhere.
    for (const auto& child : children)
        if (child->m_superview == this && child->stepAnimations(now)) running = true;
    return running;
}

void SKView::render(SKCanvas& canvas) {
    if (m_hidden || m_alpha <= 0) return;
    canvas.save();
    canvas.translate(m_frame.x, m_frame.y);
    // During a transition the old and new content slide past the bounds, so it is clipped even
    // when m_clips is false.
    if (m_clips || m_transition.snapshot) canvas.clipTo(bounds(), m_cornerRadius);
    // Drawn as one group, the subtree fades as a single picture; alpha applied view by view would
    // let lower views show through overlapping ones.
    const bool group = m_alpha < 1;
    if (group) canvas.beginGroup();
    if (m_transition.snapshot)
        renderTransition(canvas);
    else
        renderContent(canvas);
    if (group) canvas.endGroup(m_alpha);
    canvas.restore();
}

void SKView::renderContent(SKCanvas& canvas) {
    if (m_background.visible()) canvas.fillRoundedRect(bounds(), m_cornerRadius, m_background);
    drawContent(canvas);
    // The offset is applied after drawContent(), so it shifts the subviews but not the background
    // or the view's own content.
    const SKPoint offset = contentOffset();
    canvas.save();
    canvas.translate(-offset.x, -offset.y);
    for (const auto& child : m_subviews) child->render(canvas);
    canvas.restore();
}

// Mixes the snapshot with the live content at eased progress t, which is 0 until the first step
// sets the start. Coming from the right (dx 1) with width 320 and t 0.25, a push draws the old
// content at -80 and the new at 240.
void SKView::renderTransition(SKCanvas& canvas) {
    const Transition& tr = m_transition;
    const double t = tr.start < 0 ? 0 : easeInOut((now() - tr.start) / tr.duration);
    double dx = 0, dy = 0;
    sideStep(tr.side, dx, dy);
    const double w = m_frame.width, h = m_frame.height;
    cairo_t* cr = canvas.context();
    auto drawOld = [&](double x, double y, double alpha) {
        cairo_save(cr);
        cairo_set_source_surface(cr, tr.snapshot, x, y);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    };
    auto drawNew = [&](double x, double y) {
        canvas.save();
        canvas.translate(x, y);
        renderContent(canvas);
        canvas.restore();
    };
    const bool fade = tr.type == SK_TRANSITION_FADE || tr.side == SK_SIDE_NONE;
    if (fade) {
        drawNew(0, 0);
        drawOld(0, 0, 1 - t);
    } else if (tr.type == SK_TRANSITION_PUSH) {
        drawOld(-dx * w * t, -dy * h * t, 1);
        drawNew(dx * w * (1 - t), dy * h * (1 - t));
    } else if (tr.type == SK_TRANSITION_MOVE_IN) {
        drawOld(0, 0, 1);
        drawNew(dx * w * (1 - t), dy * h * (1 - t));
    } else {
        // Reveal: the new content lies still beneath while the old one slides off, away from the
        // side given.
        drawNew(0, 0);
        drawOld(-dx * w * t, -dy * h * t, 1);
    }
}

SKView* SKView::hitTest(SKPoint p) {
    if (m_hidden || m_alpha <= 0.01 || !m_interaction) return nullptr;
    // p comes in superview points; adding the content offset turns it into the points the
    // subviews' frames use.
    const SKPoint local{p.x - m_frame.x, p.y - m_frame.y};
    const bool inside = bounds().contains(local);
    if (!inside && m_clips) return nullptr;
    const SKPoint offset = contentOffset();
    const SKPoint content{local.x + offset.x, local.y + offset.y};
    // Last to first, because later subviews are drawn on top. Without clipping, a subview reaching
    // outside the bounds can still be hit, although the view itself cannot.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
        if (SKView* hit = (*it)->hitTest(content)) return hit;
    return inside ? this : nullptr;
}

} // namespace GEngine
