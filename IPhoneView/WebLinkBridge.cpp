/*
 * Decides what a web screen does with a navigation and returns that as a step for the screen to
 * carry out. An address is first checked for length, then searched for the marker of the bridge's
 * kind; without the marker it is an ordinary link, with it the text behind is read as a command.
 * Session data and match commands depend on ownHost, which compares the host from hostOf with the
 * configured list. For match pages two flags carry state between navigations, so loadEnded has to
 * be called once a load finishes or fails.
 */
#include "IPhoneView/WebLinkBridge.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "FzCore/base/CSettings.h"

namespace GEngine {

namespace {

constexpr const char* kForumMarker = "qvBBS@";
constexpr const char* kMatchMarker = "qvMatch@";
constexpr const char* kReturnMessage = "操作异常，请返回";

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which UTF-8 bytes can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string format(const char* pattern, long long value) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

tag_bridge_step stepOf(e_bridge_step step, std::string text = std::string()) {
    tag_bridge_step s;
    s.step = step;
    s.text = std::move(text);
    return s;
}

// Parsed arguments may exceed int, so they are pinned to its ends: 3000000000 becomes 2147483647.
int clampInt(long long v) { return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v))); }

} // namespace

WebLinkBridge::WebLinkBridge(e_bridge_kind kind, Config config) : m_kind(kind), m_config(std::move(config)) {}

tag_bridge_step WebLinkBridge::navigation(const std::string& url, const std::string& page) {
    if (url.size() > kMaxUrlBytes) return stepOf(BRIDGE_DROP);
    return m_kind == FORUM ? forum(url, page) : match(url, page);
}

tag_bridge_step WebLinkBridge::forum(const std::string& url, const std::string& page) {
    const size_t at = url.find(kForumMarker);
    if (at == std::string::npos) return stepOf(BRIDGE_LOAD);
    const std::string command = url.substr(at + std::char_traits<char>::length(kForumMarker));
    if (command.find("qvGetSession()") != std::string::npos) {
        // The session only to our own pages asking from our own host.
        if (!ownHost(url) || (!page.empty() && !ownHost(page))) return stepOf(BRIDGE_DROP);
        const std::string suffix = m_config.suffix ? m_config.suffix() : std::string();
        return stepOf(BRIDGE_SESSION_SCRIPT,
                      "wap.iPhoneCallBack('sessioncheck',{'a':" + scriptString(suffix) + "})");
    }
    if (command.find("qvReturn()") != std::string::npos) return stepOf(BRIDGE_RETURN_ALERT, kReturnMessage);
    // An unknown forum command loads like a plain link, whereas command() drops an unknown match
    // command.
    return stepOf(BRIDGE_LOAD);
}

tag_bridge_step WebLinkBridge::match(const std::string& url, const std::string& page) {
    const size_t at = url.find(kMatchMarker);
    if (at == std::string::npos) {
        // The first address without a marker loads untouched; the suffix comes into play from the
        // second on.
        if (m_bFirstReq) {
            m_bFirstReq = false;
            return stepOf(BRIDGE_LOAD);
        }
        // Lets the re-issued address through when it comes back here; otherwise it would get the
        // suffix a second time.
        if (m_bUrlCombine) return stepOf(BRIDGE_LOAD);
        // Another site gets the link as it stands: no session leaves for it.
        if (!ownHost(url)) return stepOf(BRIDGE_LOAD);
        const std::string longer = url + (m_config.suffix ? m_config.suffix() : std::string());
        if (longer.size() > kMaxUrlBytes) return stepOf(BRIDGE_DROP);
        // Set only once the longer address is accepted, so a dropped one leaves no flag behind.
        m_bUrlCombine = true;
        return stepOf(BRIDGE_REISSUE, longer);
    }
    if (!ownHost(url) || (!page.empty() && !ownHost(page))) return stepOf(BRIDGE_DROP);
    return command(url.substr(at + std::char_traits<char>::length(kMatchMarker)));
}

tag_bridge_step WebLinkBridge::command(const std::string& command) {
    const tag_player player = m_config.player ? m_config.player() : tag_player();
    const auto refusedOr = [](const std::string& refusal, tag_bridge_step pass) {
        return refusal.empty() ? pass : stepOf(BRIDGE_REFUSE_ALERT, refusal);
    };
    static const std::string support = "qvSupport", apply = "qvApply";
    if (command.find(support) != std::string::npos) {
        // Arguments follow the name, which the page writes first; the page's
        // own level and gold (arguments 6 and 8) are not believed.
        const std::vector<long long> a = arguments(command, support.size(), 8);
        tag_bridge_step s = stepOf(BRIDGE_SUPPORT);
        s.match = clampInt(a[0]), s.farm = clampInt(a[1]), s.votes = clampInt(a[2]), s.type = clampInt(a[3]);
        // a[4] is the needed level and a[6] the needed gold. The limits see the unclamped numbers,
        // so a huge vote count is refused as it was written.
        return refusedOr(matchLimit(2, a[2], a[4], player.level, a[6], player.gold), s);
    }
    if (command.find(apply) != std::string::npos) {
        const std::vector<long long> a = arguments(command, apply.size(), 5);
        tag_bridge_step s = stepOf(BRIDGE_APPLY);
        s.match = clampInt(a[0]);
        // The votes argument is a filler here, since matchLimit looks at votes only for kind 2.
        return refusedOr(matchLimit(1, 1, a[1], player.level, a[3], player.gold), s);
    }
    if (command.find("qvReturn") != std::string::npos) return stepOf(BRIDGE_CLOSE);
    return stepOf(BRIDGE_DROP);
}

