/*
 * Lays out UTF-8 text with pango to measure it, to convert between byte offsets and x positions,
 * and to draw it with cairo. Each public call builds a new layout through makeLayout, so a string
 * is shaped by the same font, wrapping and line-limit rules whether it is measured or drawn. The
 * measuring calls share one context per thread, while draw lays out on the caller's. Pango counts
 * in 1/PANGO_SCALE of a point, so values are scaled on the way in and back on the way out.
 */
#include "Platform/shellkit/SKText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Platform/shellkit/SKUtf8.h"

namespace GEngine {

namespace {

// Pango layouts are reference-counted GObjects: dropping the one reference that creation returned
// frees the layout.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A context for measuring, the thread's own: layouts made on it measure as they
// draw, in points (cairo's user units).
cairo_t* measuringContext() {
    // One pixel is enough, as nothing is painted here. Both objects are made on a thread's first
    // call and reused by later ones.
    thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}

// With maxWidth at zero or below, the style's line break, maxLines and alignment are ignored: only
// a newline in the text starts a new line.
LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const SKText::Style& style, double maxWidth) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    // Font sizes are in points of the shell, one cairo unit each: no screen dpi.
    pango_cairo_context_set_resolution(pango_layout_get_context(layout.get()), 72.0);
    // A layout caches what it worked out from its context, so it must be told that the resolution
    // changed.
    pango_layout_context_changed(layout.get());
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.font.family.c_str());
    pango_font_description_set_absolute_size(desc, style.font.size * PANGO_SCALE);
    pango_font_description_set_weight(desc, style.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), desc);
    // The layout keeps its own copy of the description, so this one can go.
    pango_font_description_free(desc);
    // Pango insists on valid UTF-8; what the shell holds should be, but a bad byte
    // must draw as a replacement, never stop the frame.
    const std::string safe = SKUtf8::valid(text) ? text : SKUtf8::sanitize(text);
    pango_layout_set_text(layout.get(), safe.c_str(), static_cast<int>(safe.size()));
    if (maxWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(maxWidth * PANGO_SCALE));
        switch (style.lineBreak) {
        case SK_LINE_BREAK_WORD_WRAP:
            // Words stay whole, Chinese breaks between characters (pango's own
            // line-breaking rules), a word wider than the line breaks anywhere.
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
            break;
        case SK_LINE_BREAK_CHAR_WRAP:
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_CHAR);
            break;
        case SK_LINE_BREAK_CLIP:
            // Undoes the width set above: the line runs on and is cut by the clip in draw.
            pango_layout_set_width(layout.get(), -1);
            break;
        case SK_LINE_BREAK_TAIL_TRUNCATION:
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            break;
        }
        if (style.maxLines > 0 && style.lineBreak != SK_LINE_BREAK_CLIP) {
            // A negative height is a line count per paragraph: -3 keeps up to three lines. Pango
            // heeds it only with a width and an ellipsis mode set, hence the next line.
            pango_layout_set_height(layout.get(), -style.maxLines);
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
        }
        pango_layout_set_alignment(layout.get(), style.align == SK_TEXT_ALIGN_CENTER  ? PANGO_ALIGN_CENTER
                                                 : style.align == SK_TEXT_ALIGN_RIGHT ? PANGO_ALIGN_RIGHT
                                                                                      : PANGO_ALIGN_LEFT);
    }
    // The default empty range adds no attribute, and a range past the end of the laid-out text is
    // ignored.
    if (style.underlineEnd > style.underlineStart && style.underlineEnd <= safe.size()) {
        PangoAttrList* attrs = pango_attr_list_new();
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(style.underlineStart);
        underline->end_index = static_cast<guint>(style.underlineEnd);
        // The list takes over the attribute, and the layout takes its own reference to the list,
        // so only the list is released here.
        pango_attr_list_insert(attrs, underline);
        pango_layout_set_attributes(layout.get(), attrs);
        pango_attr_list_unref(attrs);
    }
    return layout;
}

SKText::Style oneLine(const SKFont& font) {
    SKText::Style style;
    style.font = font;
    return style;
}

} // namespace

SKSize SKText::measure(const std::string& utf8, const Style& style, double maxWidth) {
    LayoutPtr layout = makeLayout(measuringContext(), utf8, style, maxWidth);
    int w = 0, h = 0;
    pango_layout_get_size(layout.get(), &w, &h);
    // Rounded up so that a box of the returned size is not a fraction too small: 41.2 gives 42.
    return {std::ceil(double(w) / PANGO_SCALE), std::ceil(double(h) / PANGO_SCALE)};
}

int SKText::lineCount(const std::string& utf8, const Style& style, double maxWidth) {
    LayoutPtr layout = makeLayout(measuringContext(), utf8, style, maxWidth);
    return pango_layout_get_line_count(layout.get());
}

void SKText::draw(cairo_t* cr, const std::string& utf8, const Style& style, const SKRect& box, const SKColor& color) {
    if (utf8.empty() || box.width <= 0 || box.height <= 0) return;
    Style fitted = style;
    LayoutPtr layout = makeLayout(cr, utf8, fitted, box.width);
    int w = 0, h = 0;
    pango_layout_get_size(layout.get(), &w, &h);
    double height = double(h) / PANGO_SCALE;
    // Wrapped text that runs out of the box ends in an ellipsis on its last whole line.
    if (height > box.height + 0.5 && style.lineBreak == SK_LINE_BREAK_WORD_WRAP && style.maxLines == 0) {
        const int lines = pango_layout_get_line_count(layout.get());
        const double lineHeight = lines > 0 ? height / lines : height;
        fitted.maxLines = std::max(1, static_cast<int>(box.height / lineHeight));
        layout = makeLayout(cr, utf8, fitted, box.width);
        pango_layout_get_size(layout.get(), &w, &h);
        height = double(h) / PANGO_SCALE;
    }
    // Text 16 high in a box of 40 starts 12 down; text taller than the box starts at its top
    // instead of above it.
    const double y = box.y + std::max(0.0, (box.height - height) / 2);
    // Save and restore keep the clip and the colour from leaking into the caller's later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_move_to(cr, box.x, y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

double SKText::caretX(const std::string& utf8, const SKFont& font, size_t offset) {
    LayoutPtr layout = makeLayout(measuringContext(), utf8, oneLine(font), 0);
    PangoRectangle strong, weak;
    // In mixed-direction text a caret can have two places; the strong one, where text of the base
    // direction would go in, is used.
    pango_layout_get_cursor_pos(layout.get(), static_cast<int>(std::min(offset, utf8.size())), &strong, &weak);
    return double(strong.x) / PANGO_SCALE;
}

size_t SKText::offsetAtX(const std::string& utf8, const SKFont& font, double x) {
    LayoutPtr layout = makeLayout(measuringContext(), utf8, oneLine(font), 0);
    int index = 0, trailing = 0;
    // Pango gives the start of the character hit, and a trailing count above zero when x is on its
    // far half. In "aé", the right half of "é" gives index 1 and trailing 1, and stepping one
    // character on makes the offset 3.
    pango_layout_xy_to_index(layout.get(), static_cast<int>(x * PANGO_SCALE), 0, &index, &trailing);
    size_t offset = static_cast<size_t>(std::max(0, index));
    for (int k = 0; k < trailing; ++k) offset = SKUtf8::next(utf8, offset);
    return std::min(offset, utf8.size());
}

} // namespace GEngine
