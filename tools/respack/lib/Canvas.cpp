/*
 * Paints anti-aliased shapes into a row-major buffer of packed colours whose alpha is not
 * multiplied into the other channels. Most shapes supply just a box and a coverage function:
 * coverBox() visits the pixel centres around the box, and blend() composites the shader's colour
 * at the coverage found. Polygons, and stars built from them, gather coverage a row at a time
 * before they reach blend() as well. Drawing outside the canvas is clipped, and encode() finally
 * turns the buffer into PNG bytes.
 */
#include "tools/respack/lib/Canvas.h"

#include <algorithm>
#include <cmath>

namespace respack {

namespace {

constexpr float kPi = 3.14159265358979f;

// The shifts are 24, 16, 8 and 0 for red, green, blue and alpha.
int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }

// Clamps before rounding, so the value always fits the byte: 127.5 becomes 128, 300 becomes 255.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); }

// Coverage of a pixel from a signed distance (negative inside), one pixel of soft edge.
float edge(float distance) { return std::min(1.0f, std::max(0.0f, 0.5f - distance)); }

// Signed distance to the outline, negative inside. The rectangle is shrunk by r, the distance to
// that core is taken, and r is subtracted again, which rounds the corners. For a 10 x 10 square at
// the origin with r = 2, the point (5, 1) has qx = -3 and qy = 1, so 1 + 0 - 2 = -1: one pixel
// inside. The radius is capped at half the shorter side, or the core would turn negative.
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    r = std::min(r, std::min(w, h) / 2);
    const float cx = x + w / 2, cy = y + h / 2;
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Mixes the bits so that neighbouring cells in grain() get unrelated values. Each step can be
// undone, so different inputs never collide; 0 stays 0.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

// Clamps each channel first, since a value such as 300 would otherwise spill into the channel
// above it.
uint32_t rgba(int r, int g, int b, int a) {
    auto c = [](int v) { return static_cast<uint32_t>(std::min(255, std::max(0, v))); };
    return c(r) << 24 | c(g) << 16 | c(b) << 8 | c(a);
}

uint32_t shade(uint32_t colour, float factor) {
    return rgba(clampByte(channel(colour, 24) * factor), clampByte(channel(colour, 16) * factor),
                clampByte(channel(colour, 8) * factor), channel(colour, 0));
}

// Because t is clamped, the gradient shaders hold their end colours beyond their range.
uint32_t mix(uint32_t a, uint32_t b, float t) {
    t = std::min(1.0f, std::max(0.0f, t));
    auto m = [&](int shift) { return clampByte(channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t); };
    return rgba(m(24), m(16), m(8), m(0));
}

// Keeps the low eight bits of alpha instead of clamping as rgba() does: 255 is opaque, 256 wraps
// to 0.
uint32_t withAlpha(uint32_t colour, int alpha) { return (colour & 0xFFFFFF00u) | static_cast<uint32_t>(alpha & 0xFF); }

// Negative sizes become 0 and give an empty canvas. The buffer size is computed from the members,
// so m_width and m_height must stay declared before m_pixels.
Canvas::Canvas(int width, int height, uint32_t fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}

// Points outside the canvas read as transparent black, so callers need no bounds check.
uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

// Replaces the pixel, alpha included; blend() is the one that composites.
void Canvas::setPixel(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = colour;
}

// Source-over compositing. Opaque red at coverage 0.5 over opaque white has sa = 0.5, da = 1 and
// oa = 1; green and blue become 255 * 0.5 = 127.5, rounded to 128, and the result is 0xFF8080FF.
void Canvas::blend(int x, int y, uint32_t colour, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
    uint32_t& d = m_pixels[static_cast<size_t>(y) * m_width + x];
    const float sa = channel(colour, 0) / 255.0f * std::min(1.0f, coverage);
    if (sa <= 0) return;
    const float da = channel(d, 0) / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) {
        d = 0;
        return;
    }
    // Dividing by the resulting alpha takes the weights out of the colour again. Over a fully
    // transparent pixel this returns the source colour itself, whatever colour the pixel held.
    auto c = [&](int shift) { return (channel(colour, shift) * sa + channel(d, shift) * da * (1 - sa)) / oa; };
    d = rgba(clampByte(c(24)), clampByte(c(16)), clampByte(c(8)), clampByte(oa * 255));
}

void Canvas::coverBox(float x0, float y0, float x1, float y1, const Shader& shader,
                      const std::function<float(float, float)>& cover) {
    // The box is widened by a pixel on each side, because soft edges reach half a pixel past the
    // shape, and then cut to the canvas, so a box wholly outside runs no iterations.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(m_width - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(m_height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float c = cover(px, py);
            if (c > 0) blend(x, y, shader(px, py), c);
        }
}

void Canvas::fillRect(float x, float y, float w, float h, uint32_t colour) {
    fillRect(x, y, w, h, [colour](float, float) { return colour; });
}

