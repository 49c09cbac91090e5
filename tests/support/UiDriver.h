#pragma once
#include <string>

#include "FzCore/math/CPoint2d.h"

namespace GEngine {
class CView;
}

namespace tillora::test {

// Drives the UI the way the client's frame does, with a fixed frame time:
// touches go in through the event manager's import (nothing is dispatched until the
// next frame), and each frame drains the queue and then runs the UI pass. Needs the
// UI manager and event manager to exist (a device, or the two singletons).
//
// Points are UI pixels, origin bottom left, unless a name says "shell" (top left,
// flipped as the client flips them).
//
// Some behaviour runs only while a view is drawn, so it needs drawWithGl (and a
// current GL context): a button's press listener (CBtnPressListener::OnPress) is
// called from the button's onDraw, so the spinner's long-press repeat
// (SpinBtnPressListener) and any other hold-to-repeat button only step during
// drawn frames. Touch dispatch, layout and UI timers run in both modes.
class UiDriver {
public:
    // drawWithGl: frames call renderUI (needs a current GL context); otherwise the
    // same timers and layout without drawing (updateUI).
    explicit UiDriver(float frameMs = 16.0f, bool drawWithGl = false);

    void setFrameMs(float ms) { m_frameMs = ms; }
    float frameMs() const { return m_frameMs; }

    // One frame of the fixed length (or of dtMs).
    void frame();
    void frame(float dtMs);
    void frames(int n);
    // Frames of the fixed length until at least ms have passed.
    void advance(float ms);
    // Lays out what the next frame would, without time passing.
    void settle();

    void down(int x, int y);
    void move(int x, int y);
    void up(int x, int y);
    void shellDown(int x, int yTop);
    void shellMove(int x, int yTop);
    void shellUp(int x, int yTop);

    // The first view with this id anywhere under the UI root, or null.
    GEngine::CView* find(int id) const;
    // Centre of the view's touch rectangle (after settle()).
    GEngine::CPoint2di centreOf(GEngine::CView* view);

    // A tap on the view: down at its touch centre, one frame, up, one frame.
    // False when no such view exists.
    bool tap(int id);
    bool tapView(GEngine::CView* view);
    // Down at the view's centre, `steps` moves towards (centre + dx, centre + dy) one
    // per frame, then up there.
    bool swipe(int id, int dx, int dy = 0, int steps = 4);
    bool swipeView(GEngine::CView* view, int dx, int dy = 0, int steps = 4);

    // The tree under the UI root as text, one view per line, indented by depth.
    std::string dump() const;
    // One line per view: class, id, flags, state, rect, touch rect, alpha, texture
    // id and text.
    static std::string dump(GEngine::CView* root);
    static std::string describe(GEngine::CView* view);

private:
    float m_frameMs;
    bool m_bDraw;
};

} // namespace tillora::test
