#pragma once
#include "FzClient/dialog/TopUpListener.h"

namespace GEngine {

// The positive button of a "not enough premium currency" box: asks the shell for
// the top-up screens and hides the box. The box owns it.
class PayDialogBtnListener : public TopUpListener {
public:
    void mouseClicked(const CUIMouseEvent& ev) override;
};

} // namespace GEngine
