#include "tools/demobundle/lib/ShopAssets.h"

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

// The shop's colours: a market stall of red and cream under a wooden frame.
constexpr uint32_t kStallRed = 0xD8483CFF, kStallCream = 0xFFF3D6FF, kFrameWood = 0x8A5A2EFF, kInk = 0x4A2E14FF,
                   kLeaf = 0x58B040FF, kSky = 0x3E8EDBFF, kSun = 0xF4B030FF, kPlum = 0x9A5CD0FF;

void add(respack::BundleWriter& out, int id, const Canvas& c) { out.addPicture("ui", id, c.encode(true)); }

// Text centred on (cx, cy), as large as fits the width, with an outline.
void caption(const respack::TextPainter& text, Canvas& c, const std::string& utf8, float cx, float cy, float width,
             int maxSize, uint32_t colour, uint32_t outline) {
    if (utf8.empty() || !text.isOpen()) return;
    text.drawCentred(c, utf8, cx, cy, text.fitSize(utf8, static_cast<int>(width), maxSize), colour, 1, outline);
}

// A flat rounded plate with a darker foot, the shop's button look.
Canvas plate(const respack::TextPainter& text, int w, int h, uint32_t colour, const std::string& label) {
    Canvas c(w, h);
    const float r = std::min(8.0f, h / 3.0f);
    c.fillRoundRect(0.5f, 2.5f, w - 1.0f, h - 3.0f, r, shade(colour, 0.45f));
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 3.5f, r, Canvas::vertical(0, h - 3.0f, shade(colour, 1.2f), colour));
    c.strokeRoundRect(2, 2, w - 4.0f, h - 7.0f, r - 2, 1, withAlpha(0xFFFFFFFF, 110));
    caption(text, c, label, w / 2.0f, (h - 3) / 2.0f + 1, w - 10.0f, 16, 0xFFFFFFFF, shade(colour, 0.4f));
    return c;
}

// A tab of the strip: rounded on top, a picture of its kind and its name; the
// active one is lit and lifted.
Canvas tab(const respack::TextPainter& text, uint32_t colour, const std::string& label, bool active) {
    Canvas c(52, 30);
    const uint32_t body = active ? shade(colour, 1.15f) : shade(colour, 0.72f);
    const float top = active ? 0.5f : 4.5f;
    c.fillRoundRect(0.5f, top, 51, 30 - top + 8, 9, shade(body, 0.55f));
    c.fillRoundRect(2, top + 1.5f, 48, 30 - top + 6, 8, Canvas::vertical(top, 30, shade(body, 1.15f), body));
    if (active) c.fillRect(4, 27, 44, 3, kStallCream);
    caption(text, c, label, 26, top / 2 + 15, 44, 15, active ? 0xFFFFFFFF : 0xF0E8D8FF, shade(body, 0.4f));
    return c;
}

// The shop's board: the stall's awning over a wooden frame, the goods shelf on
// the left and the counter on the right, both of cream paper.
Canvas board() {
    Canvas c(480, 320);
    c.fillRoundRect(0.5f, 0.5f, 479, 319, 16, shade(kFrameWood, 0.6f));
    c.fillRoundRect(3, 3, 474, 314, 14, Canvas::vertical(0, 320, shade(kFrameWood, 1.3f), kFrameWood));
    // Awning stripes along the top.
    for (int x = 6; x < 474; x += 36) {
        c.fillRect(x, 6, 18, 34, kStallRed);
        c.fillRect(x + 18, 6, 18, 34, kStallCream);
    }
    for (int x = 6; x < 474; x += 18) c.fillCircle(x + 9, 40, 9, (x / 18) % 2 ? kStallCream : kStallRed);
    // Shelf and counter.
    c.fillRoundRect(12, 52, 284, 262, 10, withAlpha(0xFFF8E6FF, 245));
    c.strokeRoundRect(15, 55, 278, 256, 8, 1, withAlpha(0xC8A070FF, 180));
    c.fillRoundRect(302, 52, 172, 262, 10, withAlpha(0xFFF1D0FF, 245));
    c.strokeRoundRect(305, 55, 166, 256, 8, 1, withAlpha(0xC8A070FF, 180));
    // The shelf's boards under each row of goods.
    for (float y : {168.0f, 240.0f}) c.fillRect(20, y, 268, 3, withAlpha(0xB08050FF, 150));
    return c;
}

