/*
 * Turns a click on one of the single-animal screen's buttons into a call on its frame, chosen by
 * the stored kind; other kinds are ignored and no state changes here.
 */
#include "FzClient/mainFrame/CSingleMainListener.h"

#include "FzClient/mainFrame/CSingleMainFrame.h"

namespace GEngine {

void CSingleMainListener::mouseClicked(const CUIMouseEvent&) {
    switch (m_nKind) {
    case SINGLE_MAIN_NEXT:
        m_pFrame->showNextAnimal();
        break;
    case SINGLE_MAIN_PREV:
        m_pFrame->showPrevAnimal();
        break;
    case SINGLE_MAIN_BACK:
        m_pFrame->processBack();
        break;
    case SINGLE_MAIN_LIGATION:
        m_pFrame->processLigation();
        break;
    default:
        break;
    }
}

} // namespace GEngine
