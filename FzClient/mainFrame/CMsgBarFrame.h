#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CExpBarFrame;
class CLevelStarBar;
class CStatic;
class CTextView;

// The status bar at the top left of a ranch: whose ranch it is and how that player
// stands (name, level, stars, title, weather); in the own ranch also the
// experience gauge and the gold, in a visited ranch the owner's photo instead.
class CMsgBarFrame : public CFrame {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 80;
    static constexpr int kBackground = 8015;
    static constexpr int kLevelBackground = 8020;
    static constexpr int kGoldIcon = 2100001;
    // Shown for a player without a title.
    static constexpr int kNoTitleText = 53311;
    // Up to this much experience the gauge shows the numbers, above it a percentage.
    static constexpr unsigned kMaxNumbersExp = 99999;

    CMsgBarFrame();

    void onCreate() override;

    // Fills the bar from the user record of the shown ranch, in that ranch's layout.
    void updataMsgBar();
    // Shows the children of the own or the visited layout and places them again.
    void createMyMsgBar();
    void createFriendMsgBar();

    CTextView* getName() const { return m_pName; }
    CView* getWeather() const { return m_pWeather; }
    CExpBarFrame* getExpBar() const { return m_pExpBar; }
    CLevelStarBar* getStars() const { return m_pStars; }
    CView* getGoldIcon() const { return m_pGoldIcon; }
    CTextView* getGold() const { return m_pGold; }
    CStatic* getLevel() const { return m_pLevel; }
    CView* getPhoto() const { return m_pPhoto; }
    CTextView* getDesignation() const { return m_pDesignation; }

private:
    // Replaces v's rules by a place right of / below anchors (null: the bar's edge).
    void place(CView* v, CView* rightOf, CView* below, int left, int top);

    CTextView* m_pName;
    CView* m_pWeather;
    CExpBarFrame* m_pExpBar;
    CLevelStarBar* m_pStars;
    CView* m_pGoldIcon;
    CTextView* m_pGold;
    CStatic* m_pLevel;
    CView* m_pPhoto;
    CTextView* m_pDesignation;
};

} // namespace GEngine
