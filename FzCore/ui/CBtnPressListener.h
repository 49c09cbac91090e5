#pragma once

namespace GEngine {

// Told on every frame a button is drawn whether it is held down (for buttons that
// repeat while pressed). The button owns it.
class CBtnPressListener {
public:
    virtual ~CBtnPressListener() = default;
    virtual void OnPress(float dt, bool pressed) = 0;
};

} // namespace GEngine
