/*
 * Keeps the server's texts in one table and fills, strips and recognises them. The header's say
 * goes through make, which looks up the entry, compares the kinds of the arguments with those the
 * entry lists, and formats only when they agree. recognise goes the other way: it turns each
 * pattern into a regular expression and returns the ids whose pattern matches a whole text. Every
 * lookup by id goes through entry, which falls back to an empty success text.
 */
#include "tools/devserver/lib/ServerTexts.h"

#include "tools/devserver/lib/ResultCodes.h"

#include <cctype>
#include <regex>

namespace devserver {
namespace {

using S = ServerTexts;

// One row of the table. args must spell the conversions of text in their order: "d" for a text
// with one %lld, "s" for one with %s. make compares the arguments with args and not with the text,
// so a row where the two disagree would pass the check and then be formatted with the wrong kinds.
struct Entry {
    S::Id id;
    int code;          // the refusal's result code; kCodeSuccess for other texts
    const char* args;  // 'd' an integer, 's' a text, in order
    const char* text;  // UTF-8
};

constexpr int kOk = kCodeSuccess;
constexpr int kShown = kCodeServerText;  // the client shows the text itself

// A new id needs a row here. Row order does not matter for lookups by id, but it decides the order
// of the ids recognise returns. A code does not identify a text: NoneToGiveBirth and
// NotReadyToGiveBirth both go out with 36051, and many rows share kShown. Patterns should keep to
// %lld and %s, the two conversions matcher turns into expressions.
const Entry kTable[] = {
    {S::NoHandler, kShown, "d", "服务器不处理这个请求（动作%lld）"},
    {S::QueryNoAct, kShown, "", "请求里没有动作号"},
    {S::QueryKeysOutOfOrder, kShown, "", "请求参数的顺序不对"},
    {S::QueryBadSignature, kShown, "", "请求的签名不对"},
    {S::QueryUnsigned, kShown, "", "请求没有签名"},
    {S::NoRanch, kShown, "s", "没有这个牧场（%s）"},
    {S::BrokenScenario, kShown, "", "牧场数据有误，详情在服务器日志里"},

    {S::NameAndPasswordWanted, kCodeMissingField, "", "请填写用户名和密码"},
    {S::NameTaken, kCodeNameTaken, "", "这个用户名已经有人用了"},
    {S::NameNotAllowed, kCodeNameNotAllowed, "", "账号不符合规则：须为4-20位英文字母或数字，且不以品牌前缀开头"},
    {S::NoSuchPlayer, kCodeNoSuchUser, "", "没有这个用户"},
    {S::WrongPassword, kCodeWrongPassword, "", "密码错误"},
    {S::SessionLost, kCodeSessionLost, "", "登录已失效，请重新登录"},
    {S::NewPasswordWanted, kCodeMissingField, "", "请填写新密码"},
    {S::NoSuchMicroblogUser, kCodeNoSuchUser, "", "没有这个微博用户"},
    {S::PlatformAccountWanted, kCodeMissingField, "", "缺少平台账号或会话"},
    {S::MicroblogNameWanted, kCodeMissingField, "", "请填写微博账号"},
    {S::MicroblogNotBound, kCodeMicroblogNotBound, "", "这个微博账号还没有绑定游戏账号"},
    {S::NickTaken, kShown, "", "这个昵称已经有人用了，请换一个"},
    {S::FeedGift, kOk, "", "领到了饲料礼包"},

    {S::NoSuchAnimal, 10018, "", "这只动物已经不在了"},
    {S::NothingToHarvest, 35031, "", "没有可以收获的产品"},
    {S::NoSickAnimal, 35051, "", "没有生病的动物"},
    {S::AlreadyIll, 35041, "", "它已经生病了"},
    {S::NoneToMakeIll, kShown, "", "没有可以使坏的动物"},
    {S::AlreadyInHeat, 36071, "", "它已经在发情了"},
    {S::NoneToBringIntoHeat, kShown, "", "没有可以发情的动物"},
    {S::NothingToEvolve, 35011, "", "没有可以进化的动物"},
    {S::NoTrack, 35091, "", "牧场上没有脚印"},
    {S::NoCleaningTool, kShown, "", "脚印还没消失，要用清洁工具才能清除"},
    {S::RanchAtMaximum, 51014, "", "牧场已经扩建到最大了"},
    {S::StealOnFriendsRanch, kShown, "", "只能在好友的牧场偷东西"},
    {S::NothingToSteal, 35141, "", "没有可以偷的东西了"},
    {S::NotEnoughGold, 32882, "", "金币不够"},
    {S::NotEnoughQvB, 32881, "", "牧场币不够"},
    {S::NotEnoughEnergy, kShown, "", "能量不够"},
    {S::NotInPrison, kShown, "", "不在监狱里，不用保释"},
    {S::NoRecipe, 34211, "", "没有这个合成配方"},
    {S::TooFewToCompound, kShown, "", "材料不够，不能合成"},
    {S::NoneToGiveBirth, 36051, "", "没有可以生产的动物"},
    {S::NotReadyToGiveBirth, 36051, "", "它现在还不能生产"},
    {S::NoneToDrop, kShown, "", "没有可以放生的动物"},
    {S::NoPictureTask, kShown, "", "没有这个图鉴任务"},
    {S::NoFriendRequest, kShown, "", "没有这个好友请求"},
    {S::NotAFriend, kShown, "", "对方不是你的好友"},
    {S::MessageGone, 10009, "", "这条留言已经删除了"},
    {S::NoLotteryTicket, kShown, "", "没有抽奖券"},
    {S::NoLotteryTool, kShown, "", "没有抽奖道具"},
    {S::UnknownLotteryType, kShown, "", "没有这种抽奖方式"},
    {S::NotEnoughBreedCards, kShown, "", "繁殖卡不够"},
    {S::NotEnoughSystemCards, kShown, "", "系统繁殖卡不够"},
    {S::NotEnoughDoctors, kShown, "", "神医不够"},
    {S::NoCommission, kShown, "d", "金币不够付%lld金币的配种费"},
    {S::SameSexPair, kShown, "", "两只动物的性别相同，不能配种"},
    {S::CannotBearNow, kShown, "", "它现在不能繁殖"},
    {S::SystemNeedsFemale, kShown, "", "只有母的动物才能和系统动物配种"},
    {S::NoSuchKind, kShown, "", "没有这个品种"},

    {S::Harvested, kOk, "d", "收获了%lld件产品"},
    {S::RanchExpanded, kOk, "", "牧场扩建好了"},
    {S::Compounded, kOk, "d", "合成成功（配方%lld）"},
    {S::StoleProduct, kOk, "", "偷到了一件产品"},
    {S::StoleNothing, kOk, "", "这次什么也没偷到"},
    {S::NewAnimal, kOk, "", "得到了一只新动物"},
    {S::BredNothing, kOk, "", "这次没有生出小宝宝"},
    {S::PictureTaskDone, kOk, "", "图鉴任务完成了"},
    {S::MessageDeleted, kOk, "", "留言删除了"},
    {S::PrizeGold, kOk, "d", "%lld金币"},
    {S::RankByLevel, kOk, "", "等级排行"},
    {S::RankByGold, kOk, "", "金币排行"},
    {S::LevelUnit, kOk, "", "级"},
    {S::GoldUnit, kOk, "", "金币"},
    {S::MatchName, kOk, "", "牧场杯"},
    {S::MatchAbout, kOk, "", "第一场牧场比赛"},
    {S::MatchRulesTitle, kOk, "", "规则"},
    {S::MatchRules, kOk, "", "动物最多的牧场获胜"},
    {S::MatchBelowLevel, kShown, "d", "%lld级以后才能报名比赛"},
    {S::MatchSignedUp, kOk, "", "报名成功，比赛开始时会通知你"},

    {S::VisitorBailedYouOut, kOk, "s", "%s把你保释出来了"},
    {S::VisitorHelpedABirth, kOk, "s", "%s帮你的动物接生了"},
    {S::VisitorBroughtIntoHeat, kOk, "s", "%s让你的动物发情了"},
    {S::VisitorMadeIll, kOk, "s", "%s让你的动物生病了"},
    {S::VisitorCured, kOk, "s", "%s治好了你的动物"},
    {S::VisitorHelpedGrow, kOk, "s", "%s帮你的动物长大了"},
    {S::VisitorCleaned, kOk, "s", "%s帮你清扫了牧场"},
    {S::VisitorStole, kOk, "s", "%s偷了你牧场的东西"},
    {S::VisitorBred, kOk, "s", "%s和你的动物配了种"},
    {S::VisitorUsedAnItem, kOk, "s", "%s对你的动物用了道具"},
    {S::VisitorFilledTheTrough, kOk, "s", "%s给你的饲料槽加了饲料"},
    {S::VisitorClearedTheWeather, kOk, "s", "%s驱散了你牧场的天气"},
    {S::VisitorLeftATrack, kOk, "s", "%s在你的牧场留下了脚印"},
    {S::VisitorChangedTheWeather, kOk, "s", "%s改变了你牧场的天气"},

    {S::NotOnSale, kShown, "", "商店里没有这件商品"},
    {S::SoldOut, kShown, "", "这件商品已经卖完了"},
    {S::GoodsAboveLevel, kShown, "d", "这件商品要%lld级才能买"},
    {S::NoSuchItem, kShown, "", "仓库里没有这件物品"},
    {S::NotThatMany, kShown, "", "仓库里没有这么多"},
    {S::NothingToSell, 33011, "", "没有可以卖的产品"},
    {S::CannotBeGiven, kShown, "", "这件物品不能送人"},
    {S::NoSuchEgg, kShown, "", "仓库里没有这种蛋"},
    {S::NotThatManyEggs, kShown, "", "仓库里没有这么多蛋"},
    {S::TooManyAnimals, kShown, "d", "牧场最多养%lld只动物和蛋"},
    {S::NoRoomForAnimals, kShown, "", "牧场的空间不够了，先扩建牧场吧"},
    {S::TroughFull, 34021, "", "饲料槽已经满了"},
    {S::NotEnoughFeed, kShown, "", "仓库里的饲料不够"},
    {S::NoSuchBox, kShown, "", "仓库里没有这个宝箱"},
    {S::NoWeatherToClear, kShown, "", "牧场上没有要驱散的天气"},
    {S::TrackOnFriendsRanch, kShown, "", "脚印只能扔在好友的牧场"},
    {S::NoSuchTrack, kShown, "", "仓库里没有这种脚印道具"},
    {S::NoSuchWeather, kShown, "", "仓库里没有这种天气道具"},
    {S::NoDayGift, 34251, "", "今天的礼物已经领过了"},
    {S::NoNewcomerGift, kShown, "", "新手礼物已经领过了"},
    {S::NoSuchPet, kShown, "", "没有这只宠物"},
    {S::NoSuchFeed, kShown, "", "仓库里没有这种饲料"},
    {S::NoSuchTask, kShown, "", "没有这个任务"},
    {S::TaskNotDone, kShown, "", "任务还没有完成"},

    {S::Hatched, kOk, "d", "孵出了%lld只动物"},
    {S::BoxHeldGold, kOk, "d", "宝箱里有%lld金币"},
    {S::ExchangedGold, kOk, "d", "兑换了%lld金币"},
    {S::GiftOfGold, kOk, "d", "得到%lld金币的礼物"},
    {S::TaskReward, kOk, "", "领到了任务奖励"},
    {S::PetFed, kOk, "", "宠物吃饱了"},

    {S::NoTrial, kShown, "s", "没有这个试玩牧场（%s）"},
};

// An id the table lacks reads as nothing (a test keeps the table whole).
const Entry kMissing = {S::kCount, kOk, "", ""};

// Scans the table and returns a reference to static data, so the pointers pattern and arguments
// hand out stay valid while the program runs. A default Text has the id kCount, which no row uses;
// it ends at kMissing and so reports 10000.
const Entry& entry(S::Id id) {
    for (const Entry& e : kTable)
        if (e.id == id) return e;
    return kMissing;
}

// No row lists '?', so an argument of another kind never fits and make drops the conversions
// instead of formatting.
char kindOf(const GEngine::CTextFormat::Arg& arg) {
    switch (arg.kind()) {
    case GEngine::CTextFormat::Arg::Integer: return 'd';
    case GEngine::CTextFormat::Arg::Text: return 's';
    default: return '?';
    }
}

// The pattern with its conversions dropped: what a text reads when its
// arguments do not fit.
std::string withoutConversions(const char* text) {
    // For "%lld金币" the percent sign is met first, both l's are passed, then the d is skipped,
    // which leaves "金币". Flags, widths and precisions before the letter are skipped as well.
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        while (p[1] && !std::isalpha(static_cast<unsigned char>(p[1]))) ++p;
        while (p[1] == 'l') ++p;
        // The test keeps p off the terminator when a pattern ends inside a conversion; the loop's
        // own step would otherwise run past the end.
        if (p[1]) ++p;
    }
    return out;
}

// The pattern as a regular expression over the sent bytes.
std::regex matcher(const char* text) {
    // "%lld金币" becomes "^-?[0-9]+金币$", which matches "50金币" but not "金币". Chinese characters are
    // several bytes each and go in byte by byte, as the text to be matched holds them.
    std::string re = "^";
    for (const char* p = text; *p; ++p) {
        if (*p == '%') {
            if (std::string(p).compare(0, 4, "%lld") == 0) {
                re += "-?[0-9]+";
                // Three characters here and one from the loop's step pass the whole "%lld".
                p += 3;
            } else if (p[1] == 's') {
                // A name needs at least one character, so a text sent with an empty name is not
                // recognised.
                re += "(.+)";
                ++p;
            }
            continue;
        }
        // Characters with a meaning in expressions are escaped to stand for themselves. The
        // full-width brackets in the table are other characters and need no escape.
        if (std::string("\\^$.|?*+()[]{}").find(*p) != std::string::npos) re += '\\';
        re += *p;
    }
    return std::regex(re + "$");
}

} // namespace

