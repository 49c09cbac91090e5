#pragma once
#include <string>
#include <vector>

namespace tillora::test {

// Binds the keysyms to keycodes the server leaves free. xdotool types a
// character missing from the keymap by binding a scratch keycode and taking it
// back at once, and a client slow to read its events (a loaded machine) may look
// the keycode up after it is gone; bound beforehand and typed slowly, the
// characters arrive.
// Keysyms as X numbers them (0x1000000 + the code point for Unicode ones).
bool bindKeysyms(const std::string& display, const std::vector<unsigned long>& keysyms);

} // namespace tillora::test
