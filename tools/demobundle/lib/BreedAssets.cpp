/*
 * Paints the breeding screen's pictures in code and supplies its Chinese texts. Shared helpers
 * make the pill and disc shapes, and free functions lay hearts, bolts and frames over them; the
 * order of drawing matters, since later shapes cover earlier ones. The results go into package
 * "ui" by id. The texts are merged into the caller's table without replacing what is there, so it
 * matters which list is added first.
 */
#include "tools/demobundle/lib/BreedAssets.h"

#include <algorithm>
#include <string>

#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;
using respack::withAlpha;

namespace {

constexpr uint32_t kLeaf = 0x4FA83AFF, kSky = 0x3A86D0FF, kAmber = 0xE8922AFF, kRose = 0xE8557AFF,
                   kWood = 0x8A5A2AFF, kPaper = 0xFFF6E2FF, kInk = 0x4A2E14FF, kSlate = 0x8A8A90FF;

// Borrows both objects by reference; they have to live as long as it does.
class Pictures {
public:
    Pictures(respack::BundleWriter& out, const respack::TextPainter& text) : m_out(out), m_text(text) {}

    void add(int id, const Canvas& c) { m_out.addPicture("ui", id, c.encode(true)); }

    void label(Canvas& c, const std::string& s, float cx, float cy, float width, int size, uint32_t colour,
               uint32_t outline = 0) const {
        // A font that is not open leaves the picture without words instead of failing.
        if (s.empty() || !m_text.isOpen()) return;
        m_text.drawCentred(c, s, cx, cy, m_text.fitSize(s, static_cast<int>(width), size), colour, outline ? 1 : 0,
                           outline);
    }

    // A pill of the colour with a light top and a dark rim, and its label.
    Canvas pill(int w, int h, uint32_t colour, const std::string& s) const {
        Canvas c(w, h);
        // Half the shorter side makes the ends full half circles: 80 x 32 gives 16, with 14 for
        // the face and 12 for the gloss. Both sides must be over 8, or the gloss radius r - 4 is
        // no longer positive.
        const float r = std::min(w, h) / 2.0f;
        c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, shade(colour, 0.55f));
        c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, r - 2, Canvas::vertical(2, h - 2.0f, shade(colour, 1.3f), colour));
        c.fillRoundRect(5, 3, w - 10.0f, h * 0.38f, r - 4, withAlpha(0xFFFFFFFF, 60));
        // The largest letter size follows the height, 16 for a pill 32 high, and fitSize lowers it
        // when the text is wider than w - 10.
        label(c, s, w / 2.0f, h / 2.0f + 1, w - 10.0f, static_cast<int>(h * 0.5f), 0xFFFFFFFF, shade(colour, 0.4f));
        return c;
    }

    // A round button with a glossy face.
    Canvas disc(int size, uint32_t colour) const {
        Canvas c(size, size);
        const float m = size / 2.0f;
        c.fillCircle(m, m, m - 0.5f, shade(colour, 0.5f));
        // The gradient's centre lies above the middle, at 0.7 of the radius, so the light seems to
        // come from the top. At size 64 that is y 22.4 on a disc centred at 32.
        c.fillCircle(m, m, m - 2.5f, Canvas::radial(m, m * 0.7f, m, shade(colour, 1.35f), colour));
        c.fillEllipse(m, m * 0.55f, m * 0.55f, m * 0.25f, withAlpha(0xFFFFFFFF, 70));
        return c;
    }

private:
    respack::BundleWriter& m_out;
    const respack::TextPainter& m_text;
};

// Two round lobes and a triangle for the point. With r = 10 the lobes sit 5 px to each side with
// radius 5.6, so they overlap in the middle, and the triangle's tip is 9.5 below the centre.
void heart(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    c.fillCircle(cx - r * 0.5f, cy - r * 0.2f, r * 0.56f, colour);
    c.fillCircle(cx + r * 0.5f, cy - r * 0.2f, r * 0.56f, colour);
    c.fillPolygon({{cx - r * 1.02f, cy - r * 0.02f}, {cx + r * 1.02f, cy - r * 0.02f}, {cx, cy + r * 0.95f}}, colour);
}

