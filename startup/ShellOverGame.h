#pragma once
#include <vector>

#include "Platform/shellkit/SKGeometry.h"

namespace GEngine {

class SKCanvas;
class SKInteractionBlock;
class SKView;
class SKWindow;

// What of the shell stands in front of the game's view while the game is shown,
// when the host draws the game instead of the shell's canvas and hands it the
// touches. The shell can put an alert or a wait box there (a purchase an earlier
// run left waiting is uploaded once the game runs, behind its wait box and its
// touch block, and ends in an alert): those are drawn over the game and take
// the touches meant for it, and the touch block holds touches back from both.
class ShellOverGame {
public:
    // Window rects (points) of what shows in front of the game's view: the shown
    // views in front of it in the window and those inside it, then the alert up
    // (the whole window: it dims everything behind its box). Empty when nothing
    // of the shell shows over the game.
    static std::vector<SKRect> inFront(SKWindow& window, const SKView& game);
    // Those views alone, in that order, each where it stands in the window (its
    // ancestors' clips and alpha kept), on a canvas the window's size: nothing
    // else of the shell, so what they leave clear stays clear and the game shows
    // there (dimmed while an alert is up, as the shell's screens are).
    static void drawInFront(SKWindow& window, const SKView& game, SKCanvas& canvas);
    // Whether a touch at p (window points) is the shell's: its touch block is
    // on, or what the window hits there is a view of the shell, not the game's
    // own (a clear view the size of the window).
    static bool takesTouch(SKWindow& window, const SKInteractionBlock& block, const SKView& game, SKPoint p);

private:
    static std::vector<SKView*> viewsInFront(SKWindow& window, const SKView& game);
};

} // namespace GEngine
