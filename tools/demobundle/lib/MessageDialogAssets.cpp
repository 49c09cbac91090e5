/*
 * Draws the labelled buttons and the nine medals of the info centre's dialogs through the painter
 * it is given, and appends the dialogs' texts to the caller's table. The buttons come ready-made
 * from the painter; only the medals are composed here, from a ribbon, a disc and a star. Pictures
 * and texts are added independently of each other.
 */
#include "tools/demobundle/lib/MessageDialogAssets.h"

#include <cmath>

#include "tools/demobundle/lib/DemoPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;

namespace {

// A medal on its ribbon, 52 x 64.
Canvas medal(uint32_t ribbon, uint32_t metal, int points) {
    Canvas c(52, 64);
    // The two strips cross, the darker one in front. The disc painted afterwards reaches up to y
    // 23 and hides their lower ends at y 26.
    c.fillPolygon({{14, 0}, {24, 0}, {30, 26}, {20, 26}}, ribbon);
    c.fillPolygon({{38, 0}, {28, 0}, {22, 26}, {32, 26}}, shade(ribbon, 0.8f));
    c.fillCircle(26, 42, 19, shade(metal, 0.7f));
    c.fillCircle(26, 42, 16, metal);
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < points * 2; ++i) {
        // Angles step by pi / points from straight up, with outer and inner radius alternating.
        // Five points give ten corners 36 degrees apart, the first at (26, 31). The product is a
        // float before the division, so no fraction is lost.
        const float a = static_cast<float>(M_PI) * i / points - static_cast<float>(M_PI) / 2;
        const float r = i % 2 ? 5.0f : 11.0f;
        star.emplace_back(26 + r * std::cos(a), 42 + r * std::sin(a));
    }
    c.fillPolygon(star, shade(metal, 1.25f));
    return c;
}

} // namespace

void addMessageDialogPictures(DemoPainter& p) {
    // Match sign-up: the button kinds.
    p.add(2100057, p.button(64, 32, kGreen, "报名"));
    p.add(2100058, p.button(64, 32, kTeal, "赛况"));
    p.add(2100059, p.button(64, 32, kBlue, "主页"));
    p.add(2100060, p.button(64, 32, kPurple, "排名"));
    // Message detail.
    p.add(8133, p.button(64, 32, kOrange, "回复"));
    p.add(8177, p.button(64, 32, kRed, "删除"));
    p.add(8178, p.button(64, 32, kGreen, "加好友"));
    p.add(8249, p.button(64, 32, kBlue, "管理"));
    // Weather panel.
    p.add(8146, p.button(80, 32, kOrange, "设置天气"));
    p.add(8131, p.button(80, 32, kTeal, "天气魔方"));
    // Medals.
    const uint32_t ribbons[] = {kRed, kBlue, kGreen, kPurple, kOrange, kRed, kTeal, kPink, kBlue};
    const uint32_t metals[] = {0xC8894AFF, 0xC0C8D0FF, 0xF4C430FF};
    // Ids run from 7611 to 7619, so ribbons needs nine entries. For i = 4 this adds 7615 with an
    // orange ribbon, the second metal and a five-pointed star.
    for (int i = 0; i < 9; ++i) p.add(7611 + i, medal(ribbons[i], metals[i % 3], 5 + i % 2));
}

void addMessageDialogTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    const std::vector<std::pair<unsigned, const char*>> dialogs = {
        {53346, "×%d"},
        {53253, "我的勋章"},
        {53254, "你还没有获得勋章，多多参加活动吧！"},
        {53258, "%d级以后才能报名比赛"},
        {53260, "报名要%d金币，确定报名吗？"},
        {53261, "报名成功！"},
        {53351, "消息"},
        {53352, "喇叭"},
        {53353, "新闻"},
        {53354, "牧场动态"},
        {53355, "留言"},
        {53356, "选择头像"},
        {53004, "这条消息已经不在了"},
        {53009, "删除留言"},
        {51002, "确定要删除这条留言吗？"},
        {53242, "你们已经是好友了"},
        {41074, "牧场天气"},
        {53074, "当前天气：%s（还剩%s）"},
        {53075, "%s"},
        {51034, "你还没有天气魔方"},
        {51041, "你还没有天气卡，去商店看看吧"},
        {9999, "你对好友的牧场用了天气魔方"},
    };
    // The local list goes away on return, but the copied pairs point to string literals, which
    // last as long as the program.
    texts.insert(texts.end(), dialogs.begin(), dialogs.end());
}

} // namespace demobundle
