#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CNewsListFrame;
class CView;
class TabBar;

// The message panel of the info centre: the five message kinds behind a tab
// strip (four in a visited ranch, where there is no private tab), one paged list
// each. A kind is fetched from the server the first time its tab opens while the
// panel is up; the fetch resets its unread count. Hiding the panel forgets what
// was fetched, the active tab and every list's page. Under the game lock.
class CMessItemFrame : public CFrame {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 280;
    static constexpr int kListWidth = 300;
    static constexpr int kListHeight = 220;
    // The kinds in tab order (the private one last, own ranch only).
    static constexpr int kKindCount = 5;
    static constexpr int kKinds[kKindCount] = {2, 1, 16, 8, 4};
    // View ids of the two strips.
    static constexpr int kOwnTabBarId = 311;
    static constexpr int kVisitedTabBarId = 312;

    // Tab position, tab pictures, section bit and main-screen mark of a kind;
    // false for a kind not in the table.
    struct KindInfo {
        int tab;
        int normalTexture;
        int activeTexture;
        unsigned section;
        int mainMask;
    };
    static bool kindInfo(int kind, KindInfo& out);

    // dialogParent: where the lists open their message dialogs (the info centre).
    explicit CMessItemFrame(CView* dialogParent);
    ~CMessItemFrame() override;

    void onCreate() override;
    void setVisible(bool visible) override;

    // Shows the strip of the ranch shown and opens tab 0 (system) as if tapped.
    void setDefaultTabItemActive();
    // A tab became the active one: the kind's list, fetched first unless it was
    // fetched since the panel came up.
    void didTabItemEvent(int kind);
    // Switches to the kind's list (made on first use) and clears its main-screen mark.
    void updateCurListPointer(int kind);
    // The kind's tab and list with the message at index selected, then the tab event.
    void locateMessByIndex(int kind, int index);
    // Refreshes the list shown.
    void updateItemFrame(int kind);
    // Clears a new-item mark of the main screen.
    static void setMaskInfo(int mask);
    // Back to the system list, nothing fetched, no tab active, lists on page 1.
    void uiStateReset();

    int getCurKind() const { return m_nCurKind; }
    CNewsListFrame* getCurList() const { return m_pCurList; }
    CNewsListFrame* getList(int kind) const;
    TabBar* getOwnTabBar() const { return m_pOwnBar; }
    TabBar* getVisitedTabBar() const { return m_pVisitedBar; }

private:
    void initTabBar(TabBar* bar, bool own);
    // The strip of the ranch shown, the other one hidden; the visited one made on first use.
    TabBar* showTabBarOfRanch();
    CNewsListFrame* createListFrame(int kind);
    static int slotOf(int kind);

    CView* m_pDialogParent;
    TabBar* m_pOwnBar = nullptr;
    TabBar* m_pVisitedBar = nullptr;
    CNewsListFrame* m_pLists[kKindCount] = {};
    CNewsListFrame* m_pCurList = nullptr;
    int m_nCurKind = 2;
};

} // namespace GEngine
