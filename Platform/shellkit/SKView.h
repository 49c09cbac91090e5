#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKGeometry.h"
#include "Platform/shellkit/SKKeys.h"

typedef struct _cairo_surface cairo_surface_t;

namespace GEngine {

class ISKViewHost;
class SKCanvas;

// How a view's content changes over: push, move-in and reveal from one of four
// sides, or a cross-fade (the ripple of the phone, and any type without a side).
enum e_SKTransitionType {
    SK_TRANSITION_PUSH = 0,
    SK_TRANSITION_MOVE_IN = 1,
    SK_TRANSITION_REVEAL = 2,
    SK_TRANSITION_FADE = 3,
};

enum e_SKTransitionSide {
    SK_SIDE_NONE = 0,
    SK_SIDE_FROM_TOP = 1,
    SK_SIDE_FROM_BOTTOM = 2,
    SK_SIDE_FROM_LEFT = 3,
    SK_SIDE_FROM_RIGHT = 4,
};

// A rectangle of the shell's retained view tree: frame in the superview's points
// from its top left, tag, hidden, alpha, background colour, corner radius and
// clipping. Views are shared (always made with std::make_shared): the superview
// holds its subviews, a subview knows its superview without holding it. Changes
// mark the window for a redraw.
class SKView : public std::enable_shared_from_this<SKView> {
public:
    explicit SKView(const SKRect& frame = {});
    virtual ~SKView();
    SKView(const SKView&) = delete;
    SKView& operator=(const SKView&) = delete;

    const SKRect& frame() const { return m_frame; }
    void setFrame(const SKRect& frame);
    SKRect bounds() const { return {0, 0, m_frame.width, m_frame.height}; }
    // Moves the frame there over the duration (0.25 s by default) on the window's clock.
    void animateFrame(const SKRect& to, double seconds = 0.25, std::function<void()> done = {});

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view or the first descendant (depth first, in order) with the tag.
    SKView* viewWithTag(int tag);

    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    const SKColor& backgroundColor() const { return m_background; }
    void setBackgroundColor(const SKColor& color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips);
    bool userInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool enabled) { m_interaction = enabled; }

    void addSubview(std::shared_ptr<SKView> view);
    void insertSubview(std::shared_ptr<SKView> view, size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(SKView* view);
    const std::vector<std::shared_ptr<SKView>>& subviews() const { return m_subviews; }
    SKView* superview() const { return m_superview; }
    // The window of the tree this view is in, or null.
    ISKViewHost* window() const;
    // The window's clock reading, 0 outside a window.
    double now() const;

    // Marks the view's area for a redraw.
    void setNeedsDisplay();
    // The rect in window points.
    SKRect windowRect() const;
    SKPoint convertToWindow(SKPoint local) const;
    SKPoint convertFromWindow(SKPoint window) const;
    // Whether this view and all its ancestors are shown.
    bool visibleInWindow() const;

    // Shows the content changing over: what was drawn last goes, the new content
    // comes (0.5 s, ease in and out).
    void beginTransition(e_SKTransitionType type, e_SKTransitionSide side, double seconds = 0.5,
                         std::function<void()> done = {});
    bool inTransition() const { return m_transition.snapshot != nullptr; }

    // Drawing: the whole subtree, the canvas's origin at the superview's.
    void render(SKCanvas& canvas);
    // The deepest shown, interactive view under the point (superview points).
    virtual SKView* hitTest(SKPoint point);

    // Input, in the view's own points. A touch that began is the view's until it ends.
    virtual bool touchBegan(SKPoint) { return false; }
    virtual void touchMoved(SKPoint) {}
    virtual void touchEnded(SKPoint, bool /*inside*/) {}
    virtual void touchCancelled() {}
    virtual bool wheel(double /*dx*/, double /*dy*/) { return false; }
    // Keyboard focus: text fields and text views.
    virtual bool acceptsFocus() const { return false; }
    virtual bool keyDown(e_SKKey, int /*modifiers*/) { return false; }
    virtual void textInput(const std::string&) {}
    virtual void textEditing(const std::string& /*preedit*/, int /*cursor*/) {}
    virtual void focusChanged(bool /*focused*/) {}
    // The caret in the view's points, for the input method's window.
    virtual bool caretRect(SKRect&) const { return false; }

    // Dumps: class, text and state of this view alone.
    virtual const char* className() const { return "SKView"; }
    virtual std::string dumpText() const { return std::string(); }
    virtual std::string dumpState() const { return std::string(); }
    // The offset of the content under the bounds (scrolling views).
    virtual SKPoint contentOffset() const { return {0, 0}; }
    // Lays the subviews out now (also when the size did not change).
    void layoutIfNeeded() { layoutSubviews(); }
    // Frame and transition animations and the views' own ticks; true while any runs.
    bool stepAnimations(double now);
    // A view that moves by itself (a spinner) redraws here; true while it moves.
    virtual bool tick(double /*now*/) { return false; }

protected:
    // The view's own content, the canvas's origin at the view's top left.
    virtual void drawContent(SKCanvas&) {}
    // Called after the frame changed size.
    virtual void layoutSubviews() {}

private:
    friend class SKWindow;
    void renderContent(SKCanvas& canvas);
    void renderTransition(SKCanvas& canvas);
    void markRect(const SKRect& windowRect);
    void endTransition();

    struct FrameAnimation {
        bool active = false;
        SKRect from, to;
        double start = 0, duration = 0;
        std::function<void()> done;
    };
    struct Transition {
        cairo_surface_t* snapshot = nullptr;
        e_SKTransitionType type = SK_TRANSITION_FADE;
        e_SKTransitionSide side = SK_SIDE_NONE;
        double start = -1, duration = 0;
        std::function<void()> done;
    };

    SKRect m_frame;
    int m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1;
    SKColor m_background = SKColor::clear();
    double m_cornerRadius = 0;
    bool m_clips = false;
    bool m_interaction = true;
    std::vector<std::shared_ptr<SKView>> m_subviews;
    SKView* m_superview = nullptr;
    ISKViewHost* m_window = nullptr;  // set on the root only
    FrameAnimation m_frameAnimation;
    Transition m_transition;
};

} // namespace GEngine
