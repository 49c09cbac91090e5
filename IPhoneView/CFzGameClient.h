/*
 * Lets code that knows only IGameClient drive an FzClient, and gives direct access to that client
 * where the interface is too narrow.
 */
#pragma once
#include <memory>

#include "IPhoneView/IGameClient.h"

namespace GEngine {

class FzClient;

// The real game client behind the renderer's interface; owns it.
class CFzGameClient : public IGameClient {
public:
    CFzGameClient();
    ~CFzGameClient() override;

    bool initClient(std::string* error) override;
    void SizeChange(int width, int height) override;
    int RenderScene() override;
    void ProcessMouseUpDown(int id, int state, int x, int y) override;
    void ProcessMouseMove(int x, int y) override;
    void resetRetCode(int code) override;

    // The reference is valid only as long as this object lives.
    FzClient& client() { return *m_client; }

private:
    std::unique_ptr<FzClient> m_client;
};

} // namespace GEngine
