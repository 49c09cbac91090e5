#include "tools/demobundle/lib/NoticeAssets.h"

#include "tools/demobundle/lib/DemoPainter.h"
#include "tools/respack/lib/Canvas.h"

namespace demobundle {

void addNoticePictures(respack::BundleWriter& out, const respack::TextPainter& text) {
    DemoPainter p(out, text);
    p.add(2100074, p.button(64, 32, kBlue, "去看看"));
    // The close button with its text face (8135) is the dialogs' own (DialogAssets).
    p.add(2100088, p.button(64, 32, kOrange, "回登录"));
    p.add(2100089, p.button(64, 32, kTeal, "换账号"));
}

void addNoticeTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    texts.insert(texts.end(), {
        // The breed-error dialog.
        {53291, "温馨提示"},
        {53197, "这只母畜暂时不能再生育。生育药水可以让它恢复生育，去商店买一瓶吧。"},
        {53198, "这只母畜暂时不能再生育。仓库里有能换生育药水的礼包，去仓库看看吧。"},
        {53390, "这只公畜暂时不能再配种。仓库里有能换配种药水的礼包，去仓库看看吧。"},
        {53200, "没有结扎道具。仓库里有能换结扎道具的礼包，去仓库看看吧。"},
        {53187, "没有结扎道具，去商店买一个吧。"},
        // The energy dialog.
        {53413, "自动能量"},
        {53414, "使用能量"},
        // The gift dialog.
        {53359, "赠送礼物"},
        {53271, "把%s×%d送给%s吗？"},
        {53272, "赠送需要双方都达到%d级，每件手续费%u金币，共%lld金币。"},
        {53273, "金币不够，付不起赠送的手续费"},
        {53274, "双方都要达到%d级才能赠送这件物品"},
        {53280, "已把%s×%d送给了%s"},
        {51011, "请先选择要赠送的数量"},
        // The sell-all dialog.
        {53154, "副产品"},
        {53155, "普通产品"},
        {53157, "把仓库里选中种类的产品全部卖掉："},
        {53158, "请至少选择一类产品"},
        {33011, "仓库里没有可以卖的产品"},
        // The VIP dialog.
        {53391, "VIP会员"},
        {53248, "VIP会员每天多领一份登录奖励，收获经验也更多。"},
        {53249, "你现在是VIP%d级会员"},
        {53250, "你还不是VIP会员"},
        {53251, "购买VIP >>"},
        // The leave-game dialog and the payment switch.
        {51054, "要回到登录界面，还是换一个账号登录？"},
        {53418, "开通支付后可以在游戏里直接充值，现在开通吗？"},
    });
}

} // namespace demobundle
