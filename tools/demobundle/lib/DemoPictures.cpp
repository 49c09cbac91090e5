/*
 * Paints the interface pictures of the demo ranch in code and adds them to the bundle by id.
 * addPictures builds one painter on the writer and the font, and paintAll takes it through the
 * groups, which draw on fresh canvases and add them when finished. The pictogram helpers draw onto
 * a canvas the caller owns, so the same star or arrow can sit on a button, in a bubble or alone.
 * Colours are written as red, green, blue and alpha, with alpha in the lowest byte. Later shapes
 * cover earlier ones, so the order of the drawing calls is part of each picture.
 */
#include "tools/demobundle/lib/DemoPictures.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

#include "tools/demobundle/lib/BreedAssets.h"
#include "tools/demobundle/lib/AtlasAssets.h"
#include "tools/demobundle/lib/DemoCatalogue.h"
#include "tools/demobundle/lib/DemoPainter.h"
#include "tools/demobundle/lib/DialogAssets.h"
#include "tools/demobundle/lib/FriendAssets.h"
#include "tools/demobundle/lib/MessageDialogAssets.h"
#include "tools/demobundle/lib/GuideAssets.h"
#include "tools/demobundle/lib/HelpAssets.h"
#include "tools/demobundle/lib/InfoAssets.h"
#include "tools/demobundle/lib/LotteryAssets.h"
#include "tools/demobundle/lib/NoticeAssets.h"
#include "tools/demobundle/lib/ShopAssets.h"
#include "tools/demobundle/lib/StoreAssets.h"
#include "tools/demobundle/lib/TaskAssets.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::mix;
using respack::shade;
using respack::withAlpha;

namespace {

constexpr float kPi = 3.14159265358979f;

using Painter = DemoPainter;

// Round labelled buttons of the bars, one picture each, all of one size.
struct BarButton {
    int id;
    uint32_t colour;
    const char* text;
};

// The size serves as both width and height, which together with the round flag makes the buttons
// circles. A caller with smaller circles has to pass a text size to suit, as actState does with 35
// and 17.
void barButtons(Painter& p, std::initializer_list<BarButton> buttons, int size = 48, int textSize = 16) {
    for (const BarButton& b : buttons) p.add(b.id, p.button(size, size, b.colour, b.text, true, textSize));
}

// ---- small pictograms ----------------------------------------------------------

void star(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    // A darker star one pixel larger goes down first and stays visible as a rim. The inner radius,
    // 0.45 of the outer, sets how sharp the five points are.
    c.fillStar(cx, cy, r + 1, r * 0.45f + 1, 5, shade(colour, 0.55f));
    c.fillStar(cx, cy, r, r * 0.45f, 5, colour);
}

// Needs a canvas of its own: the bite is cut by clearing pixels, which also wipes whatever was
// drawn there before. With r = 7 at (8, 8) the bite is centred on (11.15, 5.9) with radius 5.46,
// leaving a crescent open to the upper right. Testing pixel centres, hence the 0.5, keeps the cut
// in line with the disc.
void moon(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    c.fillCircle(cx, cy, r, shade(colour, 0.6f));
    c.fillCircle(cx, cy, r - 1, colour);
    // Cut the crescent: paint the bite transparent.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (std::hypot(x + 0.5f - (cx + r * 0.45f), y + 0.5f - (cy - r * 0.3f)) < r * 0.78f) c.setPixel(x, y, 0);
}

// The ten-pointed star gives the rays. The dark disc over it separates them from the face, which
// is 0.06 r smaller and so leaves a thin ring.
void sun(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    c.fillStar(cx, cy, r, r * 0.7f, 10, shade(colour, 1.1f));
    c.fillCircle(cx, cy, r * 0.62f, shade(colour, 0.65f));
    c.fillCircle(cx, cy, r * 0.56f, colour);
}

// The rim stays 1.2 pixels wide at any radius, while the inner ring scales with the coin.
void coin(Canvas& c, float cx, float cy, float r) {
    c.fillCircle(cx, cy, r, 0xB8860BFF);
    c.fillCircle(cx, cy, r - 1.2f, 0xFFD23CFF);
    c.strokeCircle(cx, cy, r * 0.65f, 1, 0xC89A20FF);
}

// The light facet ends at 0.2 r below the centre while the dark outline runs down to r, so the
// lower point stays dark and the stone looks cut.
void gem(Canvas& c, float cx, float cy, float r) {
    c.fillPolygon({{cx, cy - r}, {cx + r, cy - r * 0.2f}, {cx, cy + r}, {cx - r, cy - r * 0.2f}}, 0x2A6AC8FF);
    c.fillPolygon({{cx, cy - r * 0.8f}, {cx + r * 0.7f, cy - r * 0.2f}, {cx, cy + r * 0.2f}, {cx - r * 0.7f, cy - r * 0.2f}},
                  0x7CC0FFFF);
}

// The two circles overlap in the middle because their radius, 0.55 r, is larger than their offset
// of 0.48 r. The triangle starts just above the centre line and closes the shape down to the tip,
// so the three pieces must share one colour.
void heart(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    c.fillCircle(cx - r * 0.48f, cy - r * 0.2f, r * 0.55f, colour);
    c.fillCircle(cx + r * 0.48f, cy - r * 0.2f, r * 0.55f, colour);
    c.fillPolygon({{cx - r * 0.98f, cy - r * 0.05f}, {cx + r * 0.98f, cy - r * 0.05f}, {cx, cy + r * 0.9f}}, colour);
}

void cross(Canvas& c, float cx, float cy, float r, uint32_t colour) {
    c.fillRoundRect(cx - r * 0.32f, cy - r, r * 0.64f, 2 * r, 2, colour);
    c.fillRoundRect(cx - r, cy - r * 0.32f, 2 * r, r * 0.64f, 2, colour);
}

// The angle turns clockwise on screen, because y grows downwards: 0 points right, 90 down, 180
// left and -90 up. The tip lies r from the centre and the tail r behind it, so the arrow turns
// about its middle and keeps its length.
void arrow(Canvas& c, float cx, float cy, float r, float angleDegrees, uint32_t colour) {
    const float a = angleDegrees * kPi / 180;
    // Rotates a point given relative to the centre and moves it into place, so the outline below
    // can be written for an arrow pointing right.
    auto at = [&](float x, float y) {
        return std::make_pair(cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a));
    };
    c.fillPolygon({at(r, 0), at(-r * 0.2f, -r * 0.8f), at(-r * 0.2f, -r * 0.3f), at(-r, -r * 0.3f), at(-r, r * 0.3f),
                   at(-r * 0.2f, r * 0.3f), at(-r * 0.2f, r * 0.8f)},
                  colour);
}

