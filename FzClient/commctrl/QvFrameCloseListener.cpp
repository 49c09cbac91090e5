#include "FzClient/commctrl/QvFrameCloseListener.h"

#include "FzClient/NavigateAction.h"

namespace GEngine {

void QvFrameCloseListener::mouseClicked(const CUIMouseEvent&) {
    // Whichever frame owns the button, the top one goes.
    NavigateAction::popQvFrame();
}

} // namespace GEngine
