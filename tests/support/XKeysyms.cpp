/*
 * Walks the server's keycodes from the highest down and puts one keysym on each code that has no
 * symbol at all; the result is true only when every keysym found a place.
 */
#include "tests/support/XKeysyms.h"

#include <X11/Xlib.h>

namespace tillora::test {

bool bindKeysyms(const std::string& display, const std::vector<unsigned long>& keysyms) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(d, &low, &high);
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &perCode);
    size_t next = 0;
    for (int code = high; code >= low && next < keysyms.size(); --code) {
        bool free = true;
        for (int k = 0; k < perCode; ++k) free = free && map[(code - low) * perCode + k] == NoSymbol;
        if (!free) continue;
        // The same symbol for both levels, so Shift makes no difference.
        KeySym sym[2] = {keysyms[next], keysyms[next]};
        XChangeKeyboardMapping(d, code, 2, sym, 1);
        ++next;
    }
    XFree(map);
    XSync(d, False);
    XCloseDisplay(d);
    return next == keysyms.size();
}

} // namespace tillora::test