// A speech bubble over the animals with a picture inside.
Canvas bubble(uint32_t rim, const std::function<void(Canvas&)>& inside) {
    // The tail goes first, so that the disc covers its base and just the tip sticks out at the
    // lower left.
    Canvas c(48, 48);
    c.fillPolygon({{16, 36}, {26, 36}, {14, 46}}, shade(rim, 0.7f));
    c.fillCircle(24, 21, 20, shade(rim, 0.7f));
    c.fillCircle(24, 21, 18, 0xFFFFFFFF);
    c.strokeCircle(24, 21, 18, 2.5f, rim);
    // The caller's picture comes last, over the white disc. It has to keep to the circle around
    // (24, 21) rather than the middle of the canvas, as the tail takes up the lower edge.
    inside(c);
    return c;
}

// An avatar: a round face of an animal in the kind's colours.
Canvas face(int size, uint32_t fur, uint32_t background, int ears) {
    Canvas c(size, size);
    // The measures below are meant for a face 48 pixels wide and are scaled by s: an avatar of 48
    // uses them as they are, an icon of 64 multiplies them by 1.33.
    const float s = size / 48.0f;
    c.fillRoundRect(0.5f, 0.5f, size - 1.0f, size - 1.0f, 8 * s, shade(background, 0.7f));
    c.fillRoundRect(2 * s, 2 * s, size - 4 * s, size - 4 * s, 7 * s, Canvas::vertical(0, size, shade(background, 1.2f), background));
    const float cx = size / 2.0f, cy = size * 0.56f;
    // Ears are drawn before the head, which hides their lower or inner ends. Style 0 is short and
    // wide, 1 tall and narrow, and other values hang at the sides in a darker shade. The numbers
    // come from earStyle, so the two must change together.
    if (ears == 0) {
        c.fillEllipse(cx - 11 * s, cy - 14 * s, 5 * s, 8 * s, shade(fur, 0.85f));
        c.fillEllipse(cx + 11 * s, cy - 14 * s, 5 * s, 8 * s, shade(fur, 0.85f));
    } else if (ears == 1) {
        c.fillEllipse(cx - 7 * s, cy - 20 * s, 3.5f * s, 11 * s, shade(fur, 0.85f));
        c.fillEllipse(cx + 7 * s, cy - 20 * s, 3.5f * s, 11 * s, shade(fur, 0.85f));
    } else {
        c.fillEllipse(cx - 14 * s, cy - 4 * s, 5 * s, 9 * s, shade(fur, 0.7f));
        c.fillEllipse(cx + 14 * s, cy - 4 * s, 5 * s, 9 * s, shade(fur, 0.7f));
    }
    c.fillEllipse(cx, cy, 14 * s, 13 * s, fur);
    c.fillEllipse(cx, cy + 5 * s, 8 * s, 5.5f * s, mix(fur, 0xF0B0B0FF, 0.5f));
    c.fillCircle(cx - 5.5f * s, cy - 3 * s, 2.2f * s, 0x1A1416FF);
    c.fillCircle(cx + 5.5f * s, cy - 3 * s, 2.2f * s, 0x1A1416FF);
    // Both glints sit 0.7 to the left of their pupil and 0.8 above it, rather than mirrored, so
    // the light seems to come from one side.
    c.fillCircle(cx - 6.2f * s, cy - 3.8f * s, 0.8f * s, 0xFFFFFFFF);
    c.fillCircle(cx + 4.8f * s, cy - 3.8f * s, 0.8f * s, 0xFFFFFFFF);
    c.fillEllipse(cx - 2 * s, cy + 5 * s, 1.2f * s, 1.6f * s, 0x60303AFF);
    c.fillEllipse(cx + 2 * s, cy + 5 * s, 1.2f * s, 1.6f * s, 0x60303AFF);
    return c;
}

// Turns the ear shape of a look into the style number face expects. Shapes other than long and
// floppy fall back to 0.
int earStyle(const AnimalLook& look) {
    if (look.ears == AnimalLook::kLong) return 1;
    if (look.ears == AnimalLook::kFloppy) return 2;
    return 0;
}

// ---- groups of pictures ------------------------------------------------------

