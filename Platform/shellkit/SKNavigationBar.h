#pragma once
#include <memory>
#include <vector>

#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKButton;

// The 44-point bar at the top of a screen: the top item's title in the middle,
// its left and right buttons at the sides.
class SKNavigationBar : public SKView {
public:
    static constexpr double kHeight = 44;
    explicit SKNavigationBar(const SKRect& frame = {0, 0, 480, kHeight});
    ~SKNavigationBar() override;

    void setItems(const std::vector<std::shared_ptr<SKNavigationItem>>& items);
    void pushItem(std::shared_ptr<SKNavigationItem> item);
    void popItem();
    SKNavigationItem* topItem() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    const std::vector<std::shared_ptr<SKNavigationItem>>& items() const { return m_items; }

    const char* className() const override { return "SKNavigationBar"; }
    std::string dumpText() const override;
    bool touchBegan(SKPoint) override { return true; }  // the bar is not see-through

protected:
    void drawContent(SKCanvas& canvas) override;
    void layoutSubviews() override { rebuild(); }

private:
    void rebuild();
    void watch(bool on);

    std::vector<std::shared_ptr<SKNavigationItem>> m_items;
    std::vector<std::shared_ptr<SKButton>> m_buttons;
};

} // namespace GEngine
