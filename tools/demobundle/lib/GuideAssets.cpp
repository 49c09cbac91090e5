#include "tools/demobundle/lib/GuideAssets.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/GuideXmlWriter.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;
using respack::withAlpha;

namespace {

constexpr uint32_t kArrow = 0xF4C430FF, kOutline = 0x8A5A10FF, kCream = 0xFFF4D8FF, kInk = 0x4A2E14FF,
                   kGreen = 0x5DB838FF, kBlue = 0x3E8EDBFF, kOrange = 0xF0962AFF;

// A 32 x 32 arrow pointing down, turned by quarter turns (0 down, 1 up, 2 right, 3 left).
Canvas arrow(int turn) {
    const float s = 32.0f;
    std::vector<std::pair<float, float>> down = {{11, 2}, {21, 2}, {21, 15}, {29, 15}, {16, 30}, {3, 15}, {11, 15}};
    auto turned = [&](float inset) {
        std::vector<std::pair<float, float>> out;
        const float cx = s / 2, cy = s / 2;
        for (auto p : down) {
            float x = cx + (p.first - cx) * (1 - inset), y = cy + (p.second - cy) * (1 - inset);
            switch (turn) {
            case 1: y = s - y; break;
            case 2: std::swap(x, y); break;
            case 3: std::swap(x, y); x = s - x; break;
            default: break;
            }
            out.push_back({x, y});
        }
        return out;
    };
    Canvas c(32, 32);
    c.fillPolygon(turned(0.0f), kOutline);
    c.fillPolygon(turned(0.18f), kArrow);
    return c;
}

Canvas button(const respack::TextPainter& text, int w, int h, uint32_t colour, const std::string& label) {
    Canvas c(w, h);
    const float r = std::min(10.0f, h / 3.0f);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, shade(colour, 0.5f));
    c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, r - 1.5f, Canvas::vertical(2, h - 2.0f, shade(colour, 1.28f), shade(colour, 0.82f)));
    c.fillRoundRect(4, 3, w - 8.0f, h * 0.42f, r - 3, withAlpha(0xFFFFFFFF, 70));
    if (text.isOpen() && !label.empty()) {
        const int size = text.fitSize(label, w - 8, static_cast<int>(std::min(h * 0.52f, 18.0f)));
        text.drawCentred(c, label, w / 2.0f, h / 2.0f + 1, size, 0xFFFFFFFF, 1, shade(colour, 0.38f));
    }
    return c;
}

} // namespace

void addGuidePictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    auto add = [&](int id, const Canvas& c) { out.addPicture("ui", id, c.encode(true)); };
    // By the side of the target the arrow stands on: above points down, below up,
    // left points right, right points left.
    add(2100103, arrow(0));
    add(2100102, arrow(1));
    add(2100105, arrow(2));
    add(2100104, arrow(3));
    Canvas tip(200, 60);
    tip.fillRoundRect(0.5f, 0.5f, 199, 59, 12, kInk);
    tip.fillRoundRect(2, 2, 196, 56, 10, kCream);
    add(2100106, tip);
    add(2100121, button(text, 48, 48, kGreen, "注册"));
    add(2100124, button(text, 120, 36, kBlue, "返回登录"));
    add(2100125, button(text, 120, 36, shade(kBlue, 0.8f), "返回登录"));
    add(2100126, button(text, 120, 36, kOrange, "注册账号"));
    add(2100127, button(text, 120, 36, shade(kOrange, 0.8f), "注册账号"));
}

std::string guideXml() {
    // Paths run from the content layer: 2 the main screen, 205 its own command
    // bar (303 feed, 304 harvest), 9 the animal close-up (209 its back button).
    const respack::GuideStep tapAnimal{1, 1, 56081, 0, {}};
    const respack::GuideStep back{2, 0, 56082, 0, {{9, 209}}};
    // The phase's last step sends the act whose reply raises the phase.
    const respack::GuideStep harvest{3, 0, 56083, 56084, {{2, 205, 304}}};
    const respack::GuideStep feed{4, 0, 56085, 0, {{2, 205, 303}}};
    // 11 the trough dialog the feed command opens, 201 its pour button.
    const respack::GuideStep pour{5, 0, 56086, 0, {{11, 201}}};
    return respack::writeGuideXml({{1, {tapAnimal, back, harvest}}, {2, {feed, pour}}});
}

void addGuideTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    const std::vector<std::pair<unsigned, const char*>> guide = {
        // The title of the game's confirmation boxes (also the friend requests').
        {53127, "温馨提示"},
        {56064, "注册后就能一直保留你的牧场，现在去注册吗？"},
        {56065, "试玩结束了，注册账号就能保留这个牧场。"},
        {56066, "第一阶段：收获"},
        {56067, "先看看你的动物，再跟着箭头把长好的产品收进仓库。"},
        {56068, "第二阶段：喂养"},
        {56069, "动物饿了会停止生长，跟着箭头给它们喂饲料。"},
        {56070, "第三阶段：繁殖"},
        {56071, "选两只动物让它们繁殖，生出新的小动物。"},
        {56072, "第四阶段：拜访好友"},
        {56073, "去好友的牧场看看，帮他们照顾动物。"},
        {56074, "第五阶段：任务"},
        {56075, "完成任务能得到金币和经验，快去试试吧。"},
        {56076, "新手引导完成"},
        {56077, "恭喜你学会了经营牧场！现在开始你自己的牧场吧。"},
        // The steps' tips and the harvest's toast.
        {56081, "点一下牧场里的任意一只动物，看看它的情况。"},
        {56082, "看完了，点这里回到牧场。"},
        {56083, "有动物的产品长好了，点这里收获。"},
        {56084, "收获成功，产品放进仓库了！"},
        {56085, "有动物饿了，点这里给它们喂饲料。"},
        {56086, "选好数量，点这里把饲料倒进饲料槽。"},
    };
    table.insert(table.end(), guide.begin(), guide.end());
}

} // namespace demobundle
