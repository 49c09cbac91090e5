#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

// A row of segments, one selected (-1: none); a tap on another selects it and
// runs the actions.
class SKSegmentedControl : public SKView {
public:
    SKSegmentedControl(const SKRect& frame, const std::vector<std::string>& items);

    int selectedIndex() const { return m_selected; }
    // Programmatic: no actions run; out of range selects none.
    void setSelectedIndex(int index);
    int numberOfSegments() const { return static_cast<int>(m_items.size()); }
    const std::string& titleForSegment(int index) const;
    void addAction(std::function<void(SKSegmentedControl&)> action);

    const char* className() const override { return "SKSegmentedControl"; }
    std::string dumpText() const override;
    std::string dumpState() const override { return "selected=" + std::to_string(m_selected); }
    bool touchBegan(SKPoint) override { return true; }
    void touchEnded(SKPoint p, bool inside) override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    std::vector<std::string> m_items;
    int m_selected = -1;
    std::vector<std::function<void(SKSegmentedControl&)>> m_actions;
};

} // namespace GEngine
