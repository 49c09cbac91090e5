#pragma once
#include <vector>

#include "FzClient/commctrl/CommandItem.h"
#include "FzClient/commctrl/ItemInfo.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIViewListener.h"

namespace GEngine {

// A row of square command buttons. The buttons are as high as the bar less its
// top and bottom padding and are placed left to right; those that start beyond the
// bar's width are left out. A button may carry a second bar that pops up above it
// when the button is tapped and closes on a second tap, on a tap elsewhere, or when
// another button is tapped.
//
// The bar owns what its items hand over: the views (children once laid out), the
// listeners and the second bars (children of the bar's parent once shown).
class CommandBar : public CFrame {
public:
    static constexpr int kTouchSize = 48;

    CommandBar();
    ~CommandBar() override;

    // The look only: the copy has no items.
    CNode* Copy() override;
    void onCreate() override;
    // Hiding the bar first closes its second bars.
    void setVisible(bool visible) override;

    // Appends the item; returns its index (0, 1, ...). Call updateLayout() after.
    unsigned addCommandItem(CommandItem& item);
    // Null when out of range.
    ItemInfo* valueItemInfo(unsigned index);
    void setCommandPadding(int left, int top, int right, int bottom);
    void setItemSpacing(int spacing) { m_spacing = spacing; }
    // Sizes and places the items that fit and adds those not added yet. Nothing
    // while the bar's layout size is not fixed.
    void updateLayout();

    // Opens the second bar of the item (placing it the first time), or closes it
    // when it is open; every other second bar closes.
    void showSecnodBar(unsigned index);
    // Closes every open second bar.
    void hidenSecondBar();
    void hidenSecondBar(unsigned index);
    // Places second above the item's button, in the bar's parent (the UI content
    // layer for a bar without parent). A different second bar placed before for the
    // item is deleted.
    void addSecondCommand(CommandBar* second, unsigned index);
    // The item's second bar while it is placed (and not destroyed by its parent),
    // else null.
    CommandBar* getPlacedSecondBar(unsigned index);

    // Forgets every item: views and listeners never added are deleted, every second
    // bar is deleted; paddings and spacing back to 0. Added views stay children.
    void clearUIState();
    // clearUIState(), then every child destroyed.
    void removeAllChilds();

    // Hooks for screens: a second bar is about to open or to close.
    virtual void secondBarWillShow() {}
    virtual void secondBarWillHiden() {}

    unsigned getItemCount() const { return static_cast<unsigned>(m_items.size()); }
    int getItemSize() const;
    int getPaddingLeft() const { return m_padLeft; }
    int getPaddingTop() const { return m_padTop; }
    int getPaddingRight() const { return m_padRight; }
    int getPaddingBottom() const { return m_padBottom; }
    int getItemSpacing() const { return m_spacing; }

private:
    ItemInfo* findItem(unsigned index);
    static CommandBar* placedSecond(ItemInfo& item);
    // Closes the item's second bar when it is open (the hook first).
    void closeSecond(unsigned index);
    // Opens or closes the item's second bar (the hook first).
    void toggleSecond(unsigned index);
    // Deletes what the item still owns outside the bar's children.
    static void dropOwned(ItemInfo& item);

    unsigned m_itemCount;
    int m_padLeft;
    int m_padTop;
    int m_padRight;
    int m_padBottom;
    int m_spacing;
    std::vector<ItemInfo> m_items;
};

// The listener a command bar gives a plain button: a click first closes the bar's
// second bars, then reaches the screen's listener; other touches go straight to
// it. Owns the screen's listener.
class ItemListener : public CUIMouseListener {
public:
    ItemListener(CommandBar* bar, CUIMouseListener* wrapped);
    ~ItemListener() override;
    ItemListener(const ItemListener&) = delete;
    ItemListener& operator=(const ItemListener&) = delete;

    void mouseClicked(const CUIMouseEvent& ev) override;
    void mouseDown(const CUIMouseEvent& ev) override;
    void mouseEntered(const CUIMouseEvent& ev) override;
    void mouseExited(const CUIMouseEvent& ev) override;
    void mouseUp(const CUIMouseEvent& ev) override;
    void mouseMove(const CUIMouseEvent& ev) override;

    CUIMouseListener* getWrapped() const { return m_pWrapped; }

private:
    CommandBar* m_pBar; // holds the button that holds this listener
    CUIMouseListener* m_pWrapped;
};

// The listener of a button that carries a second bar, in both listener slots of
// the button (which owns it once): a click opens or closes the second bar, and the
// button losing the focus closes it, unless the finger went down on the second bar
// itself.
class SecondBarListener : public CUIMouseListener, public CUIViewListener {
public:
    SecondBarListener(CommandBar* bar, unsigned index) : m_pBar(bar), m_index(index) {}

    void mouseClicked(const CUIMouseEvent& ev) override;
    void OnActive(eViewState state) override;

    unsigned getIndex() const { return m_index; }

private:
    CommandBar* m_pBar; // holds the button that holds this listener
    unsigned m_index;
};

// The listener of a bar's button that the bar tells apart by a kind: a click runs
// bar->processCommand(kind). The bar outlives the listener: it holds the button,
// or its screen outlives the box that holds one.
template <class Bar, class Kind = int>
class CommandKindListener : public CUIMouseListener {
public:
    CommandKindListener(Bar* bar, Kind kind) : m_pBar(bar), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent&) override { m_pBar->processCommand(m_nKind); }

    Kind getKind() const { return m_nKind; }

private:
    Bar* m_pBar;
    Kind m_nKind;
};

} // namespace GEngine
