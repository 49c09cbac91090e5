/*
 * Runs the shell application as a hosted game and puts its canvas on screen. Input arrives in host
 * pixels, is scaled to window points and goes to the application's window; frame() steps the
 * application and presents the whole canvas. A caller with its own picture uses step() instead and
 * then one of the two present-over methods. The separate layer is repainted only after a changed
 * step or with different parts, which m_changedSinceLayer and m_layerParts keep track of.
 */
#include "Platform/gl/SKHostedShell.h"

#include <algorithm>
#include <cmath>

#include "Platform/gl/SKGlPresenter.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

// Sizes below 1 become 1, as the point conversions divide by them. The presenter keeps a reference
// to the window's canvas, so the application must outlive this object.
SKHostedShell::SKHostedShell(SKApplication& app, int hostWidth, int hostHeight, SKFakeClock* frameClock)
    : m_app(app), m_width(hostWidth > 0 ? hostWidth : 1), m_height(hostHeight > 0 ? hostHeight : 1), m_clock(frameClock),
      m_presenter(std::make_unique<SKGlPresenter>(app.window().canvas())) {}

// Defined here, where SKGlPresenter and SKCanvas are complete types. The presenters delete their
// textures, so the GL context must still be current.
SKHostedShell::~SKHostedShell() = default;

// With a window 480 points wide on a host 960 pixels wide, pixel 100 becomes point 50.
double SKHostedShell::toPointsX(int x) const { return x * m_app.window().bounds().width / m_width; }
double SKHostedShell::toPointsY(int y) const { return y * m_app.window().bounds().height / m_height; }

bool SKHostedShell::step() {
    // The clock moves first, so that the application's step already sees this frame's time.
    if (m_clock) m_clock->advance(1.0 / 60);
    const bool changed = m_app.step();
    // Only set here, never cleared: a change stays noted through frames that do not show the layer
    // until it is next painted.
    if (changed) m_changedSinceLayer = true;
    return changed;
}

int SKHostedShell::frame() {
    step();
    m_presenter->present(m_width, m_height);
    return 0;
}

void SKHostedShell::presentOver(const std::vector<SKRect>& parts) { m_presenter->presentParts(m_width, m_height, parts); }

void SKHostedShell::presentDrawnOver(const std::vector<SKRect>& parts, const std::function<void(SKCanvas&)>& draw) {
    if (!m_layer) {
        const SKCanvas& canvas = m_app.window().canvas();
        // The same scale and size as the window's canvas let the parts, given in window points,
        // fit both.
        m_layer = std::make_unique<SKCanvas>(canvas.scale(), canvas.widthPoints(), canvas.heightPoints());
        m_layerPresenter = std::make_unique<SKGlPresenter>(*m_layer);
        m_changedSinceLayer = true;
    }
    if (m_changedSinceLayer || parts != m_layerParts) {
        m_layer->clear(SKColor::clear());
        if (draw) draw(*m_layer);
        // Rows outside the parts never show: only theirs go up.
        for (const SKRect& r : parts) m_layer->markDirty(r);
        m_layerParts = parts;
        m_changedSinceLayer = false;
    }
    // Drawn even when the layer was not repainted, since it is blended over whatever the viewport
    // holds now.
    m_layerPresenter->presentParts(m_width, m_height, parts);
}

void SKHostedShell::touchDown(int x, int y) { m_app.window().touchDown({toPointsX(x), toPointsY(y)}); }
void SKHostedShell::touchMove(int x, int y) { m_app.window().touchMove({toPointsX(x), toPointsY(y)}); }
void SKHostedShell::touchUp(int x, int y) { m_app.window().touchUp({toPointsX(x), toPointsY(y)}); }
void SKHostedShell::keyDown(e_SKKey key, int modifiers) { m_app.window().keyDown(key, modifiers); }
void SKHostedShell::textInput(const std::string& utf8) { m_app.window().textInput(utf8); }
void SKHostedShell::textEditing(const std::string& preedit, int cursor) { m_app.window().textEditing(preedit, cursor); }

void SKHostedShell::wheel(int x, int y, double dx, double dy) {
    m_app.window().wheel({toPointsX(x), toPointsY(y)}, dx, dy);
}

bool SKHostedShell::textInputRect(int& x, int& y, int& w, int& h) {
    SKRect r;
    if (!m_app.window().textInputRect(r)) return false;
    // The inverse of toPointsX and toPointsY: points back to host pixels.
    const double sx = m_width / m_app.window().bounds().width, sy = m_height / m_app.window().bounds().height;
    x = static_cast<int>(std::floor(r.x * sx));
    y = static_cast<int>(std::floor(r.y * sy));
    // A caret thinner than a pixel still gets a size of at least 1.
    w = std::max(1, static_cast<int>(std::ceil(r.width * sx)));
    h = std::max(1, static_cast<int>(std::ceil(r.height * sy)));
    return true;
}

} // namespace GEngine
