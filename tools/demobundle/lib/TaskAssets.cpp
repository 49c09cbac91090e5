/*
 * Holds the demo's task list and supplies the task screens' buttons, guide picture and texts. The
 * list is built once and handed out by reference, while the pictures and texts are written into
 * the bundle and the table that the caller passes in. The three functions don't call each other,
 * so no order is needed between them. Text on the pictures depends on an open font; the shapes are
 * drawn either way.
 */
#include "tools/demobundle/lib/TaskAssets.h"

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

constexpr uint32_t kGreen = 0x5DB838FF, kOrange = 0xF0962AFF, kBlue = 0x3E8EDBFF, kGrey = 0x9A9A9AFF,
                   kRed = 0xD8483CFF, kGold = 0xF4C430FF;

// A task board's button: a rounded plate with a light rim and its word.
Canvas plate(const respack::TextPainter& text, int w, int h, uint32_t colour, const std::string& label) {
    Canvas c(w, h);
    // The radius is 9 unless a third of the height is less, which happens below a height of 27. At
    // 32 it is 9, and the face and the light rim inside it use 7.5 and 6.5, so that the corners
    // follow one another.
    const float r = std::min(9.0f, h / 3.0f);
    c.fillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, shade(colour, 0.5f));
    c.fillRoundRect(2, 2, w - 4.0f, h - 4.0f, r - 1.5f, Canvas::vertical(2, h - 2.0f, shade(colour, 1.25f), colour));
    c.strokeRoundRect(3, 3, w - 6.0f, h - 6.0f, r - 2.5f, 1, withAlpha(0xFFFFFFFF, 100));
    if (text.isOpen() && !label.empty()) {
        // The size is capped by the height as well as the width: at 32 high, 0.55 of it is 17.6,
        // cut to 17, and an 80 wide button leaves 70 pixels for the word.
        const int size = text.fitSize(label, w - 10, static_cast<int>(std::min(h * 0.55f, 18.0f)));
        text.drawCentred(c, label, w / 2.0f, h / 2.0f + 1, size, 0xFFFFFFFF, 1, shade(colour, 0.4f));
    }
    return c;
}

} // namespace

const std::vector<DemoTask>& taskRecords() {
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and pointers into the list. Rows that share a second number stand together: first 1, then 2,
    // then 4. The row 99999 closes the first group with a notice that no new main task is there
    // yet, and its reward text is the word for none.
    static const std::vector<DemoTask> tasks = {
        {0, 1, "新手上路", "领取新手礼物", "金币+50", "欢迎来到牧场，先领一份新手礼物吧。"},
        {4, 1, "照顾动物", "治好一只生病的动物", "金币+300", "动物生病时点它，用医生把它治好。"},
        {5, 1, "结交朋友", "添加一位好友", "经验+80", "去好友列表里找个邻居，一起经营牧场。"},
        {6, 1, "繁育新种", "繁育一次动物", "金币+500", "选一对动物配对，看看能生出什么新品种。"},
        {7, 1, "收藏家", "点亮十种动物图鉴", "牧场币+2", "图鉴里收集的种类越多，奖励越丰富。"},
        {99999, 1, "敬请期待", "暂时没有新的主线任务", "无", "新的主线任务正在准备中，先去做做活动任务吧。"},
        {102, 2, "勤快帮手", "帮好友收获两次", "金币+120", "好友忙不过来时，去帮他收获吧。"},
        {103, 2, "清洁能手", "清理五次脚印", "经验+30", "牧场干净了，动物心情也好。"},
        {20011, 4, "春耕大忙", "喂食二十次", "金币+200", "春天到了，多喂动物长得快。"},
        {20012, 4, "踏青赛", "参加一次比赛", "牧场币+1", "带着你的动物去参加比赛吧。"},
        {20013, 4, "产奶高手", "收获十次牛奶", "金币+300", "奶牛产奶时及时收获。"},
        {20014, 4, "独家订单", "一天内卖出五十件产品", "牧场币+3", "这份订单只能接一份，接了就不能再接别的独家订单。"},
        {20015, 4, "花园派对", "装饰牧场三次", "经验+60", "给牧场换上新装饰，邀请好友来玩。"},
        {20016, 4, "夏日清凉", "使用三次天气道具", "金币+150", "炎热的夏天，给牧场下一场雨吧。"},
        {20017, 4, "每日签到", "登录一次牧场", "金币+20", "每天都来看看你的动物，可以反复领取。"},
        {20018, 4, "丰收节", "收获三十次", "金币+400", "丰收节期间收获有额外奖励。"},
        {20019, 4, "爱心牧场", "治好五只生病的动物", "经验+100", "细心照顾每一只动物。"},
        {20020, 4, "探亲访友", "拜访十位好友", "金币+100", "常去好友的牧场走走。"},
        {20021, 4, "冬季储粮", "买二十份饲料", "金币+250", "冬天来之前把饲料备足。"},
    };
    return tasks;
}

void addTaskPictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    auto add = [&](int id, const Canvas& c) { out.addPicture("ui", id, c.encode(true)); };
    add(2100072, plate(text, 80, 32, kGreen, "接受"));
    add(2100073, plate(text, 80, 32, kGrey, "已接受"));
    add(8154, plate(text, 80, 32, kOrange, "领取"));
    add(8155, plate(text, 80, 32, kBlue, "详情"));
    add(8156, plate(text, 80, 32, kRed, "放弃"));
    // A darker green than the accept button's; plate derives the rim, the gradient and the text
    // outline from this shade.
    add(8158, plate(text, 80, 32, shade(kGreen, 0.8f), "接任务"));
    Canvas guide(32, 32);
    guide.fillCircle(16, 16, 15.5f, shade(kGold, 0.5f));
    guide.fillCircle(16, 16, 13.5f, Canvas::vertical(2, 30, shade(kGold, 1.2f), kGold));
    // A single character has room in the 32 pixel circle, so the size is fixed at 20 and not
    // fitted.
    if (text.isOpen()) text.drawCentred(guide, "?", 16, 17, 20, 0xFFFFFFFF, 1, shade(kGold, 0.4f));
    add(8203, guide);
}

void addTaskTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    // Entries with %s need one string from the code that shows them. Progress has two fixed
    // wordings, 53003 for done and 53012 for none, beside the open form 53006.
    table.insert(table.end(), {
                                  {51040, "任务还没有完成"},
                                  {51053, "暂时没有这类任务"},
                                  {53003, "进度：已完成"},
                                  {53006, "进度：%s"},
                                  {53007, "描述：%s"},
                                  {53008, "目标：%s"},
                                  {53011, "奖励：%s"},
                                  {53012, "进度：暂无"},
                                  {53013, "恭喜你完成了全部主线任务，更多任务敬请期待！"},
                                  {53307, "任务目标：%s"},
                                  {53308, "任务奖励：%s"},
                                  {53309, "任务标题：%s"},
                                  {53310, "任务描述：%s"},
                                  {53401, "这是一个独家任务，接受后就不能再接受别的独家任务，确定接受吗？"},
                              });
}

} // namespace demobundle
