#pragma once
#include <string>

namespace GEngine {

class TabItemDelegate;

// What a screen fills in for one tab and hands to TabBar::addTabItem (which keeps
// a copy). The bar takes ownership of the delegate; several tabs may share one.
struct TabItem {
    std::string text;
    TabItemDelegate* delegate = nullptr;
    // View id of the tab's label.
    int labelId = -1;
    // A further picture, not used by the bar.
    int textureId = -1;
    // Backgrounds; -1 takes the bar's defaults.
    int normalTextureId = -1;
    int activeTextureId = -1;

    // Textures back to -1, no delegate, no text (the label id stays).
    void clear() {
        textureId = -1;
        normalTextureId = -1;
        activeTextureId = -1;
        delegate = nullptr;
        text.clear();
    }
};

} // namespace GEngine
