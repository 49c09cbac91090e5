#pragma once
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/commctrl/TabItem.h"
#include "FzClient/commctrl/TabItemDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class GridDataDelegate;

// A strip of tabs, one a goods kind, over a grid of that kind's goods: the shop's
// and the store's browsers. The first tab's kind after a reset; a kind whose list
// has not arrived is asked for and shows when its reply comes (the subclass's
// request and delegate). Grid is the subclass's grid frame, with uiStateReset,
// setGridDataDelegate and locationGridById/ByIndex for its Kind.
template <class Kind, class Grid>
class CKindTabFrame : public CFrame {
public:
    struct Tab {
        Kind kind;
        int normal;
        int active;
    };

    static constexpr int kWidth = 279;
    static constexpr int kHeight = 280;
    static constexpr int kTabBarId = 401;
    static constexpr int kGridId = 402;
    static constexpr int kFirstTabId = 501;

    ~CKindTabFrame() override {
        // Parts not yet placed are this frame's to free.
        if (!m_pTabBar->getParent()) delete m_pTabBar;
        if (!m_pGrid->getParent()) delete m_pGrid;
    }

    // The first tab again at the next show, every place forgotten.
    void uiStateReset() {
        m_bFresh = true;
        m_eCurKind = m_tabs[0].kind;
        m_pGrid->uiStateReset();
    }
    // The grid on that item (or place) of the kind, its tab active without telling it.
    void locationGridById(Kind kind, unsigned objId) {
        activateTab(kind);
        m_pGrid->locationGridById(kind, objId);
    }
    void locationGridByIndex(Kind kind, unsigned page, unsigned pos) {
        activateTab(kind);
        m_pGrid->locationGridByIndex(kind, page, pos);
    }
    // Given to the grid, which owns it.
    void setGridDataDelegate(GridDataDelegate* delegate) { m_pGrid->setGridDataDelegate(delegate); }

    // A tab of that kind was chosen.
    void tabChosen(Kind kind) {
        m_bFresh = false;
        if (!listIsIn(kind)) {
            askForList(kind);
            return;
        }
        if (kind == m_eCurKind) return;
        m_pGrid->uiStateReset();
        showKind(kind);
    }

    TabBar* getTabBar() const { return m_pTabBar; }
    Grid* getGrid() const { return m_pGrid; }
    Kind getCurKind() const { return m_eCurKind; }
    bool isFresh() const { return m_bFresh; }

protected:
    template <int N>
    explicit CKindTabFrame(const Tab (&tabs)[N])
        : m_tabs(tabs), m_tabCount(N), m_pTabBar(new TabBar()), m_pGrid(new Grid()), m_bFresh(true),
          m_eCurKind(tabs[0].kind) {
        static_assert(N > 0, "a strip has a tab");
        setSize(kWidth, kHeight);
    }

    // The strip at the top left and the grid gridGap below it.
    void placeTabsAndGrid(int gridGap) {
        constexpr int kTabSpacing = 2;
        constexpr int kTabWidth = 52;
        constexpr int kTabHeight = 30;
        m_pTabBar->setId(kTabBarId);
        m_pTabBar->setItemDiff(kTabSpacing);
        m_pTabBar->setSize(m_tabCount * kTabWidth + (m_tabCount - 1) * kTabSpacing, kTabHeight);
        for (int i = 0; i < m_tabCount; ++i) {
            TabItem item;
            item.labelId = kFirstTabId + i;
            item.normalTextureId = m_tabs[i].normal;
            item.activeTextureId = m_tabs[i].active;
            item.delegate = new Listener(this, m_tabs[i].kind);
            m_pTabBar->addTabItem(item);
        }
        CUIRelativeLayoutParams* lp = m_pTabBar->getLayoutParams();
        lp->setMargin(8, 26, 0, 0);
        lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
        addChild(m_pTabBar, 0, 0, true);

        m_pGrid->setId(kGridId);
        lp = m_pGrid->getLayoutParams();
        lp->setMargin(0, gridGap, 0, 0);
        lp->addRule(RULE_BELOW, m_pTabBar);
        addChild(m_pGrid, 0, 0, true);
    }

    // That kind shown now.
    void showKind(Kind kind) {
        m_eCurKind = kind;
        showOnGrid(kind);
    }
    // The current kind shown, the first tab lit on the first show after a reset.
    void showCurrent() {
        if (m_bFresh) {
            m_pTabBar->setTabItemActive(0, false);
            m_bFresh = false;
        }
        showOnGrid(m_eCurKind);
    }

private:
    // Whether the kind's list has been asked for and arrived.
    virtual bool listIsIn(Kind kind) const = 0;
    // Asks for the kind's list; its reply shows it.
    virtual void askForList(Kind kind) = 0;
    virtual void showOnGrid(Kind kind) = 0;
    virtual int tabOfKind(Kind kind) const = 0;

    void activateTab(Kind kind) {
        m_bFresh = false;
        m_eCurKind = kind;
        m_pTabBar->setTabItemActive(static_cast<unsigned>(tabOfKind(kind)), false);
    }

    // One tab of the strip, with its kind.
    class Listener : public TabItemDelegate {
    public:
        Listener(CKindTabFrame* frame, Kind kind) : m_pFrame(frame), m_eKind(kind) {}
        void didTabItemEvent(unsigned) override { m_pFrame->tabChosen(m_eKind); }

    private:
        CKindTabFrame* m_pFrame;  // owns the tab bar that owns this
        Kind m_eKind;
    };

    const Tab* m_tabs;
    int m_tabCount;
    TabBar* m_pTabBar;
    Grid* m_pGrid;
    bool m_bFresh;
    Kind m_eCurKind;
};

} // namespace GEngine
