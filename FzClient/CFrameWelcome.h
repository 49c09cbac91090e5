#pragma once
#include "FzClient/commctrl/QvFullFrame.h"

namespace GEngine {

class CNewsFrame;

// The first screen after login: the news list over the welcome picture. It sends
// the first request for the own ranch; its news list's enter button loads the
// ranch, whose reply puts the main screen in its place. It refreshes only for the
// own ranch's private, dynamic and news messages.
class CFrameWelcome : public QvFullFrame {
public:
    static constexpr int kBackgroundTexture = 1000002;
    // Private, dynamic and news messages (own ranch).
    static constexpr int kOwnMask = 112;
    // The first request: its act and the sections it asks for.
    static constexpr int kFirstAct = 1089;
    static constexpr unsigned kFirstSections = 31231;

    CFrameWelcome();
    ~CFrameWelcome() override;

    void onCreate() override;
    void frameWillShow() override;
    void frameWillHiden(bool popped) override;
    void frameWillUpdate(int ownMask, int friendMask) override;

    // The first ranch request (changes only, own ranch) with the waiting view up;
    // its reply shows the login extras on this screen.
    void syncWelcomeFrame();

    CNewsFrame* getNewsFrame() const { return m_pNewsFrame; }

private:
    // The system messages are on show: none is unread any more.
    static void markSystemRead();

    CNewsFrame* m_pNewsFrame;
};

} // namespace GEngine
