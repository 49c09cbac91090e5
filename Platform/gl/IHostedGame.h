#pragma once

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
};

} // namespace GEngine
