#pragma once
#include <string>

namespace GEngine {

// What the game view's renderer needs of the game client: start it, size its
// logical screen, draw a frame (returning the code for the shell), hand it the
// touches and take its code back. The real client behind it, a fake in tests.
class IGameClient {
public:
    virtual ~IGameClient() = default;
    // False with the reason when the client cannot run.
    virtual bool initClient(std::string* error) = 0;
    virtual void SizeChange(int width, int height) = 0;
    virtual int RenderScene() = 0;
    // state 0 down, 1 up; points of the logical screen, top-left origin.
    virtual void ProcessMouseUpDown(int id, int state, int x, int y) = 0;
    virtual void ProcessMouseMove(int x, int y) = 0;
    virtual void resetRetCode(int code) = 0;
};

} // namespace GEngine
