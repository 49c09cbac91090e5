#pragma once
#include <cstdint>
#include <string>

#include "tools/respack/lib/Canvas.h"

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

namespace demobundle {

// Colours of the interface.
constexpr uint32_t kGreen = 0x5DB838FF, kOrange = 0xF0962AFF, kBlue = 0x3E8EDBFF, kRed = 0xE0483CFF,
                   kPurple = 0x9A5CD0FF, kPink = 0xEE6FA8FF, kBrown = 0xA8703CFF, kTeal = 0x2FAFA0FF,
                   kGold = 0xF4C430FF, kGrey = 0x9A9A9AFF, kDark = 0x4A4038FF, kCream = 0xFFF4D8FF,
                   kInk = 0x4A2E14FF;

// What the demo bundle's pictures are drawn with: the package they go to, the
// font of their labels, and the looks the screens share (buttons, wood, paper,
// glass).
class DemoPainter {
public:
    DemoPainter(respack::BundleWriter& out, const respack::TextPainter& text) : m_out(out), m_text(text) {}

    // Adds the picture to the package "ui" under that id.
    void add(int id, const respack::Canvas& c);

    // A label centred on (cx, cy), as large as fits; an outline colour other than
    // 0 rings the letters with it.
    void label(respack::Canvas& c, const std::string& text, float cx, float cy, float maxWidth, int maxSize,
               uint32_t colour = 0xFFFFFFFF, uint32_t outline = 0);
    // A glossy rounded button (or a round one when w == h and round is set).
    respack::Canvas button(int w, int h, uint32_t colour, const std::string& text, bool round = false,
                           int textSize = 0);
    // A wooden board with planks and a light rim.
    respack::Canvas wood(int w, int h, int radius = 8, int alpha = 255);
    // Cream paper with a brown edge.
    respack::Canvas paper(int w, int h, int radius = 10);
    // Dark glass for bars over the ranch.
    respack::Canvas glass(int w, int h, int radius, uint32_t tint = 0x1E2A3AFF, int alpha = 170);

private:
    respack::BundleWriter& m_out;
    const respack::TextPainter& m_text;
};

} // namespace demobundle
