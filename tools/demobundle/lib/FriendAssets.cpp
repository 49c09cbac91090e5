/*
 * Draws the title bar, the card and the buttons of the friends screens through the painter it is
 * handed, filing each picture under a fixed id, and appends the matching texts to the caller's
 * table. The two public functions share no state and can run in either order.
 */
#include "tools/demobundle/lib/FriendAssets.h"

#include "tools/demobundle/lib/DemoPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::withAlpha;

namespace {

// A small round button with a white mark drawn by the given strokes.
Canvas markButton(DemoPainter& p, int size, uint32_t colour, bool cross) {
    // The empty label keeps the face free for the mark, whose strokes run between 0.3 and 0.7 of
    // the size: 7.2 to 16.8 for a 24 pixel button.
    Canvas c = p.button(size, size, colour, "", true);
    const float a = size * 0.3f, b = size * 0.7f;
    if (cross) {
        c.line(a, a, b, b, 3, 0xFFFFFFFF);
        c.line(b, a, a, b, 3, 0xFFFFFFFF);
    } else {
        // Both strokes of the tick share the point (0.45 * size, b), so they join without a gap;
        // at size 24 that is (10.8, 16.8).
        c.line(a - 1, size * 0.52f, size * 0.45f, b, 3, 0xFFFFFFFF);
        c.line(size * 0.45f, b, b + 1, a, 3, 0xFFFFFFFF);
    }
    return c;
}

} // namespace

void addFriendPictures(DemoPainter& p) {
    {
        Canvas bar = p.wood(480, 45, 0);
        p.label(bar, "我的好友", 240, 23, 200, 22, 0xFFFFFFFF, 0x5A3A1EFF);
        p.add(8077, bar);
    }
    {
        Canvas card(150, 64);
        // The lighter face is inset by 1.5 pixels over the darker one, which leaves the rim.
        card.fillRoundRect(0.5f, 0.5f, 149, 63, 8, 0xB88A50FF);
        card.fillRoundRect(2, 2, 146, 60, 7, Canvas::vertical(0, 64, 0xFFFBF0FF, 0xF6E6C4FF));
        card.fillRoundRect(3, 5, 54, 54, 6, withAlpha(0xC8A070FF, 120));
        p.add(8087, card);
    }
    p.add(8062, p.button(16, 16, kPurple, "偷", true, 11));
    p.add(8188, markButton(p, 24, kRed, true));
    p.add(8202, markButton(p, 24, kGreen, false));
    p.add(8142, p.button(96, 32, kOrange, "随机加友"));
    p.add(2100031, p.button(96, 32, kTeal, "查找玩家"));
    p.add(8192, p.button(96, 32, kPink, "邀请好友"));
    p.add(8201, p.button(96, 32, kBlue, "好友请求"));
    p.add(8200, p.button(96, 32, kBrown, "好友列表"));
    p.add(8144, p.button(64, 32, kGreen, "拜访"));
    p.add(2100036, p.button(80, 32, kOrange, "换一批"));
}

// 53127, the title of their boxes, is the guide's as well (GuideAssets).
void addFriendTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    const std::vector<std::pair<unsigned, const char*>> friends = {
        {53023, "寻找好友"},
        {53041, "我的排名：第%d名"},
        {53042, "我的排名：暂未上榜"},
        {53083, "牧场排行榜"},
        {53094, "每天更新"},
        {53121, "现在没有好友请求"},
        {53128, "确定要加对方为好友吗？"},
        {53129, "确定要拒绝对方的好友请求吗？"},
        {53130, "30秒内只能随机加一次好友，请稍后再试"},
    };
    texts.insert(texts.end(), friends.begin(), friends.end());
}

} // namespace demobundle
