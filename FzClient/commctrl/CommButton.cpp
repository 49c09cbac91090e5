/*
 * Makes a CButton on the heap for the caller to keep, setting the picture and the pressed picture
 * only when their ids differ from kCommButtonNone.
 */
#include "FzClient/commctrl/CommButton.h"

#include <string>

#include "FzCore/ui/CButton.h"

namespace GEngine {

CButton* makeCommButton(int id, int texture, int pressedTexture, e_pressed_look pressedLook, float alpha) {
    CButton* b = new CButton();
    b->setId(id);
    if (texture != kCommButtonNone)
        b->setTextureId(texture, std::string());
    b->setAlpha(alpha);
    if (pressedTexture != kCommButtonNone)
        b->setMouseDownTexture(pressedTexture, pressedLook == PRESSED_OVER, std::string());
    return b;
}

} // namespace GEngine
