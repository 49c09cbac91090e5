/*
 * Finds the views of the shell that stand over the game's view, and uses that one list both for
 * their rectangles and for drawing them, so the two agree in content and order. Touches are judged
 * apart from it, by the interaction block and the window's own hit test.
 */
#include "startup/ShellOverGame.h"

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKInteractionBlock.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

namespace {

bool shows(const SKView& v) { return !v.hidden() && v.alpha() > 0.01; }

} // namespace

// The list runs from back to front and holds plain pointers that own nothing, so it has to be used
// before the view tree changes.
std::vector<SKView*> ShellOverGame::viewsInFront(SKWindow& window, const SKView& game) {
    std::vector<SKView*> views;
    if (game.visibleInWindow()) {
        for (const std::shared_ptr<SKView>& inside : game.subviews())
            if (inside->visibleInWindow()) views.push_back(inside.get());
        // Up from the game's view: what its ancestors hold after it is drawn after it.
        for (const SKView* child = &game; const SKView* parent = child->superview(); child = parent) {
            // Siblings further on in the list are drawn later. Of A, game, B, C only B and C are
            // taken, and the next turn does the same around the parent.
            bool after = false;
            for (const std::shared_ptr<SKView>& sibling : parent->subviews()) {
                if (sibling.get() == child) after = true;
                else if (after && shows(*sibling)) views.push_back(sibling.get());
            }
        }
    }
    // Last, over everything, as the window draws it over the shell's own
    // screens: the alert, its dimming over the whole window and its box.
    if (SKAlertView* alert = window.visibleAlert()) views.push_back(alert);
    return views;
}

std::vector<SKRect> ShellOverGame::inFront(SKWindow& window, const SKView& game) {
    std::vector<SKRect> rects;
    for (SKView* v : viewsInFront(window, game)) rects.push_back(v->windowRect());
    return rects;
}

void ShellOverGame::drawInFront(SKWindow& window, const SKView& game, SKCanvas& canvas) {
    for (SKView* v : viewsInFront(window, game)) {
        canvas.save();
        double alpha = 1;
        // render starts at v, so what its ancestors would have added is gathered here. Alphas
        // multiply: 0.5 within 0.5 gives 0.25.
        for (const SKView* a = v->superview(); a; a = a->superview()) {
            if (a->clipsToBounds()) canvas.clipTo(a->windowRect(), a->cornerRadius());
            alpha *= a->alpha();
        }
        const SKRect at = v->windowRect();
        // render places v by its frame, which counts from the parent. A view at window x 110 with
        // frame x 10 needs a shift of 100.
        canvas.translate(at.x - v->frame().x, at.y - v->frame().y);
        if (alpha < 1) canvas.beginGroup();
        v->render(canvas);
        if (alpha < 1) canvas.endGroup(alpha);
        canvas.restore();
    }
}

bool ShellOverGame::takesTouch(SKWindow& window, const SKInteractionBlock& block, const SKView& game, SKPoint p) {
    if (block.blocked()) return true;
    SKView* hit = window.touchTarget(p);
    return hit && hit != &game;
}

} // namespace GEngine
