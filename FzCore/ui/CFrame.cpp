/*
 * Builds and copies a view that starts with alpha 0.
 */
#include "FzCore/ui/CFrame.h"

namespace GEngine {

CFrame::CFrame() {
    setAlpha(0.0f);
}

CNode* CFrame::Copy() {
    return finishCopy(new CFrame());
}

} // namespace GEngine
