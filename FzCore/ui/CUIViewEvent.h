#pragma once
#include "FzCore/ui/CUIEvent.h"

namespace GEngine {

// An event about a view rather than a finger: type 8 when a view is hidden. Game
// code also posts one of type 3 to tap a view (the tap lands on the view's centre).
class CUIViewEvent : public CUIEvent {
public:
    CUIViewEvent(int type, CView* view) : CUIEvent(type, view) {}
};

} // namespace GEngine