// r is half the bolt's height. The six points go round the outline in order, down the left side
// and back up the right; swapping two would make the edges cross.
void bolt(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    c.fillPolygon({{cx + r * 0.15f, cy - r},
                   {cx - r * 0.55f, cy + r * 0.1f},
                   {cx - r * 0.05f, cy + r * 0.1f},
                   {cx - r * 0.2f, cy + r},
                   {cx + r * 0.55f, cy - r * 0.15f},
                   {cx + r * 0.05f, cy - r * 0.15f}},
                  colour);
}

// The screen's panel: a wooden rim around paper, a band for the title bar, and
// faint frames where the pair and the odds sit.
Canvas panel(const Pictures& p) {
    const int w = 480, h = 320;
    Canvas c(w, h);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, 16, kWood);
    c.fillRoundRect(4, 4, w - 8.0f, h - 8.0f, 13, Canvas::vertical(0, h, 0xC8905AFF, 0x9A6436FF));
    // The paper starts at y 44, which leaves the wood above it as the title bar. It ends at 44 +
    // 268 = 312, 8 px above the bottom edge.
    c.fillRoundRect(10, 44, w - 20.0f, h - 52.0f, 10, Canvas::vertical(44, h, kPaper, 0xF4E2B8FF));
    c.fillRoundRect(150, 6, 180, 32, 12, shade(kWood, 0.8f));
    // (240, 22) is the middle of the plate just drawn, which spans x 150 to 330 and y 6 to 38.
    p.label(c, "繁殖", 240, 22, 160, 22, 0xFFF4D8FF, 0x3A2410FF);
    const uint32_t frame = withAlpha(0xC8A070FF, 170);
    c.strokeRoundRect(12, 50, 222, 162, 8, 1.5f, frame);
    c.strokeRoundRect(122, 56, 1, 150, 0, 1, withAlpha(0xC8A070FF, 110));
    // Begins at x 236, 2 px after the pair's frame ends at 12 + 222 = 234. The positions are fixed
    // pixels, so moving one frame means moving its neighbour too.
    c.strokeRoundRect(236, 48, 164, 172, 8, 1.5f, frame);
    // Drawn after the divider at x 122 because it covers part of it.
    heart(c, 117, 130, 7, withAlpha(kRose, 200));
    return c;
}

Canvas energy(const Pictures& p, uint32_t colour, bool glow) {
    Canvas c = p.disc(64, colour);
    if (glow) c.strokeCircle(32, 32, 29, 2.5f, withAlpha(0xFFF6A0FF, 230));
    // A larger dark bolt goes first; the light one, 2 px smaller and shifted 1 px up and left,
    // leaves it showing as an edge and shadow.
    bolt(c, 32, 32, 20, shade(colour, 0.4f));
    bolt(c, 31, 31, 18, glow ? 0xFFF8C0FF : 0xFFF0D0FF);
    return c;
}

} // namespace

void addBreedPictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    Pictures p(out, text);
    p.add(8073, panel(p));
    p.add(8145, p.pill(80, 32, kSky, "系统配种"));
    p.add(8176, p.pill(80, 32, kAmber, "普通配种"));
    {
        Canvas c = p.disc(32, kLeaf);
        c.fillPolygon({{16, 5}, {25, 15}, {19, 15}, {19, 26}, {13, 26}, {13, 15}, {7, 15}}, 0xFFFFFFFF);
        p.add(2100092, c);
    }
    {
        Canvas c(110, 30);
        // The ribbon's tails, notched at x 12 and 98. They go first because the band then covers x
        // 12 to 98 and hides their inner ends.
        c.fillPolygon({{0, 4}, {12, 15}, {0, 26}, {20, 26}, {20, 4}}, shade(kAmber, 0.7f));
        c.fillPolygon({{110, 4}, {98, 15}, {110, 26}, {90, 26}, {90, 4}}, shade(kAmber, 0.7f));
        c.fillRoundRect(12, 1, 86, 28, 6, Canvas::vertical(1, 29, 0xFFD86AFF, kAmber));
        // Centred on x 50, not on the canvas's 55: the text takes at most x 18 to 82, leaving more
        // of the band free on the right than on the left.
        p.label(c, "高级配对", 50, 15, 64, 14, 0xFFFFFFFF, shade(kAmber, 0.45f));
        p.add(2100071, c);
    }
    // The three energy pictures share one shape and differ in colour; only the last has the bright
    // ring and the paler bolt.
    p.add(2100096, energy(p, kSlate, false));
    p.add(2100097, energy(p, 0xD8A830FF, false));
    p.add(2100098, energy(p, 0xF8C820FF, true));
    // The remainder of the odds (what breeds nothing) wears the red cross the
    // friend cells' delete button draws (8188, FriendAssets).
}

// The conversions must match what the callers pass. 53169 with 120, 3 and 5 ends in "3.05%", since
// the second part of the fraction is padded to two digits.
void addBreedTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    static const std::vector<std::pair<unsigned, const char*>> texts = {
        {36012, "它在等着收获，现在不能繁殖"},
        {36013, "它生病了，先治好再繁殖吧"},
        {36017, "它还没长大或者太老了，不能繁殖"},
        {36018, "它正在怀孕，不能繁殖"},
        {51000, "只有在自己的牧场才能和系统动物配种"},
        {51036, "恭喜！生下了一只%s"},
        {51037, "这次繁殖没有成功"},
        {51038, "落空："},
        {51052, "只有母的动物才能和系统动物配种"},
        {53018, "没有生出小宝宝，经验+%d.%d 金币+%d"},
        {53019, "恭喜！生下了珍贵的%s"},
        {53020, "生下的品种不认识，经验+%d"},
        {53045, "神医：提高第二种结果的几率"},
        {53076, "你的神医不够了，去商店买几个吧"},
        {53077, "配对动物"},
        {53078, "系统动物"},
        {53079, "，经验+%d.%d"},
        {53082, "系统配种"},
        {53123, "%d级以后才能和系统动物配种"},
        {53133, "再加神医也不会提高几率了"},
        {53134, "未收集："},
        {53141, "繁殖卡：%d/%d"},
        {53142, "系统繁殖卡：%d/%d"},
        {53159, "第一次得到%s，已经收进图鉴"},
        {53167, "繁殖卡不够，需要%d张"},
        {53168, "系统繁殖卡不够，需要%d张"},
        {53169, "图鉴积分%d，收集加成%d.%02d%%"},
        {53172, "金币不够买繁殖卡，试试牧场币繁殖卡吧"},
        {53179, "图鉴积分%d"},
        {53236, "结果：%s"},
        {53237, "第二种结果：%s"},
        {53252, "配不出新品种："},
        {53262, "想找对象了"},
        {53270, "第一次得到珍稀的%s，已经收进图鉴"},
        {53282, "没有合适的配对动物"},
        {53283, "在这个牧场配种要付%d金币配种费"},
        {53284, "金币不够，配种费要%d金币"},
        {53298, "公 %d星"},
        {53299, "母 %d星"},
        {53300, "幼年"},
        {53301, "成年"},
        {53302, "老年"},
        {53407, "在好友牧场和公的动物配种不能用能量"},
    };
    // The table is searched anew for each text, including those just added, so an id repeated
    // within this list would also keep its first text.
    for (const auto& t : texts)
        if (std::none_of(table.begin(), table.end(), [&](const auto& b) { return b.first == t.first; }))
            table.push_back(t);
}

} // namespace demobundle
