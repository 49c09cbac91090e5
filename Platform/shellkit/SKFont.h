#pragma once
#include <string>

namespace GEngine {

// A font as the controls ask for it: size in points; the family falls back
// through fontconfig (WenQuanYi Micro Hei holds the Chinese).
struct SKFont {
    double size = 17;
    bool bold = false;
    std::string family = "WenQuanYi Micro Hei";

    static SKFont system(double size) { return SKFont{size, false, "WenQuanYi Micro Hei"}; }
    static SKFont boldSystem(double size) { return SKFont{size, true, "WenQuanYi Micro Hei"}; }
};

enum e_SKLineBreak {
    SK_LINE_BREAK_WORD_WRAP = 0,  // by word, CJK by character
    SK_LINE_BREAK_CHAR_WRAP = 1,
    SK_LINE_BREAK_CLIP = 2,
    SK_LINE_BREAK_TAIL_TRUNCATION = 4,  // one line ending in an ellipsis
};

enum e_SKTextAlign {
    SK_TEXT_ALIGN_LEFT = 0,
    SK_TEXT_ALIGN_CENTER = 1,
    SK_TEXT_ALIGN_RIGHT = 2,
};

} // namespace GEngine
