#include "tools/demobundle/lib/AccountTexts.h"

namespace demobundle {

void addAccountTexts(std::vector<std::pair<unsigned, const char*>>& texts) {
    texts.insert(texts.end(), {
        // The update verdicts of a login.
        {20010, "当前版本已停止使用，请安装新版本后再登录。"},
        {20030, "游戏资源需要升级后才能继续，是否开始升级？"},
        {20040, "游戏资源有新的版本，是否现在升级？"},
        // Registration and the other account systems.
        {10029, "邀请码无效，请确认后再输入"},
        {54004, "这个微博账号还没有绑定游戏账号"},
        // The invitation message and the line under it.
        {55003, "我在玩Qv牧场，一起来养动物吧！我的帐号是%s，进来加我为好友。"},
        {55002, "短信按运营商标准收费，本游戏不收取任何费用。"},
    });
}

} // namespace demobundle
