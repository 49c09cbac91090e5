/*
 * Keeps an on/off state and flips it when a touch ends inside. The new state is stored before the
 * actions run, so they can read it from the switch they are given. Setting the state from code
 * asks for a redraw only on a change and runs no actions.
 */
#include "Platform/shellkit/SKSwitch.h"

#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

SKSwitch::SKSwitch(SKPoint origin) : SKView({origin.x, origin.y, kWidth, kHeight}) {}

void SKSwitch::setOn(bool on) {
    if (on == m_on) return;
    m_on = on;
    setNeedsDisplay();
}

void SKSwitch::addAction(std::function<void(SKSwitch&)> action) {
    if (action) m_actions.push_back(std::move(action));
}

void SKSwitch::touchEnded(SKPoint, bool inside) {
    if (!inside) return;
    setOn(!m_on);
    // Keeps the switch alive if an action releases its last other owner; the copy below lets an
    // action add further ones during the loop.
    std::shared_ptr<SKView> keep = shared_from_this();
    const auto actions = m_actions;
    for (const auto& action : actions) action(*this);
}

void SKSwitch::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    canvas.fillRoundedRect(b, b.height / 2, m_on ? SKColor::rgb(0, 127, 234) : SKColor::rgb(238, 238, 238));
    canvas.strokeRoundedRect(b, b.height / 2, SKColor::rgb(150, 150, 150), 1);
    SKText::Style style;
    style.font = SKFont::boldSystem(13);
    style.align = SK_TEXT_ALIGN_CENTER;
    // One point is left free above and below: a height of 27 gives a knob of 25. The label gets
    // the remaining 54 points on the side away from the knob.
    const double knob = b.height - 2;
    if (m_on)
        canvas.drawText("开", {0, 0, b.width - knob, b.height}, style, SKColor::white());
    else
        canvas.drawText("关", {knob, 0, b.width - knob, b.height}, style, SKColor::rgb(100, 100, 100));
    // When on, the knob starts at 79 - 25 - 1 = 53, leaving one point at the right edge as it has
    // at the left when off.
    const double x = m_on ? b.width - knob - 1 : 1;
    canvas.fillCircle({x + knob / 2, b.height / 2}, knob / 2, SKColor::white());
    canvas.strokeRoundedRect({x, 1, knob, knob}, knob / 2, SKColor::rgb(160, 160, 160), 1);
}

} // namespace GEngine