void commonViews(Painter& p) {
    // Waiting: eight dots turning.
    for (int f = 0; f < 8; ++f) {
        Canvas c(64, 64);
        c.fillCircle(32, 32, 30, withAlpha(0x1E2A3AFF, 150));
        for (int k = 0; k < 8; ++k) {
            // A quarter turn is taken off so that dot 0 stands at the top instead of at the right.
            const float a = 2 * kPi * k / 8 - kPi / 2;
            // Adding 8 keeps the remainder from going negative when k is below f: frame 3 and dot
            // 1 give 6, so that dot has radius 2.8 and alpha 87. The dot with k equal to f gets 0,
            // full size and full alpha.
            const int age = (k - f + 8) % 8;
            c.fillCircle(32 + 19 * std::cos(a), 32 + 19 * std::sin(a), 5.5f - age * 0.45f,
                         withAlpha(0xFFFFFFFF, 255 - age * 28));
        }
        p.add(8098 + f, c);
    }
    p.add(8089, p.glass(320, 74, 14, 0x20303EFF, 200));
    {
        Canvas box = p.paper(280, 168, 14);
        box.fillRect(14, 40, 252, 2, withAlpha(0xC8A070FF, 180));
        p.add(8088, box);
    }
    p.add(8124, p.button(78, 36, kGreen, "确定"));
    p.add(8125, p.button(78, 36, kOrange, "取消"));
    // Pressed looks: an overlay that darkens, and one that replaces with a glow.
    {
        Canvas c(32, 32);
        c.fillRoundRect(0, 0, 32, 32, 8, withAlpha(0x000000FF, 80));
        p.add(8160, c);
        Canvas g(48, 48);
        g.fillCircle(24, 24, 23, Canvas::radial(24, 24, 23, withAlpha(0xFFF6B0FF, 240), withAlpha(0xF0A020FF, 120)));
        g.strokeCircle(24, 24, 23, 2, 0xFFFFFFFF);
        p.add(8161, g);
        // Just an outline is drawn, so whatever lies under this picture still shows through the
        // middle.
        Canvas s(128, 32);
        s.strokeRoundRect(1, 1, 126, 30, 10, 3, 0xFFE040FF);
        p.add(8162, s);
    }
    // A red badge (also the glint of the info button).
    {
        Canvas c(32, 32);
        c.fillCircle(16, 16, 15, 0xA01818FF);
        c.fillCircle(16, 16, 13.5f, Canvas::vertical(2, 30, 0xFF6050FF, 0xD82020FF));
        c.fillEllipse(16, 9, 8, 4, withAlpha(0xFFFFFFFF, 90));
        p.add(8163, c);
    }
}

void infoPanel(Painter& p) {
    p.add(8014, p.wood(275, 36, 12, 235));
    p.add(8000, p.button(64, 32, kBlue, "消息"));
    p.add(8002, p.button(64, 32, kGreen, "好友"));
    p.add(8003, p.button(64, 32, kBrown, "仓库"));
    p.add(8004, p.button(64, 32, kOrange, "商店"));
    // What the info button glints with, by what waits: gift, system, task, leave
    // messages, dynamics, news.
    const std::pair<int, const char*> glints[] = {{8007, "礼物"}, {8008, "系统"}, {8009, "任务"},
                                                  {8010, "留言"}, {8011, "动态"}, {2100033, "新闻"}};
    // The glints have the size of the four menu buttons above, 64 by 32, so one can take a
    // button's place without moving the layout. Gold sets them apart from the buttons' own
    // colours.
    for (const auto& g : glints) p.add(g.first, p.button(64, 32, kGold, g.second));
    // Fold (the panel goes) and unfold.
    for (int id : {8005, 8006}) {
        Canvas c = p.button(36, 36, kBrown, "", true);
        // 8005, the fold button, points left and 8006 points right. The button is made with an
        // empty text so that the arrow has the disc to itself.
        arrow(c, 18, 18, 10, id == 8006 ? 0 : 180, 0xFFFFFFFF);
        p.add(id, c);
    }
}

void statusBar(Painter& p) {
    {
        Canvas c = p.paper(150, 80, 12);
        p.add(8015, c);
    }
    {
        Canvas bg(80, 16);
        bg.fillRoundRect(0.5f, 0.5f, 79, 15, 7, 0x3A2A1AFF);
        bg.fillRoundRect(2, 2, 76, 12, 6, 0x6A5A48FF);
        p.add(8016, bg);
        // The filling is exactly as large as the inner trough of 8016, which is inset by 2 on each
        // side: 80 - 4 = 76 and 16 - 4 = 12. Change one and the other must follow, corner radius
        // included.
        Canvas fill(76, 12);
        fill.fillRoundRect(0, 0, 76, 12, 6, Canvas::vertical(0, 12, 0xA8F070FF, 0x48A828FF));
        fill.fillRoundRect(3, 1, 70, 4, 2, withAlpha(0xFFFFFFFF, 110));
        p.add(8017, fill);
    }
    {
        Canvas c(20, 24);
        c.fillPolygon({{1, 1}, {19, 1}, {19, 16}, {10, 23}, {1, 16}}, 0x1A4A8AFF);
        // The same shield drawn again 1.5 pixels further in, leaving the blue underneath as an
        // edge.
        c.fillPolygon({{2.5f, 2.5f}, {17.5f, 2.5f}, {17.5f, 15.5f}, {10, 21.5f}, {2.5f, 15.5f}}, Canvas::vertical(0, 24, 0xE8F4FFFF, 0xB8D8F8FF));
        p.add(8020, c);
    }
    {
        Canvas s(16, 16);
        star(s, 8, 8.5f, 7, kGold);
        p.add(8021, s);
        // The moon has to stay on a separate canvas, since cutting its crescent clears pixels
        // around it.
        Canvas m(16, 16);
        moon(m, 8, 8, 7, 0xB8D0F0FF);
        p.add(8022, m);
        Canvas u(16, 16);
        sun(u, 8, 8, 7.5f, 0xFF9A2AFF);
        p.add(8023, u);
    }
    {
        Canvas g(16, 16);
        coin(g, 8, 8, 7);
        p.add(2100001, g);
        Canvas q(16, 16);
        gem(q, 8, 8, 7);
        p.add(2100002, q);
    }
}

void taskLine(Painter& p) {
    p.add(8013, p.glass(150, 20, 9, 0x2A1E10FF, 150));
    Canvas glint(150, 20);
    glint.fillRoundRect(0.5f, 0.5f, 149, 19, 9, Canvas::horizontal(0, 150, 0xF8C040E0, 0xFFF0A0E0));
    glint.strokeRoundRect(0.5f, 0.5f, 149, 19, 9, 1, 0xFFFFFFFF);
    p.add(8180, glint);
    Canvas roll = p.paper(140, 160, 12);
    p.add(8185, roll);
}