// The title of the shop: a sign hung on two ropes.
Canvas title(const respack::TextPainter& text) {
    Canvas c(480, 45);
    c.line(196, 0, 204, 10, 2, shade(kFrameWood, 0.6f));
    c.line(284, 0, 276, 10, 2, shade(kFrameWood, 0.6f));
    c.fillRoundRect(180, 6, 120, 36, 10, shade(kFrameWood, 0.55f));
    c.fillRoundRect(182, 7, 116, 32, 9, Canvas::vertical(7, 39, 0xE8B070FF, 0xB87838FF));
    caption(text, c, "牧场商店", 240, 23, 100, 22, 0xFFFFFFFF, kInk);
    return c;
}

// A grade badge: a round medal of the grade's colour with its number.
Canvas badge(const respack::TextPainter& text, uint32_t colour, const std::string& label) {
    Canvas c(24, 24);
    c.fillCircle(12, 12, 11.5f, shade(colour, 0.5f));
    c.fillCircle(12, 12, 10, Canvas::radial(9, 8, 12, shade(colour, 1.5f), colour));
    caption(text, c, label, 12, 12.5f, 16, 13, 0xFFFFFFFF, shade(colour, 0.35f));
    return c;
}

// A corner mark: a folded ribbon across the top-left corner with its word.
Canvas mark(const respack::TextPainter& text, uint32_t colour, const std::string& label) {
    Canvas c(24, 24);
    c.fillPolygon({{0, 0}, {14, 0}, {0, 14}}, shade(colour, 0.5f));
    c.fillRoundRect(0.5f, 0.5f, 23, 15, 4, colour);
    c.fillRect(2, 13, 20, 2, shade(colour, 0.6f));
    caption(text, c, label, 12, 8, 22, 11, 0xFFFFFFFF, shade(colour, 0.35f));
    return c;
}

void pictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    add(out, 8072, board());
    add(out, 8080, title(text));
    struct Tab {
        int normal;
        uint32_t colour;
        const char* label;
    };
    const Tab tabs[] = {{8114, kStallRed, "动物"}, {8120, kLeaf, "饲料"}, {8108, kSky, "道具"}, {8122, kPlum, "装饰"}};
    for (const Tab& t : tabs) {
        add(out, t.normal, tab(text, t.colour, t.label, false));
        add(out, t.normal + 1, tab(text, t.colour, t.label, true));
    }
    add(out, 8128, plate(text, 64, 32, kLeaf, "购买"));
    add(out, 8137, plate(text, 64, 32, kSky, "预览"));
    add(out, 8193, plate(text, 52, 31, kSun, "充值"));
    // Back from the preview (8047) is the close-up's back button, drawn with the
    // ranch's pictures.
    // Grade badges are 8163 + grade: 8163 is the common badge, 8164 to 8169 the
    // lottery's colour marks; grade 7 and the top grade are the shop's own.
    add(out, 8170, badge(text, 0xA8703CFF, "7"));
    {
        Canvas c(24, 24);
        c.fillStar(12, 12.5f, 12, 6, 5, 0x8A5A00FF);
        c.fillStar(12, 12, 10.5f, 5, 5, 0xF4C430FF);
        c.fillCircle(12, 12, 3.5f, 0xFFF6A0FF);
        add(out, 8301, c);
    }
    add(out, 2100009, mark(text, 0x707070FF, "售罄"));
    add(out, 2100010, mark(text, 0xF0962AFF, "限量"));
    add(out, 2100066, mark(text, 0xE0483CFF, "特价"));
}

} // namespace

void addShopPictures(respack::BundleWriter& out, const respack::TextPainter& text) { pictures(out, text); }

Canvas shopPlate(const respack::TextPainter& text, int w, int h, uint32_t colour, const std::string& label) {
    return plate(text, w, h, colour, label);
}

Canvas shopTab(const respack::TextPainter& text, uint32_t colour, const std::string& label, bool active) {
    return tab(text, colour, label, active);
}

void addShopTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    const std::vector<std::pair<unsigned, const char*>> shop = {
        {10016, "等级不够，还不能购买"},
        {32881, "牧场币不够了"},
        {32882, "金币不够了"},
        {51016, "买到了%s，花了%d牧场币"},
        {51017, "买到了%s，花了%d金币"},
        {51018, "先选一件商品吧"},
        {53092, "有效期%d天"},
        {53203, "这件商品已经卖完了"},
        {53204, "限量商品每人最多买%d个"},
        {53443, "支付还没有开通，请先在设置里打开"},
    };
    table.insert(table.end(), shop.begin(), shop.end());
}

} // namespace demobundle
