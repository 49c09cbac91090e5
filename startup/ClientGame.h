#pragma once
#include "Platform/gl/IHostedGame.h"

namespace GEngine {

class CView;
class FzClient;

// The game client as a host drives it: RenderScene per frame, touches as the
// shell's own (top-left origin), and, while the shell has no login screens, the
// way into the ranch: once the news screen after login stands idle, its enter
// button is tapped the way a player would (the login gift over it is closed
// first, by its close button).
class ClientGame : public IHostedGame {
public:
    explicit ClientGame(FzClient& client, bool enterRanch = true) : m_client(client), m_bEnter(enterRanch) {}

    int frame() override;
    void touchDown(int x, int y) override;
    void touchMove(int x, int y) override;
    void touchUp(int x, int y) override;

    // The code the shell hands back (the native screens are not part of it).
    void resetCode();
    long framesDrawn() const { return m_frames; }
    // The frame in which the enter button was tapped, or -1.
    long enteredAt() const { return m_enteredAt; }

private:
    // The enter button's centre in shell points, when the news screen shows it
    // and no waiting view blocks it.
    bool enterButtonAt(int& x, int& y) const;
    // Whether the login gift shows over the news screen; its close button's centre
    // when that shows (after the gift slid in), else x = -1.
    bool loginGiftAt(int& x, int& y) const;
    // The centre of a view in shell points; false when it has no size yet.
    bool centreOf(const CView* view, int& x, int& y) const;

    FzClient& m_client;
    bool m_bEnter;
    long m_frames = 0;
    long m_enteredAt = -1;
    int m_pressX = -1, m_pressY = -1;
    bool m_bClosingGift = false;
};

} // namespace GEngine
