#pragma once
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CButton;
class CTextView;

// Covers the main screen while the shown user is in prison and offers bail for
// gold: the player bails himself out in the own ranch, or a friend in the
// friend's ranch; the friends button leads to the friend list.
class PrisonFrame : public CFrame {
public:
    static constexpr int kSize = 180;
    static constexpr int kButtonWidth = 80;
    static constexpr int kButtonHeight = 32;
    static constexpr int kPicture = 2100024;
    static constexpr int kBailSelfTexture = 2100027;
    static constexpr int kBailFriendTexture = 2100026;
    static constexpr int kFriendsTexture = 2100030;
    static constexpr int kPressed = 8160;
    // Texts.
    static constexpr int kTooEarlyText = 53223;
    static constexpr int kBailTitle = 53222;
    static constexpr int kBailSelfText = 53215;
    static constexpr int kBailFriendText = 53216;
    static constexpr int kBailSelfGoldText = 53214;
    static constexpr int kBailFriendLevelText = 53217;
    static constexpr int kBailFriendGoldText = 53218;

    PrisonFrame();

    void onCreate() override;
    // Clicks of its buttons.
    int onEvent(int msg, CView* src, int a, int b) override;

    // The buttons for the ranch shown, then the frame shows while its owner is in
    // prison.
    void showPrisonFrame();
    void hidenPrisonFrame();
    void updataPrison();
    // The box's confirm: bail out oneself (own ranch) or the shown friend.
    void BailSelf();
    void BailFriend();
    // The bail button: too early only toasts; otherwise the box asks to pay.
    void processBail();

    CTextView* getText() const { return m_pText; }
    CView* getPicture() const { return m_pPicture; }
    CButton* getBailSelfBtn() const { return m_pBailSelf; }
    CButton* getBailFriendBtn() const { return m_pBailFriend; }
    CButton* getFriendsBtn() const { return m_pFriends; }

private:
    CButton* button(int texture, int rules);

    CTextView* m_pText;
    CView* m_pPicture;
    CButton* m_pBailSelf = nullptr;
    CButton* m_pBailFriend = nullptr;
    CButton* m_pFriends = nullptr;
};

// The bail box's confirm button: bails out for the ranch shown. The box may
// outlive the prison frame; its button then does nothing.
class PrisonListener : public CUIMouseListener {
public:
    explicit PrisonListener(PrisonFrame* frame);

    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    PrisonFrame* m_pFrame; // not owned
    CViewGuard m_frame;
};

// The bail replies: the box goes; the reply itself refreshes the screen.
class PrisonDelegate : public RanchActDelegate {
public:
    void didBailSelf() override;
    void didBailFriend() override;
};

} // namespace GEngine
