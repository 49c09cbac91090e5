/*
 * Draws the atlas and compound pictures in code and lists the Chinese texts that go with them. A
 * small painter holds the bundle writer and the text painter; its helpers return finished canvases
 * for the repeated shapes, buttons and ring boards, while one-off pictures are drawn in place from
 * back to front. Finished canvases go into package "ui" under the id the client asks for. The
 * texts take a separate path: they are appended to a table the caller owns.
 */
#include "tools/demobundle/lib/AtlasAssets.h"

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
constexpr uint32_t kTeal = 0x2FAFA0FF, kPurple = 0x9A5CD0FF, kOrange = 0xF0962AFF, kGold = 0xF4C430FF,
                   kGrey = 0x9A9A9AFF, kInk = 0x4A2E14FF;

// Keeps references only, so the writer and the text painter must outlive it.
class AtlasPainter {
public:
    AtlasPainter(respack::BundleWriter& out, const respack::TextPainter& text) : m_out(out), m_text(text) {}

    void add(int id, const Canvas& c) { m_out.addPicture("ui", id, c.encode(true)); }

    void label(Canvas& c, const std::string& text, float cx, float cy, float width, int maxSize, uint32_t colour,
               uint32_t outline) const {
        // Without an open font the pictures are still made, just with no words on them.
        if (text.empty() || !m_text.isOpen()) return;
        // maxSize is the upper limit; a text too wide for the width gets a smaller size.
        const int size = m_text.fitSize(text, static_cast<int>(width), maxSize);
        // An outline colour of 0 means no outline: the thickness passed is then 0 instead of 1.
        m_text.drawCentred(c, text, cx, cy, size, colour, outline ? 1 : 0, outline);
    }

    // A rounded push button with a label.
    Canvas pill(int w, int h, uint32_t colour, const std::string& text) const {
        Canvas c(w, h);
        // The dark shape is drawn first and the face sits 2 px inside it, so what stays visible is
        // a rim. For 80 x 32 the corner radius is 12.8 outside and 11.3 inside.
        c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, h / 2.5f, shade(colour, 0.5f));
        c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, h / 2.5f - 1.5f,
                        Canvas::vertical(2, h - 2.0f, shade(colour, 1.25f), shade(colour, 0.8f)));
        // A quarter-opaque white band over the top 40% makes the gloss. It has to come before the
        // label, or it would pale the letters.
        c.fillRoundRect(5, 3, w - 10.0f, h * 0.4f, h / 4.0f, withAlpha(0xFFFFFFFF, 64));
        label(c, text, w / 2.0f, h / 2.0f + 1, w - 10.0f, 16, 0xFFFFFFFF, shade(colour, 0.35f));
        return c;
    }

    // A round board with six pale places on its ring and a hollow in the centre.
    Canvas ring(int size, uint32_t colour) const {
        Canvas c(size, size);
        const float mid = size / 2.0f;
        c.fillCircle(mid, mid, mid - 1, shade(colour, 0.55f));
        c.fillCircle(mid, mid, mid - 4, Canvas::radial(mid, mid, mid, shade(colour, 1.3f), colour));
        // For size 180 this line has radius 64 around (90, 90). The places drawn next have their
        // centres 70 to 74 px out and a radius of 21, so the line runs through them and seems to
        // join them.
        c.strokeCircle(mid, mid, mid - 26, 3, withAlpha(0xFFFFFFFF, 90));
        // The places of the cells: top, bottom, and the sides 45 from top and bottom.
        const float places[6][2] = {{mid, 20},       {size - 20.0f, 65}, {size - 20.0f, size - 65.0f},
                                    {mid, size - 20.0f}, {20, size - 65.0f}, {20, 65}};
        // For size 180 the centres are (90, 20), (160, 65), (160, 115), (90, 160), (20, 115) and
        // (20, 65). The 20, 65 and 21 are fixed pixels that do not scale, so another size changes
        // the spacing.
        for (const auto& p : places) c.fillCircle(p[0], p[1], 21, withAlpha(0xFFF8E6FF, 150));
        // The nearest places begin 70 - 21 = 49 px from the centre at size 180, which keeps this
        // radius of 34 clear of them.
        c.fillCircle(mid, mid, 34, withAlpha(0x000000FF, 40));
        return c;
    }

private:
    respack::BundleWriter& m_out;
    const respack::TextPainter& m_text;
};

} // namespace

void addAtlasPictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    AtlasPainter p(out, text);
    // Atlas: the task and variation buttons, the selection mark, the placeholder.
    p.add(2100068, p.pill(80, 32, kTeal, "图鉴任务"));
    p.add(2100085, p.pill(80, 32, kPurple, "变异组合"));
    {
        Canvas mark(50, 50);
        // The inset of 1.5 is half the 3 px line: 1.5 + 47 + 1.5 fills the 50 px canvas.
        mark.strokeRoundRect(1.5f, 1.5f, 47, 47, 9, 3, 0xFFE040FF);
        mark.fillRoundRect(4, 4, 42, 42, 7, withAlpha(0xFFF6B0FF, 60));
        p.add(8096, mark);
        Canvas unknown(64, 64);
        unknown.fillRoundRect(0.5f, 0.5f, 63, 63, 12, 0x8A7A6AFF);
        unknown.fillRoundRect(3, 3, 58, 58, 10, Canvas::vertical(0, 64, 0xC8BCB0FF, 0xA89C90FF));
        p.label(unknown, "?", 32, 32, 40, 40, 0xFFFFFFFF, 0x6A5A4AFF);
        p.add(19999, unknown);
    }
    // Atlas tasks: the ring, and the claim button lit and dim.
    p.add(2100067, p.ring(180, 0x6AB0D8FF));
    {
        Canvas lit(64, 64);
        lit.fillCircle(32, 32, 31, shade(kGold, 0.55f));
        lit.fillCircle(32, 32, 28, Canvas::radial(32, 26, 30, 0xFFF0A0FF, kGold));
        p.label(lit, "领奖", 32, 33, 48, 18, 0xFFFFFFFF, shade(kGold, 0.4f));
        p.add(2100069, lit);
        // Same circles, label and sizes as the lit button, with only the colours changed, so the
        // two line up when one stands in for the other.
        Canvas dim(64, 64);
        dim.fillCircle(32, 32, 31, shade(kGrey, 0.55f));
        dim.fillCircle(32, 32, 28, Canvas::radial(32, 26, 30, 0xD8D8D8FF, kGrey));
        p.label(dim, "领奖", 32, 33, 48, 18, 0xF0F0F0FF, shade(kGrey, 0.4f));
        p.add(2100070, dim);
    }
    // Compound: the button, the arrow, the ring and the result's board.
    p.add(2100079, p.pill(80, 32, kOrange, "合成"));
    {
        Canvas arrow(64, 64);
        std::vector<std::pair<float, float>> shape;
        // Goes round the outline from the shaft's top left corner: a shaft 16 high from x 6 to 36,
        // then a head 44 high with its tip at (60, 32). Both are centred on y 32.
        const float pts[7][2] = {{6, 24}, {36, 24}, {36, 10}, {60, 32}, {36, 54}, {36, 40}, {6, 40}};
        for (const auto& q : pts) shape.emplace_back(q[0], q[1]);
        arrow.fillPolygon(shape, Canvas::horizontal(6, 60, 0xFFD070FF, kOrange));
        p.add(2100080, arrow);
    }
    p.add(2100081, p.ring(180, 0xC89050FF));
    {
        Canvas board(128, 128);
        board.fillRoundRect(0.5f, 0.5f, 127, 127, 16, 0x8A5A2AFF);
        board.fillRoundRect(3, 3, 122, 122, 14, Canvas::vertical(0, 128, 0xFFF8E6FF, 0xF4E2B8FF));
        board.strokeCircle(64, 54, 30, 2, withAlpha(0xC8A070FF, 200));
        // Eight short rays, one every 45 degrees, from 33 to 40 px out, just clear of the circle
        // of radius 30. k = 0 runs from (97, 54) to (104, 54), and k = 2 points down and ends at y
        // 94, above the label.
        for (int k = 0; k < 8; ++k) {
            const float a = 2 * kPi * k / 8;
            board.line(64 + 33 * std::cos(a), 54 + 33 * std::sin(a), 64 + 40 * std::cos(a), 54 + 40 * std::sin(a), 2,
                       withAlpha(kGold, 220));
        }
        p.label(board, "合成结果", 64, 112, 100, 12, kInk, 0);
        p.add(2100082, board);
    }
}

// Most of these are printf formats, so the number, order and kind of the conversions must stay as
// the callers pass them; %% prints one percent sign. 53164 with 3, 5, 2 and 10 shows level 3, +5%,
// 2 more levels, +10%.
void addAtlasTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    const std::vector<std::pair<unsigned, const char*>> atlas = {
        {34211, "没有这个合成配方"},
        // The atlas's detail panel (the value from the fourth to sixth character on).
        {53085, "成长期：%d"},
        {53086, "星级值：%d"},
        {53087, "季节：%d"},
        {53088, "每期时长：%d分钟"},
        {53089, "产出物：%s"},
        {53090, "出售金币数：%d"},
        {53091, "获得经验：%d"},
        {53150, "我的图鉴（收集度%d）"},
        {53151, "还没有收集到，收集后繁殖成功率+%d%%"},
        {53164, "图鉴等级%d，繁殖成功率+%d%%；再升%d级，成功率+%d%%"},
        {53165, "图鉴等级%d，已满级，繁殖成功率+%d%%"},
        {53246, "图鉴再升%d级，就能看到它的产出"},
        {53268, "稀有品种，收集到10级才算收集，之后繁殖成功率+%d%%"},
        {53269, "稀有品种，图鉴等级%d，成功率+%d%%；再升%d级，成功率+%d%%"},
        {53275, "%s的图鉴（收集度%d）"},
        {53276, "图鉴等级：%d"},
        {53277, "图鉴等级：%d（满级）"},
        // Atlas tasks.
        {53264, "图鉴任务还没有完成"},
        {53278, "现在没有图鉴任务"},
        {53290, "领取了图鉴奖励："},
        {53296, "奖励：%s"},
        {53297, "任务：%s"},
        // Compound and the variation list.
        {53330, "你的等级还没有可以合成的配方"},
        {53331, "合成"},
        {53345, "说明"},
        {53376, "合成需要%d个%s，仓库里没有这么多，去商店买吧"},
        {53379, "合成需要："},
        {53380, "%s：需要%d个，还差%d个"},
        {53381, "%s：需要%d个，已经够了"},
        {53382, "%s"},
        {53387, "材料不够"},
        {53402, "%s 配 %s"},
        {53404, "还没有可以繁殖出%s的组合"},
    };
    // Appends without looking for ids already in the table. The pointers stay valid after the
    // local vector is gone because they point to string literals.
    texts.insert(texts.end(), atlas.begin(), atlas.end());
}

} // namespace demobundle
