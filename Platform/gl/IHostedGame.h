#pragma once
#include <string>

#include "Platform/shellkit/SKKeys.h"

namespace GEngine {

// What a host drives once a GL context is current: one frame at a time and the
// player's touches. Points are view pixels with the origin at the top left.
class IHostedGame {
public:
    virtual ~IHostedGame() = default;
    // Draws one frame and returns the game's code for the host (0: go on).
    virtual int frame() = 0;
    virtual void touchDown(int x, int y) = 0;
    virtual void touchMove(int x, int y) = 0;
    virtual void touchUp(int x, int y) = 0;
    // Keys, committed text (UTF-8), the input method's preedit and the wheel
    // (steps, up and right positive) at a point; a game without text ignores them.
    virtual void keyDown(e_SKKey /*key*/, int /*modifiers*/) {}
    virtual void textInput(const std::string& /*utf8*/) {}
    virtual void textEditing(const std::string& /*preedit*/, int /*cursor*/) {}
    virtual void wheel(int /*x*/, int /*y*/, double /*dx*/, double /*dy*/) {}
    // Whether the game wants typed text now, and where its caret is (view
    // pixels), for the input method's window.
    virtual bool textInputRect(int& /*x*/, int& /*y*/, int& /*w*/, int& /*h*/) { return false; }
};

} // namespace GEngine
