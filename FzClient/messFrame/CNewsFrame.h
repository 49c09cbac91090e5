#pragma once
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CNewsListFrame;
class CTextView;
class CTitleBarFrame;

// The news screen after login: system messages, ranch events and private
// messages behind three kind buttons (the last two with unread badges), and the
// button that enters the game. The events and private lists are made when first
// shown, which also marks them read. Under the game lock.
class CNewsFrame : public CFrame {
public:
    static constexpr int kBackgroundTexture = 8071;
    static constexpr int kTitleTexture = 8175;
    static constexpr int kPressedTexture = 8160;
    static constexpr int kSelectedTexture = 8162;
    static constexpr int kBadgeTexture = 8163;
    static constexpr int kBadgeColour = 0xEEF5FF;
    // The kind buttons, top to bottom.
    static constexpr int kButtonCount = 4;
    static constexpr int kButtonTextures[kButtonCount] = {8174, 8173, 8171, 8172};
    static constexpr int kButtonKinds[kButtonCount] = {2, 8, 4, 0};

    CNewsFrame();
    ~CNewsFrame() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Refreshes the shown list and the unread badges (a count of 0 leaves its
    // badge as it was).
    void updateItemFrame();
    // Shows the list of a kind (2 system, 8 events, 4 private); the kind on show
    // does nothing.
    void showKind(int kind);
    // A new list of the kind in the list's place, added to this screen.
    CNewsListFrame* createListFrame(int kind);

    int getCurKind() const { return m_nCurKind; }
    CNewsListFrame* getCurList() const { return m_pCurList; }
    CNewsListFrame* getList(int kind) const;
    CButton* getKindButton(int index) const { return index >= 0 && index < kButtonCount ? m_pButtons[index] : nullptr; }
    CTextView* getDynBadge() const { return m_pDynBadge; }
    CTextView* getPrvBadge() const { return m_pPrvBadge; }
    CTitleBarFrame* getTitleBar() const { return m_pTitleBar; }

private:
    void selectButton(int index);
    static void showBadge(CTextView* badge, int count);

    CNewsListFrame* m_pPrvList = nullptr;
    CNewsListFrame* m_pDynList = nullptr;
    CNewsListFrame* m_pSysList;
    CNewsListFrame* m_pCurList;
    int m_nCurKind = 2;
    CButton* m_pButtons[kButtonCount] = {};
    CTextView* m_pDynBadge = nullptr;
    CTextView* m_pPrvBadge = nullptr;
    CTitleBarFrame* m_pTitleBar = nullptr;
};

// A button of the news screen: a message kind to show (e_mess_act), or 0 to
// enter the game.
class CNewsListBtnListener : public CUIMouseListener {
public:
    static constexpr int kEnterGame = 0;

    CNewsListBtnListener(CNewsFrame* screen, int kind) : m_pScreen(screen), m_nKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;
    // Synchronises the task tables, then loads the own ranch.
    void didEnterEvent();

    int getKind() const { return m_nKind; }

private:
    CNewsFrame* m_pScreen;  // owns the button that owns this
    int m_nKind;
};

} // namespace GEngine