// Qualified, since a plain code here would name this member, which takes no id.
int ServerTexts::Text::code() const { return ServerTexts::code(m_id); }

const char* ServerTexts::pattern(Id id) { return entry(id).text; }

const char* ServerTexts::arguments(Id id) { return entry(id).args; }

int ServerTexts::code(Id id) { return entry(id).code; }

ServerTexts::Text ServerTexts::make(Id id, std::initializer_list<GEngine::CTextFormat::Arg> args) {
    const Entry& e = entry(id);
    std::string kinds;
    for (const GEngine::CTextFormat::Arg& a : args) kinds += kindOf(a);
    // Number, order and kind must all agree. Harvested takes "d": one integer gives "d" and is
    // formatted, while a name gives "s" and no argument gives "", and both of these send the text
    // without its number. The id and its result code stay the same either way.
    if (kinds != e.args) return Text(id, withoutConversions(e.text));
    // The stripped text is a temporary that lives until the whole return expression is done, so
    // its c_str() is valid throughout the call.
    return Text(id, GEngine::CTextFormat::formatList(e.text, args, withoutConversions(e.text).c_str()));
}

std::vector<ServerTexts::Id> ServerTexts::recognise(const std::string& utf8) {
    // Built on the first call and kept, since compiling an expression for every row is slow;
    // initialisation of a local static is thread-safe. The vector follows kTable row by row, which
    // lets the loop below use one index for both.
    static const std::vector<std::regex> matchers = [] {
        std::vector<std::regex> all;
        for (const Entry& e : kTable) all.push_back(matcher(e.text));
        return all;
    }();
    std::vector<Id> ids;
    // regex_match has to cover the whole text, so a pattern found inside a longer text does not
    // count. The search goes on after a hit: a text that fits several patterns gives several ids,
    // and one that fits none gives an empty vector.
    for (size_t i = 0; i < matchers.size(); ++i)
        if (std::regex_match(utf8, matchers[i])) ids.push_back(kTable[i].id);
    return ids;
}

} // namespace devserver
