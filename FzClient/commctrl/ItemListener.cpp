#include "FzClient/commctrl/ItemListener.h"

#include "FzClient/commctrl/CommandBar.h"

namespace GEngine {

ItemListener::ItemListener(CommandBar* bar, CUIMouseListener* wrapped) : m_pBar(bar), m_pWrapped(wrapped) {}

ItemListener::~ItemListener() {
    // This listener itself only goes once its view's dispatch is over, so the
    // screen's listener is not running here.
    delete m_pWrapped;
}

void ItemListener::mouseClicked(const CUIMouseEvent& ev) {
    if (m_pBar)
        m_pBar->hidenSecondBar();
    if (m_pWrapped)
        m_pWrapped->mouseClicked(ev);
}

void ItemListener::mouseDown(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseDown(ev);
}

void ItemListener::mouseEntered(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseEntered(ev);
}

void ItemListener::mouseExited(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseExited(ev);
}

void ItemListener::mouseUp(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseUp(ev);
}

void ItemListener::mouseMove(const CUIMouseEvent& ev) {
    if (m_pWrapped)
        m_pWrapped->mouseMove(ev);
}

} // namespace GEngine
