#pragma once
#include "FzClient/data/IErrorPresenter.h"

namespace GEngine {

// The data layer's notices as the UI manager's toast. Shows nothing while there
// is no UI manager (before the client is up, after it went down). Called with
// the game lock held, like every other view change.
class ToastPresenter : public IErrorPresenter {
public:
    void showToast(const std::string& text, int durationMs, bool modal) override;
};

} // namespace GEngine
