/*
 * Copies SDL's clipboard text into a string and frees SDL's buffer; a null result reads as empty
 * text.
 */
#include "Platform/gl/SdlClipboard.h"

#include <SDL.h>

namespace GEngine {

std::string SdlClipboard::text() {
    char* text = SDL_GetClipboardText();
    if (!text) return std::string();
    std::string out(text);
    SDL_free(text);
    return out;
}

void SdlClipboard::setText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

} // namespace GEngine
