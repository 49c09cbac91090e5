#pragma once
#include <memory>

#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CView;
class CUIMouseListener;
class CommandBar;

// One button of a command bar, as the bar keeps it.
struct ItemInfo {
    CView* view = nullptr;
    CUIMouseListener* listener = nullptr;
    CommandBar* second = nullptr;
    unsigned index = 0;
    // The view is a child of the bar (and wears the bar's listener).
    bool added = false;
    // The second bar was placed beside the bar; its parent holds it as a child.
    bool secondAdded = false;
    // Watches a placed second bar, which its parent may destroy first.
    std::unique_ptr<CViewGuard> secondGuard;
};

} // namespace GEngine
