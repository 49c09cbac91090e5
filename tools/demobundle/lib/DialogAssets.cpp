#include "tools/demobundle/lib/DialogAssets.h"

#include "tools/demobundle/lib/DemoPainter.h"

namespace demobundle {

// The buy face of the feeding dialog's button (8128) is the shop's; the OK and
// cancel buttons and the board are the common ones.
void addDialogPictures(DemoPainter& p) {
    p.add(8132, p.button(64, 28, kGreen, "添加"));
    p.add(8135, p.button(80, 32, kBrown, "关闭"));
    p.add(8147, p.button(80, 32, kOrange, "金币扩建"));
    p.add(8148, p.button(80, 32, kPurple, "牧场币扩建"));
}

void addDialogTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    const std::vector<std::pair<unsigned, const char*>> dialogs = {
        // Clear tracks.
        {53161, "这个脚印还要%s才会消失。"},
        {53162, "要用一个清洁工具把它清除吗？"},
        {53163, "你还没有清洁工具，去商店买一个吧。"},
        {53225, "清除脚印"},
        // Expansion.
        {41070, "扩建牧场"},
        // Trough feeding.
        {53347, "添加饲料"},
        {53348, "喂饱动物们"},
        {53349, "库存："},
        {53350, "没有可以添加的饲料"},
        {41081, "饲料会被放进饲料槽，动物饿了会自己去吃。"},
        {51035, "请选择要添加的数量"},
        {34021, "饲料槽已经满了"},
        {53378, "对方比你高%d级以上，不能帮他添加饲料"},
    };
    texts.insert(texts.end(), dialogs.begin(), dialogs.end());
}

} // namespace demobundle