void Canvas::fillRect(float x, float y, float w, float h, const Shader& shader) {
    coverBox(x, y, x + w, y + h, shader, [=](float px, float py) {
        // The overlap of the pixel with the rectangle on each axis; their product is the exact
        // area covered. A rectangle from x = 0.25 to 1.25 gives pixel 0 a share of 0.75 and pixel
        // 1 a share of 0.25. Negative overlaps are cut to 0 before multiplying, or two of them
        // would make a positive area.
        const float cx = std::min(px + 0.5f, x + w) - std::max(px - 0.5f, x);
        const float cy = std::min(py + 0.5f, y + h) - std::max(py - 0.5f, y);
        return std::max(0.0f, cx) * std::max(0.0f, cy);
    });
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, uint32_t colour) {
    fillRoundRect(x, y, w, h, radius, [colour](float, float) { return colour; });
}

// Straight edges on whole coordinates stay sharp: the nearest pixel centres lie at -0.5 and 0.5,
// which edge() turns into 1 and 0.
void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Shader& shader) {
    coverBox(x, y, x + w, y + h, shader,
             [=](float px, float py) { return edge(roundRectDistance(px, py, x, y, w, h, radius)); });
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float lineWidth, uint32_t colour) {
    coverBox(x, y, x + w, y + h, [colour](float, float) { return colour; }, [=](float px, float py) {
        const float d = roundRectDistance(px, py, x, y, w, h, radius);
        // The first term fades out at the outline, the second at lineWidth inside it. With a width
        // of 2, a centre at d = -0.5 gets 1 and one at d = -2.5 gets 0.
        return std::min(edge(d), edge(-d - lineWidth));
    });
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, uint32_t colour) {
    fillEllipse(cx, cy, rx, ry, [colour](float, float) { return colour; });
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Shader& shader) {
    // A radius of 0 would be a divisor below, so such an ellipse draws nothing.
    if (rx <= 0 || ry <= 0) return;
    const float r = std::min(rx, ry);
    coverBox(cx - rx, cy - ry, cx + rx, cy + ry, shader, [=](float px, float py) {
        // Scales the ellipse to a unit circle and the excess back by the smaller radius. With rx =
        // 10 and ry = 5, a point one pixel past the long end yields 0.5 instead of 1, so the edge
        // is softer there.
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        // Distance in pixels, near enough for small eccentricities.
        return edge((std::sqrt(dx * dx + dy * dy) - 1) * r);
    });
}

// The ring lies inside r: radius 10 and width 2 cover the distances from 8 to 10.
void Canvas::strokeCircle(float cx, float cy, float r, float lineWidth, uint32_t colour) {
    coverBox(cx - r, cy - r, cx + r, cy + r, [colour](float, float) { return colour; }, [=](float px, float py) {
        const float d = std::hypot(px - cx, py - cy) - r;
        return std::min(edge(d), edge(-d - lineWidth));
    });
}

void Canvas::line(float x0, float y0, float x1, float y1, float lineWidth, uint32_t colour) {
    const float half = lineWidth / 2;
    coverBox(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
             [colour](float, float) { return colour; }, [=](float px, float py) {
                 const float vx = x1 - x0, vy = y1 - y0;
                 const float len2 = vx * vx + vy * vy;
                 // t is the nearest point along the line, 0 at the start and 1 at the end.
                 // Clamping it makes the ends round; a line of length 0 keeps t = 0 and becomes a
                 // dot.
                 float t = len2 > 0 ? ((px - x0) * vx + (py - y0) * vy) / len2 : 0;
                 t = std::min(1.0f, std::max(0.0f, t));
                 return edge(std::hypot(px - (x0 + t * vx), py - (y0 + t * vy)) - half);
             });
}

void Canvas::fillPolygon(const std::vector<std::pair<float, float>>& points, uint32_t colour) {
    fillPolygon(points, [colour](float, float) { return colour; });
}

