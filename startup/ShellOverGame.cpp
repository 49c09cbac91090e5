#include "startup/ShellOverGame.h"

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKInteractionBlock.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

namespace {

bool shows(const SKView& v) { return !v.hidden() && v.alpha() > 0.01; }

} // namespace

std::vector<SKRect> ShellOverGame::inFront(SKWindow& window, const SKView& game) {
    std::vector<SKRect> rects;
    if (SKAlertView* alert = window.visibleAlert())
        for (const std::shared_ptr<SKView>& box : alert->subviews())
            if (shows(*box)) rects.push_back(box->windowRect());
    if (!game.visibleInWindow()) return rects;
    for (const std::shared_ptr<SKView>& inside : game.subviews())
        if (inside->visibleInWindow()) rects.push_back(inside->windowRect());
    // Up from the game's view: what its ancestors hold after it is drawn after it.
    for (const SKView* child = &game; const SKView* parent = child->superview(); child = parent) {
        bool after = false;
        for (const std::shared_ptr<SKView>& sibling : parent->subviews()) {
            if (sibling.get() == child) after = true;
            else if (after && shows(*sibling)) rects.push_back(sibling->windowRect());
        }
    }
    return rects;
}

bool ShellOverGame::takesTouch(SKWindow& window, const SKInteractionBlock& block, const SKView& game, SKPoint p) {
    if (block.blocked()) return true;
    SKView* hit = window.touchTarget(p);
    return hit && hit != &game;
}

} // namespace GEngine
