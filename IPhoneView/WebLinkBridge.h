#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace GEngine {

// What a web screen does with one navigation of its page.
enum e_bridge_step {
    BRIDGE_LOAD,            // let it through
    BRIDGE_DROP,            // refuse it, nothing else
    BRIDGE_REISSUE,         // refuse it and load text (the address with the session suffix)
    BRIDGE_SESSION_SCRIPT,  // refuse it and run text in the page
    BRIDGE_RETURN_ALERT,    // let it through and show the forum's return alert
    BRIDGE_REFUSE_ALERT,    // refuse it and show text in an alert (a match command refused here)
    BRIDGE_APPLY,           // refuse it and sign up for match
    BRIDGE_SUPPORT,         // refuse it and support farm in match
    BRIDGE_CLOSE,           // refuse it and close the screen
};

struct tag_bridge_step {
    e_bridge_step step = BRIDGE_LOAD;
    std::string text;
    int match = 0, farm = 0, votes = 0, type = 0;
};

// The link bridge of the forum and match pages: the pages ask the application
// for things by navigating to an address holding "qvBBS@" or "qvMatch@" and a
// command. Only pages of the hosts the setting web_hosts names get the session
// or may send commands; a link to any other host loads as it is. Plain logic:
// the screens carry the steps out. Main thread only.
class WebLinkBridge {
public:
    static constexpr const char* kHostsSetting = "web_hosts";
    static constexpr const char* kDefaultHosts = "127.0.0.1,localhost";
    // Longer addresses (the suffix included) are refused.
    static constexpr size_t kMaxUrlBytes = 8 * 1024;
    static constexpr int kMaxVotes = 10000;

    enum e_bridge_kind { FORUM, MATCH };
    // The player's own level and gold, from the data pool.
    struct tag_player {
        long long level = 0;
        long long gold = 0;
    };
    struct Config {
        std::vector<std::string> hosts;          // lower case, without port
        std::function<std::string()> suffix;     // "&Session=..&UID=..&SKey=..&T=1"
        std::function<tag_player()> player;
    };

    WebLinkBridge(e_bridge_kind kind, Config config);

    // The step for a navigation to url while the view shows (or loads) page.
    tag_bridge_step navigation(const std::string& url, const std::string& page);
    // A load finished or failed: a re-issued address is no longer loading.
    void loadEnded() { m_bUrlCombine = false; }

    // The local check of a match command (kind 1 sign up, 2 support); the
    // refusal's message, or "" when it passes.
    static std::string matchLimit(int kind, long long votes, long long needLevel, long long userLevel,
                                  long long needGold, long long userGold);
    // The host of an http(s) address, lower case, without port or user part;
    // "" for anything else.
    static std::string hostOf(const std::string& url);
    // web_hosts as a list: names split at commas and spaces, lower case.
    static std::vector<std::string> parseHosts(const std::string& setting);
    // The hosts the settings name (kDefaultHosts without the setting).
    static std::vector<std::string> settingHosts();
    bool ownHost(const std::string& url) const;
    // text as a JavaScript string literal in single quotes.
    static std::string scriptString(const std::string& text);
    // The address for logs and dumps: the values of Session and SKey hidden.
    static std::string redacted(const std::string& url);
    // The integers of "(a,b,...)" at text[from]; missing ones stay 0.
    static std::vector<long long> arguments(const std::string& text, size_t from, size_t count);

    bool firstRequest() const { return m_bFirstReq; }
    bool urlCombine() const { return m_bUrlCombine; }

private:
    tag_bridge_step forum(const std::string& url, const std::string& page);
    tag_bridge_step match(const std::string& url, const std::string& page);
    tag_bridge_step command(const std::string& command);

    e_bridge_kind m_kind;
    Config m_config;
    bool m_bFirstReq = true;
    bool m_bUrlCombine = false;
};

} // namespace GEngine