void Canvas::fillPolygon(const std::vector<std::pair<float, float>>& points, const Shader& shader) {
    if (points.size() < 3 || m_width == 0) return;
    float y0 = points[0].second, y1 = y0;
    for (const auto& p : points) {
        y0 = std::min(y0, p.second);
        y1 = std::max(y1, p.second);
    }
    // Scan lines: four sub-rows a pixel row, spans covered exactly across; the
    // even-odd rule between crossings.
    constexpr int kSubRows = 4;
    std::vector<float> coverage(static_cast<size_t>(m_width));
    std::vector<float> crossings;
    const int rowFirst = std::max(0, static_cast<int>(std::floor(y0)));
    const int rowLast = std::min(m_height - 1, static_cast<int>(std::ceil(y1)));
    for (int row = rowFirst; row <= rowLast; ++row) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        bool any = false;
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Samples the middle of each sub-row: 0.125, 0.375, 0.625 and 0.875 below the top of
            // the pixel row.
            const float sy = row + (sub + 0.5f) / kSubRows;
            crossings.clear();
            // j trails i by one and starts at the last point, which closes the outline without
            // repeating the first point.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto& a = points[i];
                const auto& b = points[j];
                // One end must lie strictly below sy and the other not, so a corner exactly on the
                // sample line is not counted twice. A horizontal edge never passes, which also
                // keeps the division from having a zero divisor.
                if ((a.second > sy) != (b.second > sy))
                    crossings.push_back(a.first + (b.first - a.first) * (sy - a.second) / (b.second - a.second));
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings pair up as entering and leaving, so the gaps between pairs stay
            // empty.
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const float xa = std::max(0.0f, crossings[k]);
                const float xb = std::min(static_cast<float>(m_width), crossings[k + 1]);
                for (int px = static_cast<int>(std::floor(xa)); px < xb && px < m_width; ++px) {
                    const float lo = std::max(xa, static_cast<float>(px)), hi = std::min(xb, px + 1.0f);
                    if (hi > lo) {
                        // Adds the covered width as a quarter row: a span from 1.25 to 3.5 adds
                        // 0.1875 to pixel 1, 0.25 to pixel 2 and 0.125 to pixel 3.
                        coverage[static_cast<size_t>(px)] += (hi - lo) / kSubRows;
                        any = true;
                    }
                }
            }
        }
        if (!any) continue;
        // Blends once, after the four sub-rows are summed. Blending each quarter separately would
        // compound to 1 - 0.75^4, about 0.68, where the full row should be solid.
        for (int px = 0; px < m_width; ++px) {
            const float c = coverage[static_cast<size_t>(px)];
            if (c > 0) blend(px, row, shader(px + 0.5f, row + 0.5f), c);
        }
    }
}

// Starts straight up, since y grows downwards, and alternates outer and inner corners: 5 points
// make 10 corners 36 degrees apart. A count of 0 or less leaves the polygon empty and draws
// nothing.
void Canvas::fillStar(float cx, float cy, float outer, float inner, int points, uint32_t colour) {
    std::vector<std::pair<float, float>> poly;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + i * kPi / points;
        const float r = (i % 2) ? inner : outer;
        poly.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    fillPolygon(poly, colour);
}

// The shader copies its values, so it may outlive this call. An empty or reversed range gives the
// top colour everywhere, without dividing by zero.
Canvas::Shader Canvas::vertical(float y0, float y1, uint32_t top, uint32_t bottom) {
    return [=](float, float y) { return mix(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0); };
}

Canvas::Shader Canvas::horizontal(float x0, float x1, uint32_t left, uint32_t right) {
    return [=](float x, float) { return mix(left, right, x1 > x0 ? (x - x0) / (x1 - x0) : 0); };
}

Canvas::Shader Canvas::radial(float cx, float cy, float r, uint32_t inner, uint32_t outer) {
    return [=](float x, float y) { return mix(inner, outer, r > 0 ? std::hypot(x - cx, y - cy) / r : 0); };
}

void Canvas::grain(uint32_t seed, float strength, int cell) {
    cell = std::max(1, cell);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            uint32_t& p = m_pixels[static_cast<size_t>(y) * m_width + x];
            // Whole cells share one value because x and y are divided by cell first. Position and
            // seed alone decide it, so the same seed repeats the pattern; the unsigned products
            // wrap by design.
            const uint32_t h = hash(seed * 0x9E3779B9u ^ static_cast<uint32_t>(x / cell) * 73856093u ^
                                    static_cast<uint32_t>(y / cell) * 19349663u);
            // Maps the low 16 bits to -strength to +strength: with 0.1 the brightness factor runs
            // from 0.9 to 1.1.
            const float n = (static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f) * 2 * strength;
            p = shade(p, 1 + n);
        }
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height(); ++j)
        for (int i = 0; i < other.width(); ++i) blend(x + i, y + j, other.pixel(i, j));
}

// An empty canvas counts as opaque, since no pixel contradicts it.
bool Canvas::opaque() const {
    return std::all_of(m_pixels.begin(), m_pixels.end(), [](uint32_t p) { return (p & 0xFFu) == 0xFFu; });
}

// Colour type 6 is RGBA and 2 is RGB. The callback refers to this canvas's pixels rather than a
// copy, so the spec must be used while the canvas is still alive.
PngSpec Canvas::png(bool withAlphaChannel) const {
    const std::vector<uint32_t>& px = m_pixels;
    const int w = m_width;
    return makePngSpec(m_width, m_height, withAlphaChannel ? 6 : 2, 8,
                       [&px, w](int x, int y) { return px[static_cast<size_t>(y) * w + x]; });
}

// Passing false only permits dropping alpha: a single pixel below 255 still gives RGBA.
std::string Canvas::encode(bool keepAlpha) const { return encodePng(png(keepAlpha || !opaque())); }

} // namespace respack
