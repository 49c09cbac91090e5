/*
 * Lays out a row of square buttons and runs the second bars that pop up above them. Items are at
 * first only recorded in m_items; updateLayout() later sizes their views, adds them as children
 * and gives them listeners, which call back into the bar by item index or close its second bars on
 * a click. A second bar is placed in the bar's parent when first opened, so that parent may
 * destroy it. Each placed one therefore has a guard, which placedSecond() checks before it hands
 * the pointer out.
 */
#include "FzClient/commctrl/CommandBar.h"

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CommandBar::CommandBar() : m_itemCount(0), m_padLeft(0), m_padTop(0), m_padRight(0), m_padBottom(0), m_spacing(0) {}

CommandBar::~CommandBar() {
    // Added buttons go with the children; the rest of what the items handed over
    // is ours.
    for (ItemInfo& item : m_items)
        dropOwned(item);
    m_items.clear();
}

CNode* CommandBar::Copy() {
    CommandBar* fresh = new CommandBar();
    finishCopy(fresh);
    fresh->m_padLeft = m_padLeft;
    fresh->m_padTop = m_padTop;
    fresh->m_padRight = m_padRight;
    fresh->m_padBottom = m_padBottom;
    fresh->m_spacing = m_spacing;
    return fresh;
}

void CommandBar::onCreate() {
    updateLayout();
}

void CommandBar::setVisible(bool visible) {
    if (!visible)
        hidenSecondBar();
    CFrame::setVisible(visible);
}

// The index equals the item's position in m_items: m_itemCount goes up with each push and returns
// to 0 only when clearUIState() empties the list.
unsigned CommandBar::addCommandItem(CommandItem& item) {
    ItemInfo info;
    info.view = item.view;
    info.listener = item.listener;
    info.second = item.second;
    info.index = m_itemCount++;
    m_items.push_back(std::move(info));
    return m_items.back().index;
}

ItemInfo* CommandBar::valueItemInfo(unsigned index) {
    return findItem(index);
}

ItemInfo* CommandBar::findItem(unsigned index) {
    for (ItemInfo& item : m_items)
        if (item.index == index)
            return &item;
    return nullptr;
}

void CommandBar::setCommandPadding(int left, int top, int right, int bottom) {
    m_padLeft = left;
    m_padTop = top;
    m_padRight = right;
    m_padBottom = bottom;
}

// A bar 60 high with paddings of 4 and 6 gives 50. Paddings larger than the height give a negative
// size, which updateLayout() turns away.
int CommandBar::getItemSize() const {
    const CUIRelativeLayoutParams* lp = getLayoutParams();
    return lp ? lp->m_height - m_padTop - m_padBottom : 0;
}

void CommandBar::updateLayout() {
    CUIRelativeLayoutParams* own = getLayoutParams();
    if (!own || own->m_width < 0 || own->m_height < 0)
        return;
    setMinTouchArea(kTouchSize, kTouchSize, false);
    const int s = getItemSize();
    if (s <= 0)
        return;
    int room = own->m_width - m_padLeft - m_padRight;
    for (ItemInfo& item : m_items) {
        // The item whose left edge still fits is laid out even when it sticks out.
        if (room < 0)
            break;
        // Taken off before the view check, so an item without a view still uses up its place, just
        // as the margin below counts it through the index. With room 200, size 60 and no spacing,
        // room goes 140, 80, 20, -40: four items are laid out and a fifth is not.
        room -= s;
        CView* v = item.view;
        if (!v)
            continue;
        v->setSize(s, s);
        if (CUIRelativeLayoutParams* lp = v->getLayoutParams()) {
            // The rules are rebuilt on each call, since updateLayout() may run again for a view
            // that already carries them.
            lp->clearRules();
            lp->addRule(RULE_CENTER_VERTICAL, this);
            lp->addRule(RULE_PARENT_LEFT, this);
            lp->addRule(RULE_PARENT_BOTTOM, this);
            // With left padding 10, size 50 and spacing 5, item 2 starts at 10 + 2 * 55 = 120.
            lp->setMargin(m_padLeft + static_cast<int>(item.index) * (s + m_spacing), m_padTop, 0, m_padBottom);
        }
        // Size and margin are renewed on each call, but listeners and parent are given once; a
        // second pass would stack another listener on the button.
        if (item.added)
            continue;
        item.added = true;
        if (item.second) {
            // item.listener is not handed on here, so it stays with the item until dropOwned()
            // retires it.
            SecondBarListener* l = new SecondBarListener(this, item.index);
            v->addMouseListener(l);
            v->setViewListener(l);
        } else {
            v->addMouseListener(new ItemListener(this, item.listener));
            item.listener = nullptr; // the item listener's now
        }
        addChild(v, kTouchSize, kTouchSize, true);
    }
    setLayoutPending(true);
}

