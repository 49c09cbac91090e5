#pragma once
#include <functional>
#include <memory>
#include <string>

#include "IPhoneView/ESRenderer.h"

namespace GEngine {

class IGameClient;

// The game view's renderer: draws the client into the host's GL context (the
// host owns the context and its framebuffer) and owns the client. The client's
// logical screen is always 480 x 320, whatever the host's pixel size.
//
// The client is deleted with the context current (its textures and buffers go
// with it) and without the game lock: deleting it joins workers that take that
// lock.
class ES1Renderer : public ESRenderer {
public:
    static constexpr int kLogicalWidth = 480;
    static constexpr int kLogicalHeight = 320;
    // Makes the host's context current on the calling thread; false when it cannot.
    using MakeCurrent = std::function<bool()>;
    using ClientFactory = std::function<std::unique_ptr<IGameClient>()>;

    // Null when the context cannot be made current.
    static std::unique_ptr<ES1Renderer> create(MakeCurrent makeCurrent, ClientFactory factory);
    ~ES1Renderer() override;

    int render() override;
    bool initGame() override;
    void resetRetCode() override;
    void changeSize(int width, int height) override;
    void processMouseUpDown(int id, int state, int x, int y) override;
    void processMouseMove(int x, int y) override;

    bool hasClient() const { return m_client != nullptr; }
    // Why initGame failed.
    const std::string& error() const { return m_error; }

private:
    ES1Renderer(MakeCurrent makeCurrent, ClientFactory factory);

    MakeCurrent m_makeCurrent;
    ClientFactory m_factory;
    std::unique_ptr<IGameClient> m_client;
    std::string m_error;
};

} // namespace GEngine