void commandBars(Painter& p) {
    p.add(8024, p.glass(260, 48, 14, 0x3A2410FF, 150));
    // Ids are paired with their labels by hand and follow no order, so a new button needs its own
    // row here. The default size of 48 equals the height of the glass bar above.
    barButtons(p, {
        {8028, kPurple, "进化"}, {8025, kPink, "照顾"},   {8029, kGreen, "喂食"},    {8030, kOrange, "收获"},
        {8031, kBrown, "扩建"},  {8033, kBlue, "留言"},   {8034, kPink, "帮忙"},     {2100003, kDark, "偷"},
        {8037, kPurple, "使坏"}, {8026, kRed, "治疗"},    {8027, kTeal, "清扫"},     {2100004, kGrey, "放生"},
        {8035, kPink, "送礼"},   {8043, kDark, "捣乱"},   {8044, 0x6A8A30FF, "下毒"}, {2100055, kRed, "删友"},
        {8138, kGreen, "加友"},
    });
    // Carries the same word as 8031, in grey instead of brown, at the same size and lettering.
    p.add(8032, p.button(48, 48, 0x808080FF, "扩建", true, 16));
    // Home: a house; its own-ranch and away looks.
    for (int id : {8046, 8048}) {
        Canvas c = p.button(48, 48, id == 8046 ? kGreen : kOrange, "", true);
        c.fillPolygon({{24, 9}, {38, 22}, {10, 22}}, 0xFFFFFFFF);
        c.fillRect(14, 21, 20, 12, 0xFFFFFFFF);
        // The door takes a darker shade of the button's own colour, so it looks like an opening in
        // the white wall. It must follow the same choice of green or orange as the button.
        c.fillRect(21, 25, 6, 8, id == 8046 ? shade(kGreen, 0.7f) : shade(kOrange, 0.7f));
        p.label(c, id == 8046 ? "牧场" : "回家", 24, 40, 40, 10, 0xFFFFFFFF, 0x00000080);
        p.add(id, c);
    }
    // Friend switching arrows.
    for (int id : {2100019, 2100020}) {
        Canvas c(40, 56);
        // The larger, darker arrow underneath leaves a rim about two pixels wide around the gold
        // one. Both calls need the same angle: 180 for 2100019, which points left, and 0 for
        // 2100020.
        arrow(c, 20, 28, 18, id == 2100019 ? 180 : 0, shade(kGold, 0.6f));
        arrow(c, 20, 28, 16, id == 2100019 ? 180 : 0, kGold);
        p.add(id, c);
    }
    // The lottery wheel button and its blink.
    for (int id : {2100116, 2100117}) {
        Canvas c(48, 48);
        // The two pictures differ in the wedge colours alone, so switching between them makes the
        // wheel blink without any shape moving.
        const bool lit = id == 2100117;
        c.fillCircle(24, 24, 23, shade(kRed, 0.5f));
        for (int k = 0; k < 8; ++k) {
            const float a0 = 2 * kPi * k / 8, a1 = 2 * kPi * (k + 1) / 8;
            // The extra point halfway along the rim makes the wedge look round. A straight edge
            // from a0 to a1 would cut 1.6 pixels into the circle of radius 21; with the middle
            // point the gap shrinks to 0.4.
            c.fillPolygon({{24, 24}, {24 + 21 * std::cos(a0), 24 + 21 * std::sin(a0)},
                           {24 + 21 * std::cos((a0 + a1) / 2), 24 + 21 * std::sin((a0 + a1) / 2)},
                           {24 + 21 * std::cos(a1), 24 + 21 * std::sin(a1)}},
                          (k % 2) ? (lit ? 0xFFF080FF : kGold) : (lit ? 0xFF8070FF : kRed));
        }
        c.fillCircle(24, 24, 6, 0xFFFFFFFF);
        // The outline is opaque black here, because the words run across wedges of both colours
        // and need to stand out on either.
        p.label(c, "抽奖", 24, 38, 40, 11, 0xFFFFFFFF, 0x000000FF);
        p.add(id, c);
    }
}

void rightRow(Painter& p) {
    {
        Canvas c = p.button(32, 32, kTeal, "?", true, 20);
        p.add(2100021, c);
    }
    // A lamp on a dark base, red for 2100022 and blue with rays for 2100023. The base is drawn
    // first so that the dome overlaps its top.
    for (int id : {2100022, 2100023}) {
        Canvas c(32, 32);
        const bool lit = id == 2100023;
        c.fillRoundRect(6, 20, 20, 10, 3, 0x505058FF);
        c.fillEllipse(16, 16, 10, 11, lit ? 0x3080FFFF : 0xE03030FF);
        c.fillEllipse(13, 12, 4, 5, withAlpha(0xFFFFFFFF, 150));
        if (lit)
            for (int k = 0; k < 6; ++k) {
                // Six rays spread over the upper half: k = 0 gives -180 degrees, to the left, and
                // k = 5 gives 0, to the right. Negative angles point up because y grows downwards.
                // They run from 12 to 15 pixels out, which stays within the 32-pixel canvas.
                const float a = -kPi + k * kPi / 5;
                c.line(16 + 12 * std::cos(a), 14 + 12 * std::sin(a), 16 + 15 * std::cos(a), 14 + 15 * std::sin(a), 1.5f, 0xFFF080FF);
            }
        p.add(id, c);
    }
    // The energy icon: low, full, and full with the automatic switch on.
    for (int id : {2100093, 2100094, 2100095}) {
        // Blue is low, gold full and green the automatic switch; the white bolt is the same in the
        // three, so colour alone tells the states apart.
        Canvas c = p.button(32, 32, id == 2100095 ? kGreen : id == 2100094 ? kGold : kBlue, "", true);
        c.fillPolygon({{18, 4}, {9, 18}, {15, 18}, {12, 28}, {23, 13}, {17, 13}}, 0xFFFFFFFF);
        p.add(id, c);
    }
    {
        Canvas c = p.button(64, 32, kGold, "");
        // Labelled separately because button would pick size 16 for this height and a plain shade
        // of the gold as outline; here the letters may reach 20 and get a brown edge.
        p.label(c, "VIP", 32, 17, 56, 20, 0xFFFFFFFF, 0x8A5A00FF);
        p.add(2100056, c);
    }
    p.add(2100064, p.button(32, 32, kRed, "微", true, 18));
}

