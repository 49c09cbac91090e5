#include "FzClient/commctrl/QvFrameCloseListener.h"

#include "FzClient/commctrl/CFrameStack.h"

namespace GEngine {

void QvFrameCloseListener::mouseClicked(const CUIMouseEvent&) {
    // Whichever frame owns the button, the top one goes.
    CFrameStack::get().pop();
}

} // namespace GEngine
