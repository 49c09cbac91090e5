#pragma once

namespace GEngine {

// Told when the player makes a tab of a tab bar the active one.
class TabItemDelegate {
public:
    virtual ~TabItemDelegate() = default;
    virtual void didTabItemEvent(unsigned index) = 0;
};

} // namespace GEngine