CommandBar* CommandBar::placedSecond(ItemInfo& item) {
    if (!item.secondAdded)
        return nullptr;
    if (!item.secondGuard || !item.secondGuard->alive()) {
        // Its parent destroyed it.
        item.second = nullptr;
        item.secondAdded = false;
        item.secondGuard.reset();
        return nullptr;
    }
    return item.second;
}

CommandBar* CommandBar::getPlacedSecondBar(unsigned index) {
    ItemInfo* item = findItem(index);
    return item ? placedSecond(*item) : nullptr;
}

void CommandBar::closeSecond(unsigned index) {
    ItemInfo* item = findItem(index);
    CommandBar* second = item ? placedSecond(*item) : nullptr;
    if (!second || !second->isVisible())
        return;
    CViewGuard watch(second);
    // The hook may run screen code that destroys the second bar, so the guard is asked again
    // before the bar is hidden.
    secondBarWillHiden();
    if (watch)
        second->setVisible(false);
}

// A bar not placed yet is placed and then shown, whatever its visible flag says; a placed one is
// closed when visible and opened when not.
void CommandBar::toggleSecond(unsigned index) {
    ItemInfo* item = findItem(index);
    if (!item || !item->second)
        return;
    CommandBar* second = placedSecond(*item);
    if (!second) {
        second = item->second;
        addSecondCommand(second, index);
        // addSecondCommand() gives up when it finds no view to put the bar in. The item is then
        // still unplaced and there is nothing to open.
        if (!placedSecond(*item))
            return;
    } else if (second->isVisible()) {
        CViewGuard watch(second);
        secondBarWillHiden();
        if (watch)
            second->setVisible(false);
        return;
    }
    CViewGuard watch(second);
    secondBarWillShow();
    if (watch)
        second->setVisible(true);
}

void CommandBar::showSecnodBar(unsigned index) {
    // The others close before this one opens, so the hooks end with the open one.
    std::vector<unsigned> others;
    // Indexes are collected, not pointers, because closeSecond() runs a hook that could change
    // m_items during the loop. closeSecond() looks each index up again and ignores one that is
    // gone.
    for (const ItemInfo& item : m_items)
        if (item.index != index)
            others.push_back(item.index);
    for (unsigned other : others)
        closeSecond(other);
    toggleSecond(index);
}

void CommandBar::hidenSecondBar() {
    std::vector<unsigned> indexes;
    for (const ItemInfo& item : m_items)
        indexes.push_back(item.index);
    for (unsigned index : indexes)
        closeSecond(index);
}

void CommandBar::hidenSecondBar(unsigned index) {
    closeSecond(index);
}

