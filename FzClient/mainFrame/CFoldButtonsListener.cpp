/*
 * Hands a tap on the fold button to the main screen's actions, or to refuseMainAction when
 * getMainScreenActions gives null.
 */
#include "FzClient/mainFrame/CFoldButtonsListener.h"

#include "FzClient/mainFrame/IMainScreenActions.h"

namespace GEngine {

void CFoldButtonsListener::mouseClicked(const CUIMouseEvent&) {
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->foldButtonClicked(m_pFrame);
    else
        refuseMainAction("fold button", 0);
}

} // namespace GEngine
