#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/respack/lib/PngWriter.h"

// A small RGBA painter for generated pictures: anti-aliased shapes filled with a
// colour or a shader, composited source-over, written as PNG.
namespace respack {

// Colours are 0xRRGGBBAA, as PngWriter takes them.
uint32_t rgba(int r, int g, int b, int a = 255);
// The colour's red, green and blue times factor (clamped), alpha kept.
uint32_t shade(uint32_t colour, float factor);
// a + (b - a) * t per channel.
uint32_t mix(uint32_t a, uint32_t b, float t);
// The same colour with another alpha.
uint32_t withAlpha(uint32_t colour, int alpha);

class Canvas {
public:
    // The colour of a point of a filled shape (x, y in pixels from the top left).
    using Shader = std::function<uint32_t(float x, float y)>;

    Canvas(int width, int height, uint32_t fill = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t colour);
    // Composites colour over the pixel with the coverage (0 to 1) as extra alpha.
    void blend(int x, int y, uint32_t colour, float coverage = 1.0f);

    // Shapes; coordinates are pixel edges (a rectangle 0, 0, 4, 4 covers 16 pixels).
    void fillRect(float x, float y, float w, float h, uint32_t colour);
    void fillRect(float x, float y, float w, float h, const Shader& shader);
    void fillRoundRect(float x, float y, float w, float h, float radius, uint32_t colour);
    void fillRoundRect(float x, float y, float w, float h, float radius, const Shader& shader);
    // A ring of the given width just inside the rounded rectangle's edge.
    void strokeRoundRect(float x, float y, float w, float h, float radius, float lineWidth, uint32_t colour);
    void fillEllipse(float cx, float cy, float rx, float ry, uint32_t colour);
    void fillEllipse(float cx, float cy, float rx, float ry, const Shader& shader);
    void fillCircle(float cx, float cy, float r, uint32_t colour) { fillEllipse(cx, cy, r, r, colour); }
    void fillCircle(float cx, float cy, float r, const Shader& shader) { fillEllipse(cx, cy, r, r, shader); }
    void strokeCircle(float cx, float cy, float r, float lineWidth, uint32_t colour);
    // A line with round ends.
    void line(float x0, float y0, float x1, float y1, float lineWidth, uint32_t colour);
    // A closed polygon (even-odd rule), 4 x 4 samples a pixel.
    void fillPolygon(const std::vector<std::pair<float, float>>& points, uint32_t colour);
    void fillPolygon(const std::vector<std::pair<float, float>>& points, const Shader& shader);
    // A star of n points around the centre.
    void fillStar(float cx, float cy, float outer, float inner, int points, uint32_t colour);

    // Shaders.
    static Shader vertical(float y0, float y1, uint32_t top, uint32_t bottom);
    static Shader horizontal(float x0, float x1, uint32_t left, uint32_t right);
    static Shader radial(float cx, float cy, float r, uint32_t inner, uint32_t outer);

    // Brightens or darkens every pixel by a repeatable noise of the given strength
    // (0 to 1), keeping alpha: grass, wood and wool look less flat.
    void grain(uint32_t seed, float strength, int cell = 1);
    // Draws another canvas at (x, y), source-over.
    void draw(const Canvas& other, int x, int y);

    PngSpec png(bool withAlpha = true) const;
    // PNG bytes: RGB with alpha dropped when every pixel is opaque and opaque is
    // allowed, else RGBA.
    std::string encode(bool keepAlpha = true) const;
    bool opaque() const;

private:
    // Calls cover(x, y) for every pixel centre of the box and blends the returned
    // coverage of the shader's colour.
    void coverBox(float x0, float y0, float x1, float y1, const Shader& shader,
                  const std::function<float(float, float)>& cover);

    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

} // namespace respack
