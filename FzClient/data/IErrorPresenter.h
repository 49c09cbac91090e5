#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <string>

namespace GEngine {

// Where the data layer's notices go on screen. The UI installs one at start-up
// (toasts through the UI manager); without one, notices are dropped.
class IErrorPresenter {
public:
    virtual ~IErrorPresenter() = default;
    // A toast with a GBK text; durationMs below 1 means the default duration.
    virtual void showToast(const std::string& text, int durationMs, bool modal) = 0;
};

// Installs the presenter (not owned); null removes it.
inline void setErrorPresenter(IErrorPresenter* presenter) { CInstallSlot<IErrorPresenter>::install(presenter); }
inline IErrorPresenter* getErrorPresenter() { return CInstallSlot<IErrorPresenter>::installed(); }

} // namespace GEngine
