#pragma once
#include "FzCore/ui/CUIMouseEvent.h"

namespace GEngine {

// Touch callbacks of one view; the view owns its listener. A view without a
// listener hands its touches to its parent's. A callback may replace the listener
// of its own view or destroy that view: the old listener lives until the current
// dispatch is over.
class CUIMouseListener {
public:
    virtual ~CUIMouseListener() = default;
    virtual void mouseClicked(const CUIMouseEvent&) {}
    virtual void mouseDown(const CUIMouseEvent&) {}
    virtual void mouseEntered(const CUIMouseEvent&) {}
    virtual void mouseExited(const CUIMouseEvent&) {}
    virtual void mouseUp(const CUIMouseEvent&) {}
    virtual void mouseMove(const CUIMouseEvent&) {}
};

} // namespace GEngine