std::string WebLinkBridge::matchLimit(int kind, long long votes, long long needLevel, long long userLevel,
                                      long long needGold, long long userGold) {
    // The first refusal wins, in the order votes, level, gold. Equality passes: level 5 meets a
    // need of 5, and exactly 10000 votes are allowed.
    if (kind == 2 && votes < 1) return "投票数目不能为0";
    if (kind == 2 && votes > kMaxVotes) return "投票数目不要超过10000";
    if (userLevel < needLevel)
        return format(kind == 1 ? "您的等级不够,%lld以上牧场才能报名参赛，请加紧升级"
                                : "您的等级不够,%lld以上牧场才能支持好友，请加紧升级",
                      needLevel);
    if (userGold < needGold)
        return format(kind == 1 ? "本次报名需要花费%lld,您的金币不足，加紧努力吧"
                                : "本次为好友投票需要花费%lld,您的金币不足，加紧努力吧",
                      needGold);
    return std::string();
}

// Reads integers until count is reached or the text stops fitting; the result has count entries in
// either case, so callers index it without a size check. "(12,-3)" with count 3 gives 12, -3, 0,
// and "(5,,7)" gives 5, 0, 0 because the empty place ends the reading. No closing bracket is
// required.
std::vector<long long> WebLinkBridge::arguments(const std::string& text, size_t from, size_t count) {
    std::vector<long long> out(count, 0);
    size_t i = from;
    if (i >= text.size() || text[i] != '(') return out;
    ++i;
    for (size_t n = 0; n < count; ++n) {
        if (n > 0) {
            if (i >= text.size() || text[i] != ',') break;
            ++i;
        }
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) break;
        long long v = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Past the int range the value stops growing; it is clamped later.
            if (v < LLONG_MAX / 10 - 10) v = v * 10 + (text[i] - '0');
            // Digits are stepped over even when v no longer grows, so the next comma is still
            // found.
            ++i;
        }
        out[n] = negative ? -v : v;
    }
    return out;
}

std::string WebLinkBridge::hostOf(const std::string& url) {
    const std::string low = lower(url.substr(0, 8));
    size_t start;
    if (low.rfind("http://", 0) == 0)
        start = 7;
    else if (low.rfind("https://", 0) == 0)
        start = 8;
    else
        return std::string();
    // The engine ends the authority at a backslash too.
    const size_t end = url.find_first_of("/?#\\", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The last '@' ends the user part, so an earlier '@' is not taken for the start of the host.
    const size_t user = authority.rfind('@');
    if (user != std::string::npos) authority.erase(0, user + 1);
    // A bracketed IPv6 host has colons of its own, so it is cut at ']' and not at ':'; "[::1]:80"
    // gives "[::1]". Without the ']' there is no host.
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : lower(authority.substr(0, close + 1));
    }
    return lower(authority.substr(0, authority.find(':')));
}

std::vector<std::string> WebLinkBridge::parseHosts(const std::string& setting) {
    std::vector<std::string> hosts;
    std::string name;
    for (size_t i = 0; i <= setting.size(); ++i) {
        // One turn past the end acts as a final comma, so the last name is stored too; the test
        // for an empty name skips the gap in "a, b".
        const char c = i < setting.size() ? setting[i] : ',';
        if (c == ',' || c == ' ' || c == '\t') {
            if (!name.empty()) hosts.push_back(lower(name));
            name.clear();
        } else {
            name += c;
        }
    }
    return hosts;
}

std::vector<std::string> WebLinkBridge::settingHosts() {
    const CSettings* settings = CSettings::instance();
    return parseHosts(settings ? settings->get(kHostsSetting, kDefaultHosts) : kDefaultHosts);
}

bool WebLinkBridge::ownHost(const std::string& url) const {
    const std::string host = hostOf(url);
    // The whole name has to match, so a subdomain needs its own entry; an address without an
    // http(s) host is never our own.
    return !host.empty() && std::find(m_config.hosts.begin(), m_config.hosts.end(), host) != m_config.hosts.end();
}

std::string WebLinkBridge::scriptString(const std::string& text) {
    std::string out = "'";
    // As unsigned char, UTF-8 bytes of 0x80 and above are copied as they are; negative chars would
    // fall under the c < 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        // Would close a script element the text ends up in.
        case '<': out += "\\x3c"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    // U+2028 and U+2029 end a line inside older engines' string literals.
    for (const char* sep : {"\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        for (size_t at = out.find(sep); at != std::string::npos; at = out.find(sep, at))
            out.replace(at, 3, sep[2] == '\xA8' ? "\\u2028" : "\\u2029");
    }
    return out + "'";
}

std::string WebLinkBridge::redacted(const std::string& url) {
    std::string out = url;
    for (const char* key : {"Session=", "SKey="}) {
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at)) {
            // A key counts only at the very start or after '?' or '&', so "XSession=" is passed
            // over.
            if (at > 0 && out[at - 1] != '&' && out[at - 1] != '?') {
                at += 1;
                continue;
            }
            const size_t value = at + std::char_traits<char>::length(key);
            const size_t end = out.find_first_of("&#", value);
            // "&Session=ab&UID=1" becomes "&Session=***&UID=1"; the search then goes on from the
            // mask, which holds no key.
            out.replace(value, (end == std::string::npos ? out.size() : end) - value, "***");
            at = value;
        }
    }
    return out;
}

} // namespace GEngine
