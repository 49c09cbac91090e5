/*
 * Paints the task help pages and the login-gift panel with a Canvas and adds them to the bundle,
 * then supplies two texts for the task-finished box. Shared helpers draw the board, the fitted
 * text and the day labels; the page table drives the help pages, while the gift panel's parts are
 * added one after another under their own ids. Text is drawn only when the painter has an open
 * font, so without one the same pictures still come out, just wordless.
 */
#include "tools/demobundle/lib/HelpAssets.h"

#include <algorithm>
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

// Colours are 0xRRGGBBAA, so the trailing FF makes each of them opaque.
constexpr uint32_t kCream = 0xFFF4D8FF, kInk = 0x4A2E14FF, kWood = 0xB97A3CFF, kGreen = 0x5DB838FF,
                   kRed = 0xE0483CFF, kGold = 0xF4C430FF, kBlue = 0x3E8EDBFF, kGrey = 0x9A9A9AFF;

// Centres the text on (cx, cy) at the size fitSize finds for maxWidth, with maxSize as the upper
// limit. An empty text or a painter without a font leaves the canvas as it was.
void write(const respack::TextPainter& text, Canvas& c, const std::string& s, float cx, float cy, int maxWidth,
           int maxSize, uint32_t colour, int outline = 0, uint32_t outlineColour = 0) {
    if (!text.isOpen() || s.empty()) return;
    text.drawCentred(c, s, cx, cy, text.fitSize(s, maxWidth, maxSize), colour, outline, outlineColour);
}

// A rounded board with a darker rim.
Canvas board(int w, int h, uint32_t colour, float radius) {
    // The face lies 3 pixels inside the full-size darker shape, and what stays uncovered is the
    // rim. Its radius is 2 less than the outer one, so the radius passed in must be above 2.
    Canvas c(w, h);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, radius, shade(colour, 0.55f));
    c.fillRoundRect(3, 3, w - 6.0f, h - 6.0f, radius - 2, Canvas::vertical(3, h - 3.0f, shade(colour, 1.15f), colour));
    return c;
}

// One help page: the task's title on a wooden strip, its lines, and the page's
// place among the task's pages as dots.
Canvas helpPage(const respack::TextPainter& text, const std::string& title, const std::vector<std::string>& lines,
                int page, int pages, uint32_t accent) {
    // The layout is fixed to this size: title strip on top, page number in a disc on the left,
    // text lines to its right and dots along the bottom.
    const int w = 430, h = 256;
    Canvas c = board(w, h, kCream, 14);
    c.fillRoundRect(20, 14, w - 40.0f, 44, 10, Canvas::vertical(14, 58, shade(kWood, 1.2f), kWood));
    write(text, c, title, w / 2.0f, 36, w - 70, 24, 0xFFFFFFFF, 2, shade(kWood, 0.45f));
    c.fillCircle(62, 140, 34, shade(accent, 0.6f));
    c.fillCircle(62, 140, 30, accent);
    write(text, c, std::to_string(page) + "/" + std::to_string(pages), 62, 140, 50, 20, 0xFFFFFFFF);
    // Lines are drawn at y 104, 138, 172 and so on, 34 apart. A fourth would stand at 206, but a
    // fifth at 240 would run into the dots at 236, so a page holds four at most.
    float y = 96;
    for (const std::string& line : lines) {
        // A long line is shrunk to w - 132 = 298 pixels; starting at x 112 it ends by 410, 20
        // short of the page's edge.
        if (text.isOpen()) text.draw(c, line, 112, y + 8, std::min(17, text.fitSize(line, w - 132, 17)), kInk);
        y += 34;
    }
    // Centres the row whatever the page count: two pages give x 207 and 223, a single one 215. The
    // loop counts from 0 and page from 1, hence i + 1 for the highlighted dot.
    for (int i = 0; i < pages; ++i)
        c.fillCircle(w / 2.0f + (i - (pages - 1) / 2.0f) * 16, h - 20.0f, 5, i + 1 == page ? accent : kGrey);
    return c;
}

// One row of the help page table: the picture's id and what helpPage draws. page counts from 1 up
// to pages.
struct Page {
    int id;
    const char* title;
    std::vector<std::string> lines;
    int page, pages;
    uint32_t accent;
};

// A ribbon with the day's name.
Canvas dayLabel(const respack::TextPainter& text, const std::string& s, uint32_t colour) {
    Canvas c(72, 20);
    c.fillRoundRect(2, 1, 68, 18, 8, colour);
    write(text, c, s, 36, 10, 62, 14, 0xFFFFFFFF, 1, shade(colour, 0.45f));
    return c;
}

// Without surprise only the pale plate is returned. Otherwise box, ribbon and lid are painted in
// that order, because the lid has to cover the ribbon's top end.
Canvas giftBox(uint32_t colour, bool surprise, const respack::TextPainter& text) {
    Canvas c = board(72, 72, withAlpha(0xFFFFFFFF, 230), 10);
    if (!surprise) return c;
    c.fillRoundRect(14, 26, 44, 36, 4, colour);
    c.fillRect(32, 26, 8, 36, kGold);
    c.fillRoundRect(10, 18, 52, 12, 3, shade(colour, 1.2f));
    write(text, c, "?", 36, 45, 30, 22, 0xFFFFFFFF, 1, shade(colour, 0.4f));
    return c;
}

// The two strokes meet at (14, 22), the low point of the tick.
Canvas check() {
    Canvas c(32, 32);
    c.fillCircle(16, 16, 15, shade(kGreen, 0.6f));
    c.fillCircle(16, 16, 13, kGreen);
    c.line(9, 16, 14, 22, 4, 0xFFFFFFFF);
    c.line(14, 22, 24, 10, 4, 0xFFFFFFFF);
    return c;
}

} // namespace

void addHelpPictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    auto add = [&](int id, const Canvas& c) { out.addPicture("ui", id, c.encode(true)); };

    // The page numbers are written by hand: adding a page to a task means raising pages in each of
    // its rows, or the discs and dots disagree.
    const std::vector<Page> pages = {
        {2908866, "欢迎来到牧场", {"点屏幕下方的任务栏，", "就能看到现在要做的任务。", "完成任务可以领取奖励。"}, 1, 1, kGreen},
        {2908867, "初到牧场", {"点一只饿了的动物，", "再点命令栏上的喂食按钮，", "给它喂些牧草吧。"}, 1, 1, kGreen},
        {2908868, "勤劳的牧场主", {"动物头上出现篮子时，", "点收获按钮就能把产品", "收进仓库。"}, 1, 1, kGold},
        {2908869, "牧场扩建", {"点牧场的扩建按钮，", "用金币或牧场币", "把牧场变大。"}, 1, 2, kBlue},
        {2908870, "牧场扩建", {"牧场大了，", "就能养更多的动物，", "收获也更多。"}, 2, 2, kBlue},
        {2908871, "小有名气", {"去商店买些新的动物，", "把牧场经营得热热闹闹。"}, 1, 2, kRed},
        {2908872, "小有名气", {"动物越多，", "每天的产品越多，", "名气也越大。"}, 2, 2, kRed},
        {2908873, "好友互助", {"去好友的牧场看看，", "帮他们喂食和打扫。"}, 1, 1, kGreen},
        {2908874, "繁殖新品种", {"选两只动物配种，", "就有机会得到新的品种。"}, 1, 1, kGold},
    };
    for (const Page& p : pages) add(p.id, helpPage(text, p.title, p.lines, p.page, p.pages, p.accent));

    // The login-gift panel: its board with the title, the six days, today's gift.
    Canvas panel = board(480, 320, 0xF6E2B0FF, 18);
    panel.fillRoundRect(110, 10, 260, 38, 12, Canvas::vertical(10, 48, shade(kRed, 1.15f), kRed));
    write(text, panel, "连续登录奖励", 240, 29, 230, 22, 0xFFFFFFFF, 2, shade(kRed, 0.45f));
    add(2100037, panel);
    const char* const days[] = {"第一天", "第二天", "第三天", "第四天", "第五天", "第六天"};
    // The ids run on from the first day, 2100038 to 2100043, so the "today" label follows at
    // 2100044; a seventh day would collide with it.
    for (int d = 0; d < 6; ++d) add(2100038 + d, dayLabel(text, days[d], kWood));
    add(2100044, dayLabel(text, "今天", kRed));
    const uint32_t backs[] = {kGreen, kBlue, kGold};
    for (int i = 0; i < 3; ++i) {
        Canvas back(72, 24);
        back.fillRoundRect(0.5f, 0.5f, 71, 23, 9, shade(backs[i], 0.8f));
        add(2100045 + i, back);
    }
    add(2100048, giftBox(kGreen, false, text));
    add(2100049, giftBox(kBlue, false, text));
    add(2100050, giftBox(kRed, true, text));
    add(2100051, check());
    Canvas today(480, 120);
    today.fillRoundRect(6, 2, 468, 116, 14, withAlpha(0xFFFFFFFF, 150));
    add(2100052, today);
    Canvas bar(480, 32);
    // The two halves fade in opposite directions and both reach the full wood colour at x 240, so
    // no seam shows in the middle.
    bar.fillRect(0, 0, 240, 32, Canvas::horizontal(0, 240, withAlpha(kWood, 0), kWood));
    bar.fillRect(240, 0, 240, 32, Canvas::horizontal(240, 480, kWood, withAlpha(kWood, 0)));
    // The first text is right-aligned by subtracting its measured width: 64 pixels wide, it would
    // start at 86 and end at 150. Measuring and drawing must use the same size, 16. The second
    // starts at 256, which leaves 106 pixels for the count.
    if (text.isOpen()) {
        // The count stands between them, centred from 163 on.
        text.draw(bar, "已经签到", 150 - text.measure("已经签到", 16), 22, 16, 0xFFFFFFFF, 1, shade(kWood, 0.4f));
        text.draw(bar, "天", 256, 22, 16, 0xFFFFFFFF, 1, shade(kWood, 0.4f));
    }
    add(2100053, bar);
    // The second gift's picture of a day the server names none for: a breed card.
    Canvas card(32, 32);
    card.fillRoundRect(5, 2, 22, 28, 4, shade(0xEE6FA8FF, 0.6f));
    card.fillRoundRect(7, 4, 18, 24, 3, 0xEE6FA8FF);
    card.fillCircle(13, 15, 4, 0xFFFFFFFF);
    card.fillCircle(19, 15, 4, 0xFFFFFFFF);
    add(11181, card);
    Canvas label = board(128, 50, kGold, 12);
    write(text, label, "今日奖励", 64, 25, 110, 22, 0xFFFFFFFF, 2, shade(kGold, 0.4f));
    add(2100054, label);
}

void addHelpTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    // 51040, a claim of a task not done, is the task screens' (TaskAssets).
    const std::vector<std::pair<unsigned, const char*>> help = {
        {53124, "恭喜你完成了任务【%s】，现在就领取奖励吗？"},
        {53240, "任务完成"},
    };
    table.insert(table.end(), help.begin(), help.end());
}

} // namespace demobundle
