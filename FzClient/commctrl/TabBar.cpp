/*
 * Keeps a row of text labels as tabs and tracks which one is active. addTabItem() stores an item;
 * reLayout() makes its label on the first pass and only restyles and moves it on later ones. A tap
 * goes to setTabItemActive(), which swaps the backgrounds, records the index and then calls the
 * tab's delegate. m_active is -1 while no tab is active.
 */
#include "FzClient/commctrl/TabBar.h"

#include <algorithm>

#include "FzClient/commctrl/TabItemDelegate.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CClickBinding.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {

const int kFontSize = 11;
const int kFontStyle = 4;
const int kTouchHeight = 48;

} // namespace

TabBar::TabBar() : m_active(-1), m_spacing(0) {}

TabBar::~TabBar() {
    // Labels are children and go with the subtree. A delegate may be the code that
    // is closing this bar.
    for (TabItemDelegate* d : m_delegates)
        CUIDeferredList::retire(d);
    m_delegates.clear();
}

CNode* TabBar::Copy() {
    // The look only: the copy's tabs have no delegates and its labels no listeners.
    TabBar* fresh = new TabBar();
    finishCopy(fresh);
    fresh->m_spacing = m_spacing;
    fresh->m_active = m_active;
    std::vector<CStatic*> labels;
    for (CView* v = fresh->firstChildView(); v; v = v->nextSiblingView())
        if (CStatic* s = dynamic_cast<CStatic*>(v))
            labels.push_back(s);
    // Labels are paired with tabs by position, in the order reLayout() added them. A tab without a
    // label uses none up, so the later pairs still match.
    size_t next = 0;
    for (const TabItemDetail& tab : m_tabs) {
        TabItemDetail copy = tab;
        // The delegate stays with the original bar; if both listed it as theirs, it would be
        // retired twice.
        copy.item.delegate = nullptr;
        copy.label = nullptr;
        if (tab.label && next < labels.size())
            copy.label = labels[next++];
        // A tab left without a label cannot be activated until a reLayout() of the copy makes one.
        copy.laidOut = copy.label != nullptr;
        fresh->m_tabs.push_back(copy);
    }
    return fresh;
}

void TabBar::onCreate() {
    reLayout();
}

unsigned TabBar::addTabItem(TabItem& item) {
    TabItemDetail tab;
    tab.item = item;
    tab.index = static_cast<unsigned>(m_tabs.size());
    // A delegate shared by several tabs is listed once, or the destructor would retire it more
    // than once.
    if (item.delegate && std::find(m_delegates.begin(), m_delegates.end(), item.delegate) == m_delegates.end())
        m_delegates.push_back(item.delegate);
    m_tabs.push_back(tab);
    // Before creation the item is only stored, and onCreate() lays out all tabs together.
    if (isCreated())
        reLayout();
    return tab.index;
}

// Four bytes give 52, five give 57 and ten give 82. Bytes are counted, not characters, so letters
// encoded in several bytes widen the tab more.
int TabBar::tabWidth(const std::string& text) {
    const size_t n = text.size();
    if (n < 5)
        return 52;
    // Texts are short labels; a long one is capped rather than wrapping the int.
    return n > 10000 ? 5 * 10000 + 32 : static_cast<int>(5 * n + 32);
}

void TabBar::reLayout() {
    if (m_tabs.empty())
        return;
    CUIRelativeLayoutParams* own = getLayoutParams();
    int h = own ? own->m_height : -1;
    // A width of -1 also brings the default height, even when a height was given: -1 by 50 ends up
    // 30 high.
    if (!own || own->m_width == -1 || h == -1)
        h = kDefaultHeight;
    // Left edge of the next tab. With a spacing of 4, texts of 3, 10 and 6 bytes start at 0, 56
    // and 142.
    int x = 0;
    for (TabItemDetail& tab : m_tabs) {
        const bool fresh = tab.label == nullptr;
        CStatic* label = fresh ? new CStatic(false) : tab.label;
        label->setId(tab.item.labelId);
        label->setFontSize(kFontSize);
        label->setFontStyle(kFontStyle);
        label->setStyle(STATIC_TEXT_CENTER);
        label->setCaption(tab.item.text);
        const int width = tabWidth(tab.item.text);
        label->setSize(width, h);
        // Stored before showBackground(), which ignores a tab without a label.
        tab.label = label;
        // The active tab keeps its look when the bar is laid out again.
        showBackground(tab, static_cast<int>(tab.index) == m_active);
        label->setAlpha(1.0f);
        // Only a new label is bound and added; an old one already has its binding and its place
        // among the children.
        if (fresh) {
            // The bar owns the label that owns the binding; a swipe over a tab is no tap.
            const unsigned index = tab.index;
            // Captures the index and not the tab, because adding tabs can move the vector's
            // elements.
            bindClick(label, [this, index](const CUIMouseEvent& ev) {
                if (ev.getExtra() == SWIPE_NONE)
                    setTabItemActive(index, true);
            });
            addChild(label, 0, kTouchHeight, true);
        }
        if (CUIRelativeLayoutParams* lp = label->getLayoutParams()) {
            lp->clearRules();
            lp->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this);
            lp->m_leftMargin = x;
        }
        x += width + m_spacing;
        tab.laidOut = true;
    }
    // The height used for the labels is written back, so the bar matches them.
    if (own)
        own->m_height = h;
    setLayoutPending(true);
}

void TabBar::showBackground(TabItemDetail& tab, bool active) {
    if (!tab.label)
        return;
    // An item's texture id of -1 stands for the bar's default.
    int id;
    if (active)
        id = tab.item.activeTextureId == -1 ? kActiveTextureId : tab.item.activeTextureId;
    else
        id = tab.item.normalTextureId == -1 ? kNormalTextureId : tab.item.normalTextureId;
    tab.label->setTextureId(id, std::string());
}

void TabBar::setTabItemActive(unsigned index, bool notify) {
    if (index >= m_tabs.size() || static_cast<int>(index) == m_active || !m_tabs[index].laidOut)
        return;
    // Has to run while m_active still names the old tab.
    if (m_active >= 0 && static_cast<size_t>(m_active) < m_tabs.size())
        showBackground(m_tabs[m_active], false);
    showBackground(m_tabs[index], true);
    m_active = static_cast<int>(index);
    TabItemDelegate* delegate = m_tabs[index].item.delegate;
    if (notify && delegate) {
        // Comes last because the delegate may close the bar; no member is touched after the call.
        // The scope keeps a delegate retired meanwhile alive until it returns.
        CUIDeferredList::Scope pass;
        delegate->didTabItemEvent(index);
    }
}

// No delegate is told. The tab that was active can then be tapped again and will notify.
void TabBar::uiStateReset() {
    if (m_active >= 0 && static_cast<size_t>(m_active) < m_tabs.size())
        showBackground(m_tabs[m_active], false);
    m_active = -1;
}

// The pointer goes into the vector, so it may dangle after the next addTabItem().
const TabBar::TabItemDetail* TabBar::getTab(unsigned index) const {
    return index < m_tabs.size() ? &m_tabs[index] : nullptr;
}

// Null for an index out of range and for a tab not laid out yet.
CStatic* TabBar::getTabLabel(unsigned index) const {
    return index < m_tabs.size() ? m_tabs[index].label : nullptr;
}

} // namespace GEngine
