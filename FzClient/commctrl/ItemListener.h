#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CommandBar;

// The listener a command bar gives a plain button: a click first closes the bar's
// second bars, then reaches the screen's listener; other touches go straight to
// it. Owns the screen's listener.
class ItemListener : public CUIMouseListener {
public:
    ItemListener(CommandBar* bar, CUIMouseListener* wrapped);
    ~ItemListener() override;
    ItemListener(const ItemListener&) = delete;
    ItemListener& operator=(const ItemListener&) = delete;

    void mouseClicked(const CUIMouseEvent& ev) override;
    void mouseDown(const CUIMouseEvent& ev) override;
    void mouseEntered(const CUIMouseEvent& ev) override;
    void mouseExited(const CUIMouseEvent& ev) override;
    void mouseUp(const CUIMouseEvent& ev) override;
    void mouseMove(const CUIMouseEvent& ev) override;

    CUIMouseListener* getWrapped() const { return m_pWrapped; }

private:
    CommandBar* m_pBar; // holds the button that holds this listener
    CUIMouseListener* m_pWrapped;
};

} // namespace GEngine
