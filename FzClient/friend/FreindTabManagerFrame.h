#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CStatic;

// The button column of the friends screen: find friend, add a random friend,
// add by name and invite (native screens of the shell), and the switch between
// the friend grid and the request table. On platforms 10005, 10010 and 10012
// there is no invitation button and the switch moves up into its place.
class FreindTabManagerFrame : public CFrame {
public:
    static constexpr int kViewId = 301;
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 262;
    static constexpr int kButtonWidth = 96;
    static constexpr int kButtonHeight = 32;
    static constexpr int kFontSize = 11;
    static constexpr int kPressedTexture = 8160;
    static constexpr int kFindTexture = 8138;
    static constexpr int kRandomTexture = 8142;
    static constexpr int kByNameTexture = 2100031;
    static constexpr int kInviteTexture = 8192;
    static constexpr int kGridShownTexture = 8201;
    static constexpr int kTableShownTexture = 8200;
    // What the shell opens for the add-by-name and invitation buttons.
    static constexpr int kExitFindByName = 6;
    static constexpr int kExitInvite = 9;
    static constexpr int kRandomTooSoonText = 53130;
    static constexpr int kOwnLimitText = 53125;

    FreindTabManagerFrame();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // The add-random-friend button (act 3100): at most one in 30 s with more
    // than nine friends (53130), none while the own list is full (53125).
    void processGetRandomFriend();
    // The switch: the request table (fetched when due) from the grid, the grid
    // and its first page from the table.
    void processGetConfirmList();
    // The find-friend button: the grid, then the find-friend dialog.
    void processGetRandomInfo();

    // The switch's look and the grid-shown flag, which move together.
    void setGridShown(bool shown);
    bool isGridShown() const { return m_bGridShown; }

    CButton* getToggleButton() const { return m_pToggle; }
    CButton* getRandomButton() const { return m_pRandom; }
    CButton* getByNameButton() const { return m_pByName; }
    CButton* getFindButton() const { return m_pFind; }
    // Null on the platforms without invitations.
    CButton* getInviteButton() const { return m_pInvite; }

private:
    CButton* addColumnButton(int texture, int top);

    CStatic* m_pLabel = nullptr;
    CButton* m_pToggle = nullptr;
    CButton* m_pRandom = nullptr;
    CButton* m_pByName = nullptr;
    CButton* m_pFind = nullptr;
    CButton* m_pInvite = nullptr;
    bool m_bGridShown = true;
};

} // namespace GEngine
