#pragma once

namespace GEngine {

// Keys the shell's controls act on; the hosts map their own key codes to these.
enum e_SKKey {
    SK_KEY_NONE = 0,
    SK_KEY_RETURN,
    SK_KEY_BACKSPACE,
    SK_KEY_DELETE,
    SK_KEY_TAB,
    SK_KEY_ESCAPE,
    SK_KEY_LEFT,
    SK_KEY_RIGHT,
    SK_KEY_UP,
    SK_KEY_DOWN,
    SK_KEY_HOME,
    SK_KEY_END,
    SK_KEY_A,
    SK_KEY_C,
    SK_KEY_V,
    SK_KEY_X,
};

enum e_SKKeyModifier {
    SK_MOD_NONE = 0,
    SK_MOD_SHIFT = 1,
    SK_MOD_CTRL = 2,
};

} // namespace GEngine
