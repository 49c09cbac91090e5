#pragma once
#include "FzCore/ui/UIDefines.h"

namespace GEngine {

// Told when its view gets the focus (VIEW_STATE_ACTIVATED) or loses it
// (VIEW_STATE_DEACTIVATED). Owned by the view.
class CUIViewListener {
public:
    virtual ~CUIViewListener() = default;
    virtual void OnActive(eViewState) {}
};

} // namespace GEngine
