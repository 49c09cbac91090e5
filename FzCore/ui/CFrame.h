#pragma once
#include "FzCore/ui/CView.h"

namespace GEngine {

// The container of every panel, dialog, cell and screen: a view whose own quad is
// never drawn (alpha 0); its children are.
class CFrame : public CView {
public:
    CFrame();
    CNode* Copy() override;
};

} // namespace GEngine
