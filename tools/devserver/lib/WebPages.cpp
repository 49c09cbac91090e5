/*
 * Builds small HTML pages for paths below kPath and hooks them into the server. A request goes
 * through answer, which picks the page by the rest of its path; the match and promo pages ask
 * AccountActs who is calling, and the match page also reads the player's level and gold from the
 * world. Besides its own pages, install wraps the handlers of three acts to rewrite addresses in
 * their replies. It must therefore run after those handlers are set.
 */
#include "tools/devserver/lib/WebPages.h"

#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/AccountBook.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/respack/lib/XmlText.h"

#include <tinyxml.h>

#include <string>
#include <vector>

namespace devserver {

namespace {

// What a match asks when the world's <Race level=".." fee=".."> does not say.
constexpr long long kMatchLevel = 10;
constexpr long long kMatchFee = 100;

constexpr const char* kStyle =
    "body{margin:0;padding:8px;font-family:sans-serif;font-size:16px;background:#fff8e8;color:#333}"
    "h1{font-size:20px;color:#7a4a10;margin:4px 0}a{color:#0645ad}"
    "a.button{display:inline-block;margin:6px 8px 6px 0;padding:6px 14px;background:#e8a23a;color:#fff;"
    "text-decoration:none;border-radius:6px}p{margin:6px 0;line-height:1.4}";

// Title, body and script go in exactly as given, so they must already be valid markup; the callers
// here pass fixed text and numbers.
Reply page(const std::string& title, const std::string& body, const std::string& script = std::string(),
           int status = 200) {
    Reply reply = Reply::raw("<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>" + title +
                                 "</title><style>" + kStyle + "</style>" +
                                 (script.empty() ? std::string() : "<script>" + script + "</script>") +
                                 "</head><body>" + body + "</body></html>\n",
                             status);
    reply.contentType = "text/html; charset=UTF-8";
    // The match page shows the current level and gold, which a cached copy would get wrong.
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

// The href may be a page path or a command such as qvBBS@qvReturn(); it is written unchanged
// either way.
std::string link(const std::string& id, const std::string& href, const std::string& text) {
    return "<a class=\"button\" id=\"" + id + "\" href=\"" + href + "\">" + text + "</a>";
}

std::string num(long long v) { return std::to_string(v); }

// The forum's answer to the session command: the page says whether it got one.
constexpr const char* kForumScript =
    "var wap={iPhoneCallBack:function(kind,data){if(kind!=='sessioncheck')return;"
    "var ok=data&&typeof data.a==='string'&&data.a.indexOf('&Session=')===0;"
    "document.getElementById('state').textContent=ok?'已登录论坛':'登录失败';}};";

} // namespace

WebPages::WebPages(std::shared_ptr<AccountActs> accounts, std::shared_ptr<RanchWorld> world)
    : m_accounts(std::move(accounts)), m_world(std::move(world)) {}

Reply WebPages::answer(const RecordedRequest& r) const {
    // The path must begin with kPath, and substr throws if it is shorter. Names are compared
    // whole: "/web/bbs/topic" leaves "bbs/topic", while "/web/match/" leaves "match/" and ends in
    // the 404 below.
    const std::string name = r.path.substr(std::char_traits<char>::length(kPath));
    if (name == "match") return match(r, false);
    if (name == "match/rules") return match(r, true);
    if (name == "promo") return promo(r);
    // The state line starts as not logged in and changes when iPhoneCallBack is called with
    // "sessioncheck". Text in data.a that begins with "&Session=" shows success, other data shows
    // failure, and a call of another kind leaves the line alone.
    if (name == "bbs")
        return page("牧场论坛",
                    "<h1>牧场论坛</h1><p id=\"state\">未登录论坛</p>" + link("login", "qvBBS@qvGetSession()", "登录论坛") +
                        link("back", "qvBBS@qvReturn()", "返回游戏") +
                        "<p><a id=\"topic\" href=\"/web/bbs/topic?id=1\">新手养殖心得</a></p>"
                        "<p><a id=\"topic2\" href=\"/web/bbs/topic?id=2\">比赛经验交流</a></p>",
                    kForumScript);
    if (name == "bbs/topic")
        return page("新手养殖心得", "<h1>新手养殖心得</h1><p>每天记得喂食和清扫，动物心情好，产出才多。</p>"
                                    "<p><a id=\"forum\" href=\"/web/bbs?f=2\">回到论坛</a></p>");
    if (name == "chat")
        return page("聊天室", "<h1>聊天室</h1><p>小明：今天的比赛谁报名了？</p><p>阿花：我报了，一起加油！</p>"
                              "<form><input id=\"say\" name=\"say\" placeholder=\"说点什么\"></form>");
    return page("没有这个页面", "<h1>没有这个页面</h1>", std::string(), 404);
}

Reply WebPages::match(const RecordedRequest& r, bool rules) const {
    DevUser player;
    // Without a player book, or when it does not recognise the caller, the visitor gets a normal
    // page with status 200 asking him to come from the game. Past this point player is filled in.
    if (!m_accounts || !m_accounts->caller(r, player))
        return page("比赛", "<h1>牧场比赛</h1><p id=\"login\">请从游戏中打开比赛页面。</p>");
    // These values stand when there is no world: the page still opens, with the default level and
    // fee and a player at level 0 with 0 gold.
    long long needLevel = kMatchLevel, fee = kMatchFee, level = 0, gold = 0;
    if (m_world) {
        if (const TiXmlElement* race = m_world->table("Race")) {
            needLevel = RanchWorld::attribute(race, "level", kMatchLevel);
            fee = RanchWorld::attribute(race, "fee", kMatchFee);
        }
        const TiXmlElement* scene = m_world->section(player.uid, "LScene");
        level = RanchWorld::number(scene, "uLevel", 0);
        gold = RanchWorld::number(scene, "uGold", 0);
    }
    // Tested after the reads above so that the rules quote the same level and fee as the sign-up
    // page.
    if (rules)
        return page("比赛规则", "<h1>比赛规则</h1><p id=\"rules\">每位牧场主每期比赛只能报名一次，报名需要达到" +
                                    num(needLevel) + "级并花费" + num(fee) +
                                    "金币。比赛期间好友可以为你投票，每次投票花费同样的金币，"
                                    "票数最多的前十名牧场可以获得丰厚的奖励和专属的牧场装饰。</p>"
                                    "<p><a id=\"match\" href=\"/web/match?id=1\">回到比赛</a></p>");
    const std::string id = num(kMatchId);
    // Nothing is refused here: the command carries both what is required and what the player has.
    // With the defaults, a player at level 12 with 500 gold gets qvMatch@qvApply(1,10,12,100,500).
    const std::string apply =
        "qvMatch@qvApply(" + id + "," + num(needLevel) + "," + num(level) + "," + num(fee) + "," + num(gold) + ")";
    // The last four numbers follow the order used in qvApply. The same player gets
    // qvMatch@qvSupport(1,20004,10,1,10,12,100,500).
    const std::string support = "qvMatch@qvSupport(" + id + "," + num(kFriendFarm) + ",10,1," + num(needLevel) +
                                "," + num(level) + "," + num(fee) + "," + num(gold) + ")";
    return page("比赛",
                "<h1>第一届牧场选美大赛</h1><p id=\"player\">牧场主" + num(player.uid) + "，等级" + num(level) +
                    "，金币" + num(gold) + "</p><p id=\"about\">报名条件：牧场等级达到" + num(needLevel) +
                    "级，报名费" + num(fee) +
                    "金币。选出你最漂亮的动物参加比赛，邀请好友为你投票，赢取丰厚奖励！</p>" +
                    link("apply", apply, "报名") + link("support", support, "支持好友") +
                    "<p><a id=\"rules\" href=\"/web/match/rules?id=1\">比赛规则</a></p>" +
                    link("back", "qvMatch@qvReturn", "返回游戏"));
}

Reply WebPages::promo(const RecordedRequest& r) const {
    DevUser player;
    // A missing player book counts as an unknown caller, who gets the general greeting; player.uid
    // is read only when known is true.
    const bool known = m_accounts && m_accounts->caller(r, player);
    return page("宣传", "<h1>新春活动</h1><p id=\"greet\">" +
                            (known ? "欢迎你，牧场主" + num(player.uid) + "！活动期间登录即送金币。"
                                   : std::string("登录游戏后参加活动。")) +
                            "</p>");
}

void WebPages::install(DevServer& server) {
    // The handler outlives this call, and installWebPages calls install on a temporary, so the
    // handler holds a shared copy instead of this.
    auto self = std::make_shared<WebPages>(*this);
    server.setPathHandler(kPath, [self](const RecordedRequest& r) { return self->answer(r); });
    // Pages of this server named by their path in a reply (the ranch's forum and
    // chat, the match list's buttons) go out at the host the request came to.
    const auto absolute = [&server](int act, std::vector<std::string> names) {
        // Takes the handler as it is now; an act that has none yet is skipped and its replies stay
        // unchanged.
        const DevServer::Handler inner = server.handler(act);
        if (!inner) return;
        server.setHandler(act, [inner, names](const RecordedRequest& r) {
            Reply reply = inner(r);
            for (const std::string& name : names) {
                const std::string open = "<" + name + ">", close = "</" + name + ">";
                // Finds the plain opening tag, without attributes, wherever it occurs. The search
                // resumes just after that tag, a position that stays valid although the
                // replacement changes the length of the text behind it.
                for (size_t from = reply.body.find(open); from != std::string::npos;
                     from = reply.body.find(open, from + open.size())) {
                    const size_t value = from + open.size();
                    const size_t to = reply.body.find(close, value);
                    // An unclosed tag ends the work for this name; the other names are still
                    // handled.
                    if (to == std::string::npos) break;
                    // In "<Url>/web/match</Url>" value is 5 and to is 15, so the ten characters
                    // between the tags are replaced and the tags stay.
                    reply.body.replace(value, to - value,
                                       AccountBook::absolute(reply.body.substr(value, to - value), r));
                }
            }
            return reply;
        });
    };
    absolute(1088, {"BBS", "Chat"});
    absolute(1089, {"BBS", "Chat"});
    absolute(3711, {"Url"});
}

void installWebPages(DevServer& server, std::shared_ptr<AccountActs> accounts, std::shared_ptr<RanchWorld> world) {
    WebPages(std::move(accounts), std::move(world)).install(server);
}

} // namespace devserver
