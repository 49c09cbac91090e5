/*
 * Draws in points into a cairo ARGB32 surface and hands the finished pixels out as straight RGBA,
 * a PNG or a copied region. The constructor's cairo_scale turns points into pixels for the drawing
 * calls, while markDirty() and copyRegion() multiply by m_scale themselves because they bypass
 * that transform. Drawing leaves the dirty band alone: the caller marks the rows, and
 * takeDirtyRows() hands them over once, ready for rgbaRows().
 */
#include "Platform/shellkit/SKCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/shellkit/SKImage.h"

namespace GEngine {

namespace {

void source(cairo_t* cr, const SKColor& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// cairo stores colour already multiplied by alpha, packed with alpha in the top byte, so the
// channels are divided back with rounding. A red of 64 at alpha 128 gives (64 * 255 + 64) / 128 =
// 128; alpha 0 gives 0, which avoids dividing by zero.
inline void unpremultiply(uint32_t px, uint8_t* out) {
    const uint32_t a = px >> 24;
    auto channel = [a](uint32_t v) -> uint8_t { return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)) : 0; };
    out[0] = channel((px >> 16) & 0xFF);
    out[1] = channel((px >> 8) & 0xFF);
    out[2] = channel(px & 0xFF);
    out[3] = static_cast<uint8_t>(a);
}

} // namespace

// A scale other than 2 becomes 1, and sizes below one point become 1. The first takeDirtyRows()
// returns the whole picture.
SKCanvas::SKCanvas(int scale, int widthPoints, int heightPoints)
    : m_scale(scale == 2 ? 2 : 1), m_widthPoints(std::max(1, widthPoints)), m_heightPoints(std::max(1, heightPoints)) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth(), pixelHeight());
    m_cr = cairo_create(m_surface);
    cairo_scale(m_cr, m_scale, m_scale);
    markAllDirty();
}

SKCanvas::~SKCanvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void SKCanvas::clear(const SKColor& color) {
    cairo_save(m_cr);
    // Replaces pixels instead of blending, so a transparent colour erases; the current clip still
    // limits it.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    source(m_cr, color);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void SKCanvas::fillRect(const SKRect& rect, const SKColor& color) {
    if (!color.visible()) return;
    cairo_rectangle(m_cr, rect.x, rect.y, rect.width, rect.height);
    source(m_cr, color);
    cairo_fill(m_cr);
}

void SKCanvas::roundedPath(const SKRect& r, double radius) {
    // A radius beyond half the shorter side is cut to it: 15 on a 100 x 20 rect becomes 10, which
    // gives round ends.
    radius = std::max(0.0, std::min({radius, r.width / 2, r.height / 2}));
    if (radius <= 0) {
        cairo_rectangle(m_cr, r.x, r.y, r.width, r.height);
        return;
    }
    const double pi = 3.14159265358979323846;
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, r.maxX() - radius, r.y + radius, radius, -pi / 2, 0);
    cairo_arc(m_cr, r.maxX() - radius, r.maxY() - radius, radius, 0, pi / 2);
    cairo_arc(m_cr, r.x + radius, r.maxY() - radius, radius, pi / 2, pi);
    cairo_arc(m_cr, r.x + radius, r.y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(m_cr);
}

void SKCanvas::fillRoundedRect(const SKRect& rect, double radius, const SKColor& color) {
    if (!color.visible()) return;
    roundedPath(rect, radius);
    source(m_cr, color);
    cairo_fill(m_cr);
}

void SKCanvas::strokeRoundedRect(const SKRect& rect, double radius, const SKColor& color, double lineWidth) {
    if (!color.visible() || lineWidth <= 0) return;
    roundedPath(rect.inset(lineWidth / 2, lineWidth / 2), radius);
    source(m_cr, color);
    cairo_set_line_width(m_cr, lineWidth);
    cairo_stroke(m_cr);
}

void SKCanvas::fillCircle(SKPoint centre, double radius, const SKColor& color) {
    if (!color.visible()) return;
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, centre.x, centre.y, radius, 0, 2 * 3.14159265358979323846);
    source(m_cr, color);
    cairo_fill(m_cr);
}

void SKCanvas::drawLine(SKPoint from, SKPoint to, const SKColor& color, double lineWidth) {
    cairo_move_to(m_cr, from.x, from.y);
    cairo_line_to(m_cr, to.x, to.y);
    source(m_cr, color);
    cairo_set_line_width(m_cr, lineWidth);
    cairo_stroke(m_cr);
}

