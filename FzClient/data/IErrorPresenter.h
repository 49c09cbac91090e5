#pragma once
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
void setErrorPresenter(IErrorPresenter* presenter);
IErrorPresenter* getErrorPresenter();

} // namespace GEngine
