#pragma once

namespace GEngine {

class CView;
class CUIMouseListener;
class CommandBar;

// What a screen hands to CommandBar::addCommandItem for one button. The bar takes
// the view, the listener and the second bar over from then on.
struct CommandItem {
    // The button.
    CView* view = nullptr;
    // Told of the button's touches (an item with a second bar does not use it).
    CUIMouseListener* listener = nullptr;
    // Pops up above the button when it is tapped; null for a plain button.
    CommandBar* second = nullptr;
};

} // namespace GEngine
