#pragma once
#include <string>

namespace GEngine {

class CView;

// A control of the running game named by a path, for the shell's scripts to
// press it as a player does. The path starts at the topmost game screen (or,
// with "@N" first, at the content view's child N) and walks child views: a
// number is a child's id, "#k" the k-th child view. "box-yes" and "box-no" are
// the buttons of the message box that shows. Every step must be visible.
// Under the game lock.
class GameControl {
public:
    // The control, or null with why in error.
    static CView* find(const std::string& path, std::string* error = nullptr);
    // The game waits for no reply: its waiting view is not up.
    static bool idle();
    // Why a touch at the control's centre would not reach it: it or a view it
    // sits in is disabled, the game takes no touches, or a view in front of it
    // there (a modal frame, the message box, the waiting view) takes the touch
    // first, named; empty when the touch reaches it.
    static std::string coveredBy(CView* control);
    // Its touch area's centre in the game's points, y from the top of a screen
    // of the given height; false (with why) when it is not there.
    static bool centre(const std::string& path, int screenHeight, int& x, int& y, std::string* error = nullptr);
};

} // namespace GEngine