void actState(Painter& p) {
    // Smaller discs with a single character, so 17 is large enough to fill them. 8196 and 2100029
    // share a character and are told apart by dark and red.
    barButtons(p,
               {{8195, kGreen, "饲"}, {2100028, kRed, "满"}, {8196, kDark, "偷"}, {2100029, kRed, "偷"},
                {8197, kPurple, "进"}, {8199, kRed, "病"}, {2100016, kGrey, "放"}},
               35, 17);
}

// The single-animal screen: its panel, the arrows to the next and the previous
// animal, the back button, the unit bars' buttons and the sex icons.
void closeUp(Painter& p) {
    {
        Canvas c = p.paper(150, 176, 12);
        // A ruled line under the name row, as on a record card.
        c.fillRect(10, 44, 130, 1.5f, withAlpha(0xC8A070FF, 200));
        p.add(8049, c);
    }
    struct Side {
        int id;
        uint32_t colour;
        float angle;
        const char* text;
    };
    // The next animal points right, the previous one left, and back points down, following the
    // clockwise angles of arrow.
    const Side sides[] = {{8063, kBlue, 0, "下一只"}, {8064, kBlue, 180, "上一只"}, {8047, kOrange, 90, "返回"}};
    for (const Side& side : sides) {
        // The text is left out here and added below, since button would centre it where the arrow
        // goes. The arrow is raised to 26 to make room for the words at 49.
        Canvas c = p.button(64, 64, side.colour, "", true);
        arrow(c, 32, 26, 15, side.angle, 0xFFFFFFFF);
        p.label(c, side.text, 32, 49, 52, 13, 0xFFFFFFFF, shade(side.colour, 0.38f));
        p.add(side.id, c);
    }
    barButtons(p, {
        {8040, kPink, "繁殖"},    {2100005, kOrange, "生产"}, {8204, kRed, "医疗"},  {8182, kGreen, "喂养"},
        {2100006, kPink, "挑逗"}, {2100017, kGold, "进化"},   {2100018, kGrey, "放生"},
    });
    // Male: a ring with an arrow to the upper right; female: a ring over a cross.
    {
        Canvas m(16, 16);
        m.fillCircle(8, 8, 7.5f, 0x2A6AC8FF);
        m.strokeCircle(6.5f, 9.5f, 3.2f, 1.6f, 0xFFFFFFFF);
        // Starts where the ring ends at 45 degrees: 6.5 + 3.2 * 0.707 is about 8.8 and 9.5 - 2.26
        // about 7.2. The two lines after it meet the tip at (12, 4) and form the head.
        m.line(8.8f, 7.2f, 12, 4, 1.6f, 0xFFFFFFFF);
        m.line(9.5f, 4, 12, 4, 1.6f, 0xFFFFFFFF);
        m.line(12, 4, 12, 6.5f, 1.6f, 0xFFFFFFFF);
        p.add(2100007, m);
        Canvas f(16, 16);
        f.fillCircle(8, 8, 7.5f, 0xE0508CFF);
        f.strokeCircle(8, 6, 3.2f, 1.6f, 0xFFFFFFFF);
        // The stem starts at 9.2, the bottom of the ring (6 + 3.2), so the two join without a gap.
        // Moving the ring means moving this line too.
        f.line(8, 9.2f, 8, 14, 1.6f, 0xFFFFFFFF);
        f.line(5.6f, 11.8f, 10.4f, 11.8f, 1.6f, 0xFFFFFFFF);
        p.add(2100008, f);
    }
}

void prison(Painter& p) {
    Canvas c(180, 180);
    c.fillRoundRect(0.5f, 0.5f, 179, 179, 14, 0x2A2A30FF);
    c.fillRoundRect(4, 4, 172, 172, 12, Canvas::vertical(0, 180, 0x6A6A78FF, 0x3A3A44FF));
    for (int k = 0; k < 6; ++k) {
        // Six bars 28 apart start at 20, 48 and so on up to 160. The last ends at 170, inside the
        // inner panel, which reaches 176.
        const float x = 20 + k * 28.0f;
        c.fillRoundRect(x, 8, 10, 164, 5, 0x1E1E24FF);
        c.fillRoundRect(x + 2, 8, 3, 164, 2, 0x8A8A98FF);
    }
    // The crossbar comes after the uprights so that it passes in front of them.
    c.fillRect(6, 60, 168, 10, 0x1E1E24FF);
    p.add(2100024, c);
    p.add(2100026, p.button(80, 32, kBlue, "保释好友"));
    p.add(2100027, p.button(80, 32, kOrange, "自己出狱"));
    p.add(2100030, p.button(80, 32, kGreen, "找好友"));
}

