/*
 * Shows the last item of a stack: its title is drawn, its bar button items become real SKButton
 * subviews. Each change of the stack moves the onChanged hook to the new top item and calls
 * rebuild, which throws the buttons away and makes them again. The same rebuild runs when the top
 * item reports a change and when the bar is laid out.
 */
#include "Platform/shellkit/SKNavigationBar.h"

#include <algorithm>

#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKText.h"

namespace GEngine {

SKNavigationBar::SKNavigationBar(const SKRect& frame) : SKView(frame) {}

SKNavigationBar::~SKNavigationBar() { watch(false); }

// Acts on whichever item is on top now, so callers unhook before they touch m_items and hook again
// afterwards. Otherwise a covered item would go on rebuilding the bar.
void SKNavigationBar::watch(bool on) {
    SKNavigationItem* top = topItem();
    if (!top) return;
    if (!on) {
        top->onChanged = nullptr;
        return;
    }
    // The item may outlive the bar: it reaches the bar through a weak handle.
    std::weak_ptr<SKView> self = weak_from_this();
    top->onChanged = [self] {
        if (auto bar = self.lock()) static_cast<SKNavigationBar*>(bar.get())->rebuild();
    };
}

void SKNavigationBar::setItems(const std::vector<std::shared_ptr<SKNavigationItem>>& items) {
    watch(false);
    m_items = items;
    watch(true);
    rebuild();
}

void SKNavigationBar::pushItem(std::shared_ptr<SKNavigationItem> item) {
    if (!item) return;
    watch(false);
    m_items.push_back(std::move(item));
    watch(true);
    rebuild();
}

void SKNavigationBar::popItem() {
    if (m_items.empty()) return;
    watch(false);
    m_items.pop_back();
    watch(true);
    rebuild();
}

std::string SKNavigationBar::dumpText() const { return topItem() ? topItem()->title() : std::string(); }

void SKNavigationBar::rebuild() {
    // Only the buttons made here are removed; other subviews of the bar stay.
    for (auto& b : m_buttons) b->removeFromSuperview();
    m_buttons.clear();
    SKNavigationItem* top = topItem();
    if (top) {
        SKText::Style style;
        style.font = SKFont::boldSystem(12);
        auto add = [this](const std::shared_ptr<SKBarButtonItem>& item, bool left) {
            if (!item) return;
            // A title 24 points wide gives 44, raised to 50; on a 480-point bar the right button
            // then starts at 480 - 50 - 5 = 425. A title 110 wide gives 130, cut to 120.
            const double w = std::clamp(SKText::sizeWithFont(item->title(), SKFont::boldSystem(12)).width + 20, 50.0, 120.0);
            const double x = left ? 5 : frame().width - w - 5;
            auto button = std::make_shared<SKButton>(SKRect{x, 7, w, 30}, SK_BUTTON_CUSTOM);
            button->setTitle(item->title());
            button->setFont(SKFont::boldSystem(12));
            button->setBackgroundColor(item->style() == SK_BAR_BUTTON_DONE ? SKColor::rgb(40, 100, 220)
                                                                              : SKColor::rgb(80, 110, 150));
            button->setCornerRadius(5);
            button->setEnabled(item->enabled());
            // Weak, since the button does not own the item; once the item has gone a tap does
            // nothing.
            std::weak_ptr<SKBarButtonItem> weak = item;
            button->addAction([weak](SKButton&) {
                if (auto it = weak.lock()) it->trigger();
            });
            addSubview(button);
            m_buttons.push_back(button);
        };
        add(top->leftBarButtonItem(), true);
        add(top->rightBarButtonItem(), false);
    }
    setNeedsDisplay();
}

void SKNavigationBar::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    canvas.fillRect({0, 0, b.width, b.height / 2}, SKColor::rgb(134, 155, 184));
    canvas.fillRect({0, b.height / 2, b.width, b.height / 2}, SKColor::rgb(109, 132, 162));
    canvas.drawLine({0, b.height - 0.5}, {b.width, b.height - 0.5}, SKColor::rgb(45, 62, 86), 1);
    if (SKNavigationItem* top = topItem()) {
        SKText::Style style;
        style.font = SKFont::boldSystem(20);
        style.align = SK_TEXT_ALIGN_CENTER;
        style.lineBreak = SK_LINE_BREAK_TAIL_TRUNCATION;
        // Keeps 130 points free at each side, as a button reaches at most 5 + 120 = 125. A
        // 480-point bar leaves 220 for the title.
        canvas.drawText(top->title(), {130, 0, b.width - 260, b.height}, style, SKColor::white());
    }
}

} // namespace GEngine
