/*
 * Produces the info centre's title bars, tabs and buttons and appends its texts. All drawing and
 * storing goes through the three callbacks of InfoPainter, so this code holds neither a canvas nor
 * a bundle writer of its own, and the caller must have set every callback before addInfoPictures
 * runs. The texts need no painter and can be added separately.
 */
#include "tools/demobundle/lib/InfoAssets.h"

#include "tools/respack/lib/Canvas.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;

namespace {

constexpr uint32_t kGreen = 0x5DB838FF, kOrange = 0xF0962AFF, kBlue = 0x3E8EDBFF, kPurple = 0x9A5CD0FF,
                   kTeal = 0x2FAFA0FF, kGold = 0xF4C430FF, kPink = 0xEE6FA8FF, kBrown = 0xA8703CFF;

// One row of the button table: picture id, size in pixels, face colour and label.
struct Button {
    int id, w, h;
    uint32_t colour;
    const char* text;
};

// A tab: the normal face dimmed, the active one bright.
void tab(const InfoPainter& p, int normal, int active, uint32_t colour, const char* text) {
    // Both faces have the same size and label and differ only in brightness, so swapping one
    // picture for the other does not shift the tab.
    p.add(normal, p.button(52, 30, shade(colour, 0.7f), text));
    p.add(active, p.button(52, 30, colour, text));
}

} // namespace

void addInfoPictures(const InfoPainter& p) {
    p.add(8076, p.titleBar(480, 45, "消息中心"));
    p.add(8078, p.titleBar(480, 45, "个人信息"));
    tab(p, 8110, 8111, kTeal, "动态");
    tab(p, 8112, 8113, kBlue, "系统");
    tab(p, 8116, 8117, kOrange, "喇叭");
    tab(p, 8118, 8119, kPurple, "留言");
    tab(p, 2100034, 2100035, kGreen, "新闻");
    // Buttons that differ only in these values are listed here; a new one needs just a row with an
    // id not used by another picture.
    const Button buttons[] = {
        {8181, 60, 32, kGold, "排行"},      {8207, 48, 32, kTeal, "图鉴"},     {2100062, 64, 32, kOrange, "比赛"},
        {2100061, 48, 32, kGold, "勋章"},   {8140, 80, 32, kBlue, "个人信息"}, {8184, 32, 32, kPurple, "?"},
        {8143, 120, 32, kBlue, "消息"},     {8157, 64, 32, kGreen, "活动任务"}, {8141, 48, 32, kGreen, "任务"},
        {2100076, 64, 32, kPink, "聊天"},   {2100075, 48, 32, kBrown, "论坛"}, {8152, 64, 32, kBlue, "头像"},
        {8150, 64, 32, kTeal, "天气"},      {8149, 64, 32, kOrange, "反馈"},   {8151, 64, 32, kPurple, "昵称"},
        {2100063, 80, 32, kOrange, "微博"}, {2100065, 80, 32, kPink, "关注"},
    };
    for (const Button& b : buttons) p.add(b.id, p.button(b.w, b.h, b.colour, b.text));
}

void addInfoTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    // The conversions are part of the contract with the callers: an entry with two %d needs two
    // integers, in that order.
    table.insert(table.end(), {
                                  {53312, "称号：%s"},
                                  {53313, "账号：%s"},
                                  {53314, "动物：%d/%d"},
                                  {53315, "牧场容量：%d/%d"},
                                  {53316, "无天气"},
                                  {53317, "签名：%s"},
                                  {53329, "%s暂未开放"},
                                  {53364, "你正在使用这个头像"},
                                  {53370, "%d级"},
                                  {53384, "论坛"},
                                  {53385, "聊天室"},
                              });
}

} // namespace demobundle
