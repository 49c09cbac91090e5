#pragma once

namespace GEngine {

// Told when the player ticks or unticks a check box.
class ClickViewDelegate {
public:
    virtual ~ClickViewDelegate() = default;
    virtual void didOnClick() = 0;
};

} // namespace GEngine
