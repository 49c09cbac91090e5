#pragma once
#include <vector>

#include "FzClient/commctrl/TabItem.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CStatic;

// A horizontal strip of text tabs, each with a normal and an active background.
// Tapping a tab makes it the active one and tells its delegate; tapping the active
// tab again tells nobody.
//
// The bar owns the delegates of its tabs: each one is deleted once with the bar,
// however many tabs share it.
class TabBar : public CFrame {
public:
    static constexpr int kNormalTextureId = 8074;
    static constexpr int kActiveTextureId = 8075;
    static constexpr int kDefaultHeight = 30;

    struct TabItemDetail {
        TabItem item;
        bool laidOut = false;
        unsigned index = 0;
        CStatic* label = nullptr; // a child of the bar once laid out
    };

    TabBar();
    ~TabBar() override;

    CNode* Copy() override;
    // Lays the tabs out.
    void onCreate() override;

    // Appends a copy of the item (and takes its delegate); returns the new tab's
    // index. Tabs added after the bar was created are laid out at once.
    unsigned addTabItem(TabItem& item);
    // Pixels between tabs.
    void setItemDiff(int spacing) { m_spacing = spacing; }
    // Places the tabs left to right: 52 pixels wide for texts of fewer than 5
    // bytes, else 5 per byte plus 32.
    void reLayout();

    // Nothing for an index out of range, the active tab or a tab not laid out yet.
    // Otherwise the tab becomes the active one and, with notify, its delegate hears
    // of it (after the bar shows the change).
    void setTabItemActive(unsigned index, bool notify);
    // No tab active.
    void uiStateReset();

    int getActiveIndex() const { return m_active; }
    unsigned getTabCount() const { return static_cast<unsigned>(m_tabs.size()); }
    int getItemDiff() const { return m_spacing; }
    const TabItemDetail* getTab(unsigned index) const;
    CStatic* getTabLabel(unsigned index) const;

    static int tabWidth(const std::string& text);

private:
    void showBackground(TabItemDetail& tab, bool active);

    std::vector<TabItemDetail> m_tabs;
    int m_active;
    int m_spacing;
    // Each delegate once, whichever tabs hold it.
    std::vector<TabItemDelegate*> m_delegates;
};

} // namespace GEngine
