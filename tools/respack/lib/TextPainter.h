#pragma once
#include <cstdint>
#include <string>

namespace respack {

class Canvas;

// Draws UTF-8 text into a canvas with a TrueType font through FreeType, in grey
// levels (the labels of generated buttons and panels).
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool open(const std::string& fontPath, int faceIndex, std::string* error);
    bool isOpen() const;

    // Advance width of the text at that pixel size.
    int measure(const std::string& utf8, int pixelSize) const;
    // Draws the text with its baseline at y, starting at x; an outline of the
    // given width (0 for none) is drawn first in outlineColour.
    void draw(Canvas& canvas, const std::string& utf8, float x, float baseline, int pixelSize, uint32_t colour,
              int outline = 0, uint32_t outlineColour = 0) const;
    // Centred on (cx, cy), the text's visual middle on cy.
    void drawCentred(Canvas& canvas, const std::string& utf8, float cx, float cy, int pixelSize, uint32_t colour,
                     int outline = 0, uint32_t outlineColour = 0) const;
    // The largest size up to maxSize at which the text fits the width.
    int fitSize(const std::string& utf8, int maxWidth, int maxSize, int minSize = 6) const;

private:
    void drawPass(Canvas& canvas, const std::string& utf8, float x, float baseline, int pixelSize,
                  uint32_t colour, int dx, int dy) const;

    struct Impl;
    Impl* m_impl;
};

// Code points of a UTF-8 text; malformed bytes are skipped.
std::u32string decodeUtf8(const std::string& text);

} // namespace respack
