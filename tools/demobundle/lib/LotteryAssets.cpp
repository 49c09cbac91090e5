/*
 * Paints the lottery screen's pictures in code, hands each one to the bundle in encoded form under
 * a fixed id, and separately appends the screen's texts to a table the caller owns. One table of
 * colour marks serves both the small round marks and the wheel's sectors, so a slot and its prize
 * row match. Shapes are laid down from back to front on a fresh canvas for each picture. The two
 * entry points share no changing state and can run in either order. Without an open font the
 * pictures are still added, only without their words.
 */
#include "tools/demobundle/lib/LotteryAssets.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;
using respack::withAlpha;

namespace {

constexpr float kPi = 3.14159265358979f;

// The colour marks of the prize rows, by texture.
struct Mark {
    int texture;
    uint32_t colour;
};
// The texture number is also the id under which the mark's picture is added, so a new entry here
// brings its own picture. Keep the numbers distinct, because markColour returns the first match.
constexpr Mark kMarks[] = {{8164, 0xE0483CFF}, {8165, 0xF0962AFF}, {8166, 0xF4C430FF},
                           {8167, 0x5DB838FF}, {8168, 0x3E8EDBFF}, {8169, 0x9A5CD0FF}};

uint32_t markColour(int texture) {
    for (const Mark& m : kMarks)
        if (m.texture == texture) return m.colour;
    // Grey for a texture without an entry, so a slot with an unlisted mark is still drawn.
    return 0x9A9A9AFF;
}

// The wheel's slots as drawn, clockwise from the pointer at the top: start,
// width, and the mark of the row whose prize the slot shows (slot k shows row
// 5 - k).
struct Slot {
    float start, width;
    int mark;
};
// The six widths sum to 330 degrees, which leaves 30 for six gaps of 5, such as the one from 350
// to 355. The last slot runs from 355 to 365, across the top; sine and cosine repeat after 360, so
// it needs no wrapping.
constexpr Slot kSlots[] = {{260, 90, 8165}, {10, 85, 8168}, {155, 65, 8169},
                           {100, 50, 8164}, {225, 30, 8167}, {355, 10, 8166}};

// A point at a clockwise angle from the top, in the picture (y down).
std::pair<float, float> at(float cx, float cy, float r, float degrees) {
    // Sine gives x and the negated cosine gives y, so 0 degrees points up and angles grow
    // clockwise. With centre (100, 100) and radius 92, 0 degrees gives (100, 8) and 90 gives (192,
    // 100).
    const float a = degrees * kPi / 180.0f;
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

void label(const respack::TextPainter& text, Canvas& c, const std::string& s, float cx, float cy, float maxWidth,
           int maxSize, uint32_t outline) {
    if (!text.isOpen()) return;
    text.drawCentred(c, s, cx, cy, text.fitSize(s, static_cast<int>(maxWidth), maxSize), 0xFFFFFFFF, 1, outline);
}

// A pill-shaped button; pressed: darker and without the shine.
Canvas pill(const respack::TextPainter& text, int w, int h, uint32_t colour, const std::string& s, bool pressed) {
    Canvas c(w, h);
    // Half the height as radius makes the ends semicircles. The face is 4 less in height, so its
    // radius is 2 less: 25 and 23 for a height of 50.
    const float r = h / 2.0f;
    const uint32_t face = pressed ? shade(colour, 0.75f) : colour;
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, shade(colour, 0.45f));
    c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, r - 2, Canvas::vertical(2, h - 2.0f, shade(face, 1.25f), shade(face, 0.85f)));
    if (!pressed) c.fillRoundRect(6, 3, w - 12.0f, h * 0.4f, r - 4, withAlpha(0xFFFFFFFF, 60));
    label(text, c, s, w / 2.0f, h / 2.0f + 1, w - 12.0f, static_cast<int>(h * 0.55f), shade(colour, 0.35f));
    return c;
}