void animalIcons(Painter& p) {
    // Over the animals: ready, hungry, waiting, bearing, sick, in heat.
    p.add(8052, bubble(kOrange, [](Canvas& c) {
        c.fillRoundRect(13, 18, 22, 14, 4, 0xC88A40FF);
        c.fillEllipse(24, 18, 11, 4, 0xE8B060FF);
        star(c, 24, 14, 7, kGold);
    }));
    p.add(8053, bubble(kGreen, [](Canvas& c) {
        // Seven blades of grass with tops at 12, 15 and 18 in turn, so the tuft looks uneven. The
        // tops are spaced wider than the roots, 3.6 against 3.3, which makes the blades fan out.
        for (int k = 0; k < 7; ++k) c.line(14 + k * 3.3f, 31, 12 + k * 3.6f, 12 + (k % 3) * 3.0f, 2.4f, k % 2 ? 0x5AAA30FF : 0x88CC48FF);
    }));
    p.add(8054, bubble(kBlue, [](Canvas& c) {
        // Two triangles meeting at the bubble's centre form an hourglass; the brown bars close its
        // ends.
        c.fillPolygon({{15, 9}, {33, 9}, {24, 21}}, 0xE8C060FF);
        c.fillPolygon({{24, 21}, {15, 33}, {33, 33}}, 0xE8C060FF);
        c.fillRect(14, 7, 20, 3, 0x8A5A2AFF);
        c.fillRect(14, 32, 20, 3, 0x8A5A2AFF);
    }));
    p.add(8055, bubble(kPink, [](Canvas& c) {
        heart(c, 24, 21, 10, kPink);
        c.fillCircle(24, 20, 3.5f, 0xFFFFFFFF);
    }));
    p.add(8056, bubble(kRed, [](Canvas& c) { cross(c, 24, 21, 10, kRed); }));
    p.add(8057, bubble(0xFF5080FF, [](Canvas& c) { heart(c, 24, 22, 12, 0xFF5080FF); }));
    // Rings on the ground: pet, male, female.
    const std::pair<int, uint32_t> rings[] = {{12 + 1288, kGold}, {13 + 1288, 0x3A8AFFFF}, {14 + 1288, 0xFF60A0FF}};
    for (const auto& r : rings) {
        Canvas c(64, 64);
        c.strokeCircle(32, 32, 30, 6, withAlpha(r.second, 200));
        c.strokeCircle(32, 32, 24, 2, withAlpha(0xFFFFFFFF, 120));
        c.fillCircle(32, 32, 24, withAlpha(0x000000FF, 40));
        p.add(r.first, c);
    }
}

void controls(Painter& p) {
    // Spinners and page arrows.
    const std::pair<int, int> arrows[] = {{8067, 180}, {8068, 0}, {8069, -90}, {8070, 90}};
    for (const auto& a : arrows) {
        Canvas c = p.button(32, 32, kOrange, "", true);
        arrow(c, 16, 16, 9, static_cast<float>(a.second), 0xFFFFFFFF);
        p.add(a.first, c);
    }
    // Size 24 is passed because the size worked out from a height of 32 would be 16, small for a
    // single sign.
    p.add(8065, p.button(32, 32, kOrange, "-", true, 24));
    p.add(8066, p.button(32, 32, kOrange, "+", true, 24));
    {
        Canvas c(64, 32);
        c.fillRoundRect(0.5f, 0.5f, 63, 31, 6, 0x8A5A2AFF);
        c.fillRoundRect(2, 2, 60, 28, 5, 0xFFF8E6FF);
        p.add(8086, c);
    }
    // Tabs.
    {
        Canvas n(64, 32);
        // The shape is 40 high on a canvas of 32, so its lower rounded corners fall below the edge
        // and are cut off. The straight sides run to the bottom, and the tab can stand flush on a
        // page.
        n.fillRoundRect(0.5f, 0.5f, 63, 40, 8, 0x7A4A20FF);
        n.fillRoundRect(2, 2, 60, 40, 7, Canvas::vertical(0, 32, 0xC89A60FF, 0xA87440FF));
        p.add(8074, n);
        Canvas a(64, 32);
        a.fillRoundRect(0.5f, 0.5f, 63, 40, 8, 0x7A4A20FF);
        // Uses the same two cream colours as paper, so this tab seems to belong to the sheet under
        // it, while 8074 stays wooden.
        a.fillRoundRect(2, 2, 60, 40, 7, Canvas::vertical(0, 32, 0xFFF8E6FF, 0xF4E2B8FF));
        p.add(8075, a);
    }
    {
        Canvas c = p.button(32, 32, kRed, "", true);
        c.line(10, 10, 22, 22, 3.5f, 0xFFFFFFFF);
        c.line(22, 10, 10, 22, 3.5f, 0xFFFFFFFF);
        p.add(8085, c);
    }
    // Check box, ticked and not.
    for (int id : {8208, 8209}) {
        Canvas c(24, 24);
        c.fillRoundRect(0.5f, 0.5f, 23, 23, 5, 0x8A5A2AFF);
        c.fillRoundRect(2, 2, 20, 20, 4, 0xFFFFFFFF);
        if (id == 8208) {
            // The two strokes of the tick share the point (10, 17). 8209 skips them and is
            // otherwise the same box.
            c.line(6, 12, 10, 17, 3, kGreen);
            c.line(10, 17, 18, 6, 3, kGreen);
        }
        p.add(id, c);
    }
}

