#pragma once
#include "IPhoneView/CFzGameClient.h"
#include "startup/ClientGame.h"

namespace GEngine {

// The real client as the game view's renderer drives it, with the way into the
// ranch that ClientGame takes while the shell has no login screens of its own:
// the news screen's enter button tapped once it stands idle.
class EnteringGameClient : public CFzGameClient {
public:
    EnteringGameClient();
    ~EnteringGameClient() override;

    int RenderScene() override { return m_game.frame(); }
    const ClientGame& game() const { return m_game; }
    // The one that exists, or null.
    static EnteringGameClient* live();

private:
    ClientGame m_game;
};

} // namespace GEngine