Canvas wheel() {
    constexpr int kSize = 200;
    constexpr float c0 = kSize / 2.0f;
    Canvas c(kSize, kSize);
    c.fillCircle(c0, c0, 99, 0x7A4E2AFF);
    c.fillCircle(c0, c0, 94, 0xFFF4D8FF);  // the gaps between the slots
    for (const Slot& s : kSlots) {
        std::vector<std::pair<float, float>> sector{{c0, c0}};
        // The arc is approximated by chords of 2.5 degrees: a slot 10 wide gets points at 0, 2.5,
        // 5, 7.5 and 10. The push after the loop adds the exact end, which a width that is no
        // multiple of 2.5 would otherwise miss.
        for (float d = 0; d <= s.width; d += 2.5f) sector.push_back(at(c0, c0, 92, s.start + d));
        sector.push_back(at(c0, c0, 92, s.start + s.width));
        c.fillPolygon(sector, markColour(s.mark));
        // A star in the middle of each slot wide enough for one.
        if (s.width >= 30) {
            const auto mid = at(c0, c0, 62, s.start + s.width / 2);
            c.fillStar(mid.first, mid.second, 11, 5, 5, withAlpha(0xFFFFFFFF, 200));
        }
    }
    // Studs on the rim, one every 30 degrees.
    for (int k = 0; k < 12; ++k) {
        const auto p = at(c0, c0, 96.5f, k * 30.0f);
        c.fillCircle(p.first, p.second, 2.2f, 0xF4C430FF);
    }
    // The hub comes after the sectors so that it covers the centre, where their tips meet.
    c.fillCircle(c0, c0, 16, 0x7A4E2AFF);
    c.fillCircle(c0, c0, 12, 0xF4C430FF);
    return c;
}

// The pointer: an arrow from the hub to the top, clear everywhere else.
Canvas pointer() {
    // Same size and centre as the wheel's canvas, so the two line up when one is laid over the
    // other.
    Canvas c(200, 200);
    c.fillPolygon({{100, 4}, {88, 34}, {112, 34}}, 0xE0483CFF);
    c.fillPolygon({{100, 10}, {92, 30}, {108, 30}}, 0xFF8070FF);
    c.fillRect(96, 30, 8, 60, 0xC0302AFF);
    c.fillCircle(100, 100, 10, 0xC0302AFF);
    c.fillCircle(100, 100, 5, 0xFFFFFFFF);
    return c;
}

Canvas board() {
    Canvas c(480, 320);
    c.fillRoundRect(0.5f, 0.5f, 479, 319, 16, 0x5A3A1EFF);
    c.fillRoundRect(4, 4, 472, 312, 13, Canvas::vertical(0, 320, 0xFFF0C8FF, 0xF0D29AFF));
    c.fillRoundRect(268, 58, 196, 236, 12, withAlpha(0x8A5A2AFF, 70));
    for (int k = 0; k < 16; ++k) {
        const float x = 14.0f + k * 30;
        c.fillStar(x, 12, 3, 1.4f, 5, withAlpha(0xFFFFFFFF, 140));
    }
    return c;
}

Canvas row(bool won) {
    Canvas c(160, 32);
    c.fillRoundRect(1, 1, 158, 30, 8, won ? 0xFFD040FF : withAlpha(0xFFF8E6FF, 235));
    c.strokeRoundRect(1, 1, 158, 30, 8, 1, won ? 0xE0483CFF : 0xC8A070FF);
    return c;
}

Canvas mark(uint32_t colour) {
    Canvas c(24, 24);
    c.fillCircle(12, 12, 11, shade(colour, 0.55f));
    c.fillCircle(12, 12, 9, colour);
    c.fillEllipse(10, 8, 5, 3, withAlpha(0xFFFFFFFF, 110));
    return c;
}

} // namespace

void addLotteryPictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    auto add = [&out](int id, const Canvas& c) { out.addPicture("ui", id, c.encode(true)); };
    add(2100107, board());
    add(2100108, wheel());
    add(2100109, pointer());
    add(2100110, pill(text, 160, 50, 0xE0483CFF, "抽奖", false));
    add(2100111, pill(text, 160, 50, 0xE0483CFF, "抽奖", true));
    add(2100112, pill(text, 160, 50, 0x3E8EDBFF, "停", false));
    add(2100113, pill(text, 160, 50, 0x3E8EDBFF, "停", true));
    add(2100114, row(false));
    add(2100115, row(true));
    add(2100118, pill(text, 80, 32, 0x5DB838FF, "换奖品", false));
    add(2100119, pill(text, 80, 32, 0x5DB838FF, "换奖品", true));
    {
        Canvas top(240, 80);
        label(text, top, "幸运大转盘", 120, 22, 200, 24, 0x8A3A1EFF);
        add(2100120, top);
    }
    add(2100122, pill(text, 80, 32, 0xF0962AFF, "规则", false));
    add(2100123, pill(text, 80, 32, 0xF0962AFF, "规则", true));
    for (const Mark& m : kMarks) add(m.texture, mark(m.colour));
}

void addLotteryTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    // Each %d stays in the text for the code that shows it, which has to supply one int.
    texts.insert(texts.end(), {
                                  {53444, "幸运大转盘"},
                                  {53447, "花%d个牧场币转一次转盘吗？"},
                                  {53448, "牧场币不够，转一次要%d个牧场币"},
                                  {53452, "花%d金币换一批新奖品吗？"},
                              });
}

} // namespace demobundle
