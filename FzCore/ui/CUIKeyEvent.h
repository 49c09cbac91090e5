#pragma once
#include "FzCore/ui/CUIEvent.h"

namespace GEngine {

// Key events (types 6 and 7). Nothing produces them yet; views may handle them in
// processKeyEvent.
class CUIKeyEvent : public CUIEvent {
public:
    CUIKeyEvent(int type, CView* view, int key) : CUIEvent(type, view), m_key(key) {}
    int getKey() const { return m_key; }

private:
    int m_key;
};

} // namespace GEngine
