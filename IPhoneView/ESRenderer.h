#pragma once

namespace GEngine {

// What the game view calls on its renderer.
class ESRenderer {
public:
    virtual ~ESRenderer() = default;
    // One frame of the game; its code for the shell (0: go on).
    virtual int render() = 0;
    // Makes and starts the client; false when it cannot run.
    virtual bool initGame() = 0;
    virtual void resetRetCode() = 0;
    virtual void changeSize(int width, int height) = 0;
    // state 0 down, 1 up.
    virtual void processMouseUpDown(int id, int state, int x, int y) = 0;
    virtual void processMouseMove(int x, int y) = 0;
};

} // namespace GEngine
