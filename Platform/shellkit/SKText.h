#pragma once
#include <string>

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKGeometry.h"

typedef struct _cairo cairo_t;

namespace GEngine {

// Text layout through pango: measuring (sizeWithFont) and drawing into a cairo
// context. Main thread only (pango's font map is the thread's own).
class SKText {
public:
    struct Style {
        SKFont font;
        e_SKLineBreak lineBreak = SK_LINE_BREAK_WORD_WRAP;
        e_SKTextAlign align = SK_TEXT_ALIGN_LEFT;
        // 0: as many lines as fit.
        int maxLines = 0;
        // Bytes [underlineStart, underlineEnd) drawn underlined (an IME preedit).
        size_t underlineStart = 0, underlineEnd = 0;
    };

    // The size the text takes within maxWidth (<= 0: one unbounded line).
    static SKSize measure(const std::string& utf8, const Style& style, double maxWidth);
    static SKSize sizeWithFont(const std::string& utf8, const SKFont& font, double maxWidth = 0) {
        Style style;
        style.font = font;
        return measure(utf8, style, maxWidth);
    }
    // Lines the text takes within maxWidth.
    static int lineCount(const std::string& utf8, const Style& style, double maxWidth);
    // Draws within the box (vertically centred when it fits in height), in points.
    static void draw(cairo_t* cr, const std::string& utf8, const Style& style, const SKRect& box, const SKColor& color);
    // The x position of the byte offset in a one-line layout, in points.
    static double caretX(const std::string& utf8, const SKFont& font, size_t offset);
    // The byte offset nearest to x in a one-line layout.
    static size_t offsetAtX(const std::string& utf8, const SKFont& font, double x);
};

} // namespace GEngine
