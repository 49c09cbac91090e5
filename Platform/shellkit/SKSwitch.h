#pragma once
#include <functional>
#include <vector>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

// An on/off switch of 79 x 27 points; a tap flips it and runs its actions.
class SKSwitch : public SKView {
public:
    static constexpr double kWidth = 79, kHeight = 27;
    explicit SKSwitch(SKPoint origin = {});

    bool on() const { return m_on; }
    // Programmatic: no actions run.
    void setOn(bool on);
    void addAction(std::function<void(SKSwitch&)> action);

    const char* className() const override { return "SKSwitch"; }
    std::string dumpState() const override { return m_on ? "on" : "off"; }
    bool touchBegan(SKPoint) override { return true; }
    void touchEnded(SKPoint, bool inside) override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    bool m_on = false;
    std::vector<std::function<void(SKSwitch&)>> m_actions;
};

} // namespace GEngine
