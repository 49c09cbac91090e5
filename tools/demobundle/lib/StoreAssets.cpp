/*
 * Adds the store screen's title, products tab and action buttons to the bundle, and appends the
 * store's texts to the caller's table. Only the title is drawn here; the tab and the buttons come
 * from the shop's drawing functions with the store's own colours, so a change to the shop's look
 * changes these pictures too. Pictures and texts don't depend on each other and can be added in
 * either order.
 */
#include "tools/demobundle/lib/StoreAssets.h"

#include <string>

#include "tools/demobundle/lib/ShopAssets.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/TextPainter.h"

namespace demobundle {

using respack::Canvas;
using respack::shade;

namespace {

// The store's colours: a barn's red and hay beside the shop's stall.
constexpr uint32_t kBarn = 0xB0402CFF, kHay = 0xE8B848FF, kLeaf = 0x58B040FF, kSky = 0x3E8EDBFF, kPlum = 0x9A5CD0FF,
                   kSun = 0xF4B030FF, kInk = 0x4A2E14FF, kWood = 0x8A5A2EFF;

void add(respack::BundleWriter& out, int id, const Canvas& c) { out.addPicture("ui", id, c.encode(true)); }

// The title of the store: a barn's gable with its name.
Canvas title(const respack::TextPainter& text) {
    Canvas c(480, 45);
    // The darker triangle is the larger one and goes first, so its edge stays visible as a frame
    // around the red gable. The cream sign goes over both.
    c.fillPolygon({{170, 42}, {240, 2}, {310, 42}}, shade(kWood, 0.55f));
    c.fillPolygon({{176, 40}, {240, 6}, {304, 40}}, kBarn);
    c.fillRoundRect(196, 18, 88, 22, 6, 0xFFF3D6FF);
    // The name may take 80 of the sign's 88 pixels, which leaves 4 at each side. With no open font
    // the sign stays blank and the title is still added.
    if (text.isOpen()) text.drawCentred(c, "我的仓库", 240, 29, text.fitSize("我的仓库", 80, 18), kInk, 1, 0xFFFFFFFF);
    return c;
}

void pictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    add(out, 8079, title(text));
    add(out, 8106, shopTab(text, kHay, "产品", false));
    // The lit state of the tab takes the id after the unlit one.
    add(out, 8107, shopTab(text, kHay, "产品", true));
    add(out, 8126, shopPlate(text, 64, 32, kSun, "出售"));
    add(out, 8127, shopPlate(text, 64, 32, kBarn, "孵化"));
    add(out, 8129, shopPlate(text, 64, 32, kSky, "使用"));
    add(out, 8130, shopPlate(text, 64, 32, kLeaf, "喂食"));
    add(out, 8134, shopPlate(text, 48, 32, kPlum, "赠送"));
    // shopPlate keeps 10 pixels of the width free of text, so this four-character label gets 70
    // pixels where a 64 wide button would leave it 54.
    add(out, 8186, shopPlate(text, 80, 32, kSun, "全部出售"));
}

} // namespace

void addStorePictures(respack::BundleWriter& out, const respack::TextPainter& text) { pictures(out, text); }

void addStoreTexts(std::vector<std::pair<unsigned, const char*>>& table) {
    // Placeholders are filled in the order in which they stand, so the types and order of the
    // arguments matter: 53152 takes a number and then a name, 53305 two numbers. Rewording a text
    // must keep that order.
    const std::vector<std::pair<unsigned, const char*>> store = {
        {34011, "牧场最多养15只动物和蛋，孵不了这么多"},
        {34012, "牧场的空间不够了，先扩建牧场吧"},
        {36051, "没有可以催产的动物"},
        {41024, "仓库里还没有这类东西"},
        {41027, "这张天气卡只能在好友的牧场使用"},
        {41083, "没有生病的动物"},
        {41084, "不能在自己的牧场留脚印"},
        {41085, "没有可以结扎的动物"},
        {41086, "没有可以用的动物"},
        {41087, "挑逗道具只能在好友的牧场使用"},
        {41093, "宠物饲料只能在自己的牧场使用"},
        {51004, "好友的牧场里没有可以挑逗的动物"},
        {51006, "牧场里还没有宠物"},
        {51012, "没有可以出售的东西"},
        {52001, "这个道具只能在自己的牧场使用"},
        {52005, "只有在自己的牧场才能摆放装饰"},
        {52006, "只有在自己的牧场才能收起它"},
        {52007, "只有在自己的牧场才能使用它"},
        {52008, "已经收起来了"},
        {52009, "%d件"},
        {53084, "护院犬开始看家了"},
        {53097, "装饰已经收起来了"},
        {53098, "卖出成功！"},
        {53104, "只能在自己的牧场孵化"},
        {53149, "只能在自己的牧场使用"},
        {53152, "确定要卖掉%d个%s蛋吗？"},
        {53153, "确定要卖掉全部%d个%s吗？"},
        {53156, "出售"},
        {53166, "需要%d级才能养%s，还要孵化吗？"},
        {53181, "脚印已经自己消失了"},
        {53192, "没有需要治疗的动物"},
        {53194, "没有需要恢复生育的母动物"},
        {53285, "装饰摆好了，牧场更漂亮了"},
        {53288, "这种动物的住处满了（每%d格一处）"},
        {53289, "披上隐身斗篷了"},
        {53294, "选好数量，送给好友"},
        {53295, "这件东西不能送人"},
        {53304, "可孵化数量：%d只"},
        {53305, "出售单价：%d金币，共%d金币"},
        {53306, "出售总价：%d金币（%d个）"},
        {53326, "用%d金币兑换%d牧场币吗？"},
        {53327, "金币不够，换不了"},
        {53366, "当前状态：使用中"},
        {53367, "当前状态：未使用"},
        {53368, "当前状态：已摆放"},
        {53369, "当前状态：未摆放"},
        {53398, "没有需要恢复生育的公动物"},
        {53400, "医院还没有开放"},
    };
    table.insert(table.end(), store.begin(), store.end());
}

} // namespace demobundle