void CommandBar::addSecondCommand(CommandBar* second, unsigned index) {
    ItemInfo* item = findItem(index);
    if (!item || !second || second == this)
        return;
    CView* parent = getParentView();
    if (!parent) {
        CUIManager* ui = CUIManager::peekInstance();
        parent = ui ? ui->getContentView() : nullptr;
    }
    if (!parent)
        return;
    // placedSecond() comes first so that a bar its parent already destroyed is forgotten here and
    // not deleted a second time below. Passing the bar that is already placed deletes nothing and
    // just positions it again.
    if (CommandBar* placed = placedSecond(*item)) {
        if (placed != second)
            delete placed;
    } else if (item->second && item->second != second && !item->second->getParent()) {
        delete item->second; // never placed: ours alone
    }
    item->second = second;
    item->secondAdded = true;
    item->secondGuard = std::make_unique<CViewGuard>(second);

    const int s = getItemSize();
    const CUIRelativeLayoutParams* slp = second->getLayoutParams();
    // A negative layout width is not a fixed size, so the view's present width stands in for it.
    const int w = slp && slp->m_width >= 0 ? slp->m_width : second->getWidth();
    if (CUIRelativeLayoutParams* lp = second->getLayoutParams()) {
        lp->clearRules();
        lp->addRule(RULE_ABOVE, this);
        lp->addRule(RULE_PARENT_LEFT, parent);
        // Measured from the bar's own left edge when the bar shares the parent, so
        // the second bar stays above its button wherever the bar sits.
        lp->addRule(RULE_ALIGN_LEFT, this);
        // Centred over the button, whether wider or narrower than it.
        lp->m_leftMargin = (s - w) / 2 + static_cast<int>(index) * (m_spacing + s) + m_padLeft;
    }
    parent->addChild(second, kTouchSize, kTouchSize, true);
    second->setLayoutPending(true);
}

void CommandBar::dropOwned(ItemInfo& item) {
    if (!item.added && item.view && !item.view->getParent())
        delete item.view;
    item.view = nullptr;
    // Null for a plain button that was laid out, as its ItemListener took the listener over and
    // deletes it.
    CUIDeferredList::retire(item.listener);
    item.listener = nullptr;
    // A placed bar that still lives is deleted even though the parent holds it. If the parent
    // destroyed it, placedSecond() has just cleared item.second, so the other branch finds nothing
    // to delete.
    if (CommandBar* placed = placedSecond(item))
        delete placed;
    else if (!item.secondAdded && item.second && !item.second->getParent())
        delete item.second;
    item.second = nullptr;
    item.secondAdded = false;
    item.secondGuard.reset();
}

void CommandBar::clearUIState() {
    m_itemCount = 0;
    m_padLeft = m_padTop = m_padRight = m_padBottom = 0;
    m_spacing = 0;
    // The items move to a local list first, so code that runs while they are being deleted finds
    // the bar already empty.
    std::vector<ItemInfo> items;
    items.swap(m_items);
    for (ItemInfo& item : items)
        dropOwned(item);
}

void CommandBar::removeAllChilds() {
    // Comes before the children are destroyed, so that no item is left pointing at a dead view.
    clearUIState();
    CFrame::removeAllChilds();
}

ItemListener::ItemListener(CommandBar* bar, CUIMouseListener* wrapped) : m_pBar(bar), m_pWrapped(wrapped) {}

ItemListener::~ItemListener() {
    // This listener itself only goes once its view's dispatch is over, so the
    // screen's listener is not running here.
    delete m_pWrapped;
}

void ItemListener::mouseClicked(const CUIMouseEvent& ev) {
    if (m_pBar)
        m_pBar->hidenSecondBar();
    if (m_pWrapped)
        m_pWrapped->mouseClicked(ev);
}

void ItemListener::mouseDown(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseDown(ev);
}

void ItemListener::mouseEntered(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseEntered(ev);
}

void ItemListener::mouseExited(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseExited(ev);
}

void ItemListener::mouseUp(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseUp(ev);
}

void ItemListener::mouseMove(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseMove(ev);
}

// The bar looks the item up at the time of the click, so a second bar destroyed in the meantime is
// not touched.
void SecondBarListener::mouseClicked(const CUIMouseEvent&) {
    if (m_pBar)
        m_pBar->showSecnodBar(m_index);
}

void SecondBarListener::OnActive(eViewState state) {
    if (state != VIEW_STATE_DEACTIVATED || !m_pBar)
        return;
    // The focus leaves the button as soon as a finger goes down anywhere else, the
    // second bar's own buttons included: closing it then would take the bar away
    // from under the finger before its button could be clicked.
    CUIEventManager* events = CUIEventManager::peekInstance();
    CView* pressed = events ? events->getPressedView() : nullptr;
    // Null when the second bar was never placed or is already destroyed; the close below then does
    // nothing.
    CView* second = m_pBar->getPlacedSecondBar(m_index);
    if (pressed && second && (pressed == second || pressed->isChildOf(second)))
        return;
    m_pBar->hidenSecondBar(m_index);
}

} // namespace GEngine