void SKCanvas::drawImage(const SKImage& image, const SKRect& dest, double alpha) {
    if (image.width() <= 0 || image.height() <= 0 || dest.width <= 0 || dest.height <= 0) return;
    cairo_save(m_cr);
    // The clip is what bounds the picture: the paint below fills the whole clip, and padding would
    // smear the edge pixels beyond dest.
    cairo_rectangle(m_cr, dest.x, dest.y, dest.width, dest.height);
    cairo_clip(m_cr);
    cairo_translate(m_cr, dest.x, dest.y);
    cairo_scale(m_cr, dest.width / image.width(), dest.height / image.height());
    // Set after the scaling, because cairo fixes the pattern to the transform in force at this
    // call.
    cairo_set_source_surface(m_cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    // Scaled pictures keep their edge colour to the edge instead of fading out.
    cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

void SKCanvas::drawText(const std::string& utf8, const SKRect& box, const SKText::Style& style, const SKColor& color) {
    SKText::draw(m_cr, utf8, style, box, color);
}

void SKCanvas::save() { cairo_save(m_cr); }
void SKCanvas::restore() { cairo_restore(m_cr); }
void SKCanvas::translate(double dx, double dy) { cairo_translate(m_cr, dx, dy); }

void SKCanvas::clipTo(const SKRect& rect, double radius) {
    roundedPath(rect, radius);
    cairo_clip(m_cr);
}

// Between this and endGroup(), saves and restores must balance, since cairo's push and pop of a
// group save and restore the state too.
void SKCanvas::beginGroup() { cairo_push_group(m_cr); }

void SKCanvas::endGroup(double alpha) {
    cairo_pop_group_to_source(m_cr);
    // Fading the group as one picture keeps overlapping views from showing through each other.
    cairo_paint_with_alpha(m_cr, std::clamp(alpha, 0.0, 1.0));
}

bool SKCanvas::takeDirtyRows(int& first, int& last) {
    if (m_dirtyFirst < 0) return false;
    first = m_dirtyFirst;
    last = m_dirtyLast;
    m_dirtyFirst = m_dirtyLast = -1;
    return true;
}

void SKCanvas::markAllDirty() {
    m_dirtyFirst = 0;
    m_dirtyLast = pixelHeight() - 1;
}

void SKCanvas::markDirty(const SKRect& r) {
    // Rounded outwards so partly covered rows count: y 10.25 and height 5 at scale 2 give rows 20
    // to 30.
    const int first = std::max(0, static_cast<int>(std::floor(r.y * m_scale)));
    const int last = std::min(pixelHeight() - 1, static_cast<int>(std::ceil(r.maxY() * m_scale)) - 1);
    if (last < first) return;
    if (m_dirtyFirst < 0) {
        m_dirtyFirst = first;
        m_dirtyLast = last;
    } else {
        // One band covers both ranges and the gap between them: rows 0-9 and 300-309 become 0-309.
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyLast = std::max(m_dirtyLast, last);
    }
}

void SKCanvas::rgbaRows(int first, int last, std::vector<uint8_t>& out) const {
    first = std::max(0, first);
    last = std::min(pixelHeight() - 1, last);
    out.clear();
    if (last < first) return;
    // Pending drawing must reach memory before the bytes are read directly.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const int w = pixelWidth();
    out.resize(static_cast<size_t>(w) * (last - first + 1) * 4);
    uint8_t* o = out.data();
    for (int y = first; y <= last; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x, o += 4) unpremultiply(row[x], o);
    }
}

std::vector<uint8_t> SKCanvas::rgba() const {
    std::vector<uint8_t> out;
    rgbaRows(0, pixelHeight() - 1, out);
    return out;
}

bool SKCanvas::writePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The caller owns the returned surface and must destroy it. Parts of the rect outside the canvas
// come out transparent.
cairo_surface_t* SKCanvas::copyRegion(const SKRect& r) const {
    const int w = std::max(1, static_cast<int>(std::ceil(r.width * m_scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(r.height * m_scale)));
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_surface_flush(m_surface);
    cairo_set_source_surface(cr, m_surface, -r.x * m_scale, -r.y * m_scale);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Makes the copy measure in points, so drawing it back at scale 2 doesn't double its size.
    cairo_surface_set_device_scale(copy, m_scale, m_scale);
    return copy;
}

} // namespace GEngine
