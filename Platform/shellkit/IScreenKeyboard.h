#pragma once

namespace GEngine {

// The on-screen keyboard a focused text field brings up. A desktop has none (its
// height is 0); tests that need the phone's layout use one of 162 points.
class IScreenKeyboard {
public:
    virtual ~IScreenKeyboard() = default;
    // Height in points while shown.
    virtual double height() const = 0;
};

} // namespace GEngine
