#pragma once
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIViewListener.h"

namespace GEngine {

class CommandBar;

// The listener of a button that carries a second bar, in both listener slots of
// the button (which owns it once): a click opens or closes the second bar, and the
// button losing the focus closes it, unless the finger went down on the second bar
// itself.
class SecondBarListener : public CUIMouseListener, public CUIViewListener {
public:
    SecondBarListener(CommandBar* bar, unsigned index) : m_pBar(bar), m_index(index) {}

    void mouseClicked(const CUIMouseEvent& ev) override;
    void OnActive(eViewState state) override;

    unsigned getIndex() const { return m_index; }

private:
    CommandBar* m_pBar; // holds the button that holds this listener
    unsigned m_index;
};

} // namespace GEngine
