#pragma once

namespace GEngine {

class CButton;

// No picture, no pressed picture or no view id.
constexpr int kCommButtonNone = -1;

// How a button's pressed picture shows while a finger holds it.
enum e_pressed_look {
    PRESSED_INSTEAD = 0, // drawn instead of the normal picture
    PRESSED_OVER = 1,    // drawn over the normal look
};

// The plain button of the game's screens and bars: a picture, a pressed picture
// and how it shows, a view id and an alpha. Size and place are the caller's.
// kCommButtonNone for the picture or the pressed picture gives none (a caller may
// set it later); for the id it leaves the button without one.
CButton* makeCommButton(int id, int texture, int pressedTexture, e_pressed_look pressedLook = PRESSED_INSTEAD,
                        float alpha = 1.0f);

} // namespace GEngine