// The welcome picture and the news screen.
void screens(Painter& p) {
    // Paints the backdrop of both full-screen pictures from back to front: sky, sun, clouds, far
    // hill, near hill, fence. Hills and fence heights follow the canvas size, but the clouds are
    // placed in fixed pixels that suit the 480 by 320 used here.
    auto landscape = [&p](Canvas& c) {
        const int w = c.width(), h = c.height();
        // The sky's gradient ends at 0.6 of the height, near where the far hill begins, so its
        // pale end lies at the horizon.
        c.fillRect(0, 0, w, h, Canvas::vertical(0, h * 0.6f, 0x6AAEF0FF, 0xD8EEFAFF));
        sun(c, w * 0.82f, h * 0.18f, 30, 0xFFD040FF);
        for (int k = 0; k < 3; ++k) {
            // Clouds stand at x = 70, 220 and 370, the middle one 20 lower. Four overlapping
            // ellipses, 18 apart, make up each.
            const float cx = 70.0f + k * 150, cy = 50.0f + (k % 2) * 20;
            for (int j = 0; j < 4; ++j) c.fillEllipse(cx + j * 18 - 27, cy + (j % 2) * 5, 20, 12, withAlpha(0xFFFFFFFF, 220));
        }
        std::vector<std::pair<float, float>> hill;
        // Two sine waves of different length are added so the ridge does not look regular. Points
        // are taken every 8 pixels; 480 is a multiple of 8, so the last one lies on the right
        // edge. With another width the ridge would stop short and slope off to the corner.
        for (int x = 0; x <= w; x += 8) hill.emplace_back(x, h * 0.55f - 24 * std::sin(x * 0.013f) - 10 * std::sin(x * 0.041f));
        // The two bottom corners close the ridge line into a shape that can be filled. They must
        // come after the ridge points, right corner first, or the outline would cross itself.
        hill.emplace_back(w, h);
        hill.emplace_back(0, h);
        c.fillPolygon(hill, 0x7CBF4CFF);
        std::vector<std::pair<float, float>> near;
        for (int x = 0; x <= w; x += 8) near.emplace_back(x, h * 0.7f - 14 * std::sin(x * 0.021f + 1));
        near.emplace_back(w, h);
        near.emplace_back(0, h);
        c.fillPolygon(near, 0x5DA53AFF);
        for (int x = 8; x < w; x += 34) {
            c.fillRect(x, h * 0.66f, 6, 34, 0xF4E8D0FF);
            // Rails are 40 long but posts stand 34 apart, so neighbouring pieces overlap by 6 and
            // the fence has no gaps.
            c.fillRect(x - 6, h * 0.69f, 40, 4, 0xF4E8D0FF);
            c.fillRect(x - 6, h * 0.76f, 40, 4, 0xF4E8D0FF);
        }
    };
    {
        Canvas c(480, 320);
        landscape(c);
        p.label(c, "青青牧场", 240, 120, 300, 56, 0xFFFFFFFF, 0x3A7A20FF);
        p.add(1000002, c);
    }
    {
        Canvas c(480, 320);
        landscape(c);
        // The wooden frame goes down first and the paper 4 pixels inside it. The dark panel on the
        // right is 142 wide, enough for the 128-pixel buttons made below.
        c.fillRoundRect(8, 44, 310, 268, 14, withAlpha(0x5A3A1EFF, 235));
        c.fillRoundRect(12, 48, 302, 260, 12, withAlpha(0xFFF8E6FF, 240));
        c.fillRoundRect(330, 58, 142, 250, 14, withAlpha(0x3A2410FF, 140));
        p.add(8071, c);
    }
    {
        // No corner radius, since the bar spans the full 480 pixels of the screen.
        Canvas bar = p.wood(480, 45, 0);
        p.label(bar, "牧场新闻", 240, 23, 200, 22, 0xFFFFFFFF, 0x5A3A1EFF);
        p.add(8175, bar);
    }
    p.add(8174, p.button(128, 32, kBlue, "系统消息"));
    p.add(8173, p.button(128, 32, kTeal, "牧场动态"));
    p.add(8171, p.button(128, 32, kPurple, "私人留言"));
    p.add(8172, p.button(128, 32, kGreen, "进入牧场"));
    {
        Canvas row(300, 40);
        row.fillRoundRect(2, 2, 296, 36, 8, withAlpha(0xF4E2B8FF, 255));
        row.fillRect(10, 38, 280, 1, withAlpha(0xC8A070FF, 200));
        p.add(8179, row);
    }
    p.add(8153, p.button(64, 32, kOrange, "写留言"));
}

// Reward animations: bursts of stars and sparkles, one colour a sequence.
void rewards(Painter& p) {
    // First and last are both included. The sequences follow one another without a gap from 8800
    // to 8865, so lengthening one would run into the ids of the next.
    struct Sequence {
        int first, last;
        uint32_t colour;
    };
    const Sequence sequences[] = {{8800, 8806, kGold},   {8807, 8815, kGreen}, {8816, 8823, 0xFF7040FF},
                                  {8824, 8828, kPurple}, {8829, 8842, kGold},  {8843, 8850, kBlue},
                                  {8851, 8858, kPink},   {8859, 8865, kTeal}};
    for (const Sequence& s : sequences) {
        const int n = s.last - s.first + 1;
        for (int k = 0; k < n; ++k) {
            // Runs from 1/n up to 1, so a short sequence covers the same burst as a long one in
            // bigger steps.
            const float t = static_cast<float>(k + 1) / n;
            Canvas c(128, 128);
            // Full strength up to 0.7 of the way, then a straight fade that reaches 0 in the last
            // frame. With seven frames the last three get 242, 121 and 0.
            const int alpha = static_cast<int>(255 * (t < 0.7f ? 1.0f : (1 - t) / 0.3f));
            c.fillCircle(64, 64, 20 + 40 * t, withAlpha(s.colour, alpha / 4));
            for (int j = 0; j < 8; ++j) {
                // Adding t turns the ring of stars a little further in each frame, close to one
                // radian over the sequence, while the radius below grows from 14 towards 58.
                const float a = 2 * kPi * j / 8 + t;
                const float r = 14 + 44 * t;
                // Odd stars take the sequence's colour and even ones are white. They shrink from
                // nearly 10 to 7 as they fly out, while the star in the middle grows to 18.
                star(c, 64 + r * std::cos(a), 64 + r * std::sin(a), 7 + 3 * (1 - t), withAlpha(j % 2 ? s.colour : 0xFFFFFFFF, alpha));
            }
            star(c, 64, 64, 18 * (0.6f + 0.4f * t), withAlpha(0xFFF080FF, alpha));
            p.add(s.first + k, c);
        }
    }
    Canvas exp(32, 32);
    star(exp, 16, 17, 14, kGold);
    p.add(2100011, exp);
    Canvas exp2(32, 32);
    star(exp2, 16, 17, 14, 0x90D0FFFF);
    p.add(2100012, exp2);
    Canvas gold(32, 32);
    coin(gold, 16, 16, 14);
    p.add(2100013, gold);
}

