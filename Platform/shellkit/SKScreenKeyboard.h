#pragma once
#include "Platform/shellkit/IScreenKeyboard.h"

namespace GEngine {

// A keyboard of a fixed height: 0 on a desktop, kPhoneHeight when the settings
// ask for screen_keyboard=1.
class SKScreenKeyboard : public IScreenKeyboard {
public:
    static constexpr double kPhoneHeight = 162;
    explicit SKScreenKeyboard(double height = 0) : m_height(height) {}
    double height() const override { return m_height; }

private:
    double m_height;
};

} // namespace GEngine