// Avatars, and the pictures of kinds, goods and decorations.
void catalogue(Painter& p) {
    static const uint32_t backgrounds[] = {0x8CC8F0FF, 0xF0C88CFF, 0xB8E09AFF, 0xF0A8C8FF, 0xC8B8F0FF};
    const std::vector<AnimalKind>& kinds = animalKinds();
    for (int i = 0; i < kPhotoCount; ++i) {
        // Wraps round when there are more photos than kinds, and needs at least one kind, as the
        // remainder by zero is undefined. Backgrounds wrap at 5, the length of their table. With
        // seven kinds, photo 7 would show the animal of photo 0 on the third background instead of
        // the first.
        const AnimalKind& k = kinds[static_cast<size_t>(i) % kinds.size()];
        p.add(kFirstPhoto + i, face(48, k.look.coat, backgrounds[i % 5], earStyle(k.look)));
    }
    // Photo 800 is the game's own voice.
    {
        Canvas c = p.button(48, 48, kRed, "系统", false, 14);
        p.add(800, c);
    }
    // The icon reuses coat and ears from the same look as the avatars, so a kind is recognisable
    // in both; the cream background marks it as a catalogue picture.
    for (const AnimalKind& k : kinds) p.add(k.iconId(), face(64, k.look.coat, 0xFFF4D8FF, earStyle(k.look)));
    // Shared by products, feeds and tools, which differ here in colour, name and id. A new list of
    // goods needs just another loop below.
    auto goodsIcon = [&p](const Goods& g) {
        Canvas c(64, 64);
        c.fillRoundRect(0.5f, 0.5f, 63, 63, 10, 0xC8A070FF);
        c.fillRoundRect(2, 2, 60, 60, 9, Canvas::vertical(0, 64, 0xFFF8E6FF, 0xF4E2B8FF));
        c.fillCircle(32, 30, 20, shade(g.colour, 0.7f));
        c.fillCircle(32, 30, 18, g.colour);
        c.fillEllipse(26, 22, 7, 4, withAlpha(0xFFFFFFFF, 120));
        // Drawn after the ball so the name stays readable where the two meet. Long names are
        // fitted to 58 pixels, and no outline is passed, so the ink colour stands alone on the
        // paper.
        p.label(c, g.name, 32, 53, 58, 12, kInk);
        p.add(g.iconId(), c);
    };
    for (const Goods& g : products()) goodsIcon(g);
    for (const Goods& g : feeds()) goodsIcon(g);
    for (const Goods& g : tools()) goodsIcon(g);
    {
        Canvas scene(64, 64);
        scene.fillRoundRect(0, 0, 64, 64, 10, Canvas::vertical(0, 64, 0x8CC8F0FF, 0x7CBF4CFF));
        p.add(7601, scene);
        Canvas wood(64, 64);
        wood.fillRoundRect(26, 10, 12, 50, 4, 0x9A6438FF);
        sun(wood, 32, 14, 12, 0xF0B030FF);
        p.add(7602, wood);
        Canvas gold(64, 64);
        gold.fillRoundRect(26, 10, 12, 50, 4, 0xD8A838FF);
        star(gold, 32, 12, 12, 0xFFD850FF);
        p.add(7603, gold);
        Canvas sunny(32, 32);
        sun(sunny, 16, 16, 14, 0xFFC030FF);
        p.add(7604, sunny);
        Canvas cloudy(32, 32);
        // The sun comes first and is smaller and higher than in 7604, so the two cloud ellipses
        // can cover its lower part.
        sun(cloudy, 12, 12, 9, 0xFFC030FF);
        cloudy.fillEllipse(19, 20, 11, 7, 0xFFFFFFFF);
        cloudy.fillEllipse(13, 22, 8, 5, 0xF0F4F8FF);
        p.add(7605, cloudy);
    }
}

void paintAll(Painter& p) {
    commonViews(p);
    infoPanel(p);
    statusBar(p);
    taskLine(p);
    commandBars(p);
    rightRow(p);
    actState(p);
    closeUp(p);
    prison(p);
    animalIcons(p);
    controls(p);
    screens(p);
    rewards(p);
    catalogue(p);
    // Hands over three callbacks in place of the painter: add a picture, make a button, make a
    // title bar. They hold a reference to p, so they must not be called once the painter is gone.
    // The button one passes no round flag or text size, so the defaults apply.
    addInfoPictures({[&p](int id, const Canvas& c) { p.add(id, c); },
                     [&p](int w, int h, uint32_t colour, const std::string& text) { return p.button(w, h, colour, text); },
                     [&p](int w, int h, const std::string& title) {
                         Canvas bar = p.wood(w, h, 0);
                         // The title is limited to 200 pixels whatever the width of the bar, and
                         // is centred half a pixel low.
                         p.label(bar, title, w / 2.0f, h / 2.0f + 0.5f, 200, 22, 0xFFFFFFFF, 0x5A3A1EFF);
                         return bar;
                     }});
    addFriendPictures(p);
    addMessageDialogPictures(p);
    addDialogPictures(p);
}

} // namespace

// Entry point for the pictures. The painter holds references to both arguments and lives just for
// this call. The sets after paintAll take the writer and the text painter themselves, so they do
// not depend on it; a new set of that kind is added to this list.
void addPictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    Painter p(out, text);
    paintAll(p);
    addBreedPictures(out, text);
    addAtlasPictures(out, text);
    addLotteryPictures(out, text);
    addGuidePictures(out, text);
    addShopPictures(out, text);
    addStorePictures(out, text);
    addNoticePictures(out, text);
    addHelpPictures(out, text);
    addTaskPictures(out, text);
}

} // namespace demobundle
