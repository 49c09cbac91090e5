#pragma once
#include "tools/devserver/lib/Reply.h"

#include <memory>
#include <string>

namespace devserver {

class AccountActs;
class DevServer;
class RanchWorld;
struct RecordedRequest;

// The game's web pages on the same loopback server, UTF-8 HTML below /web/:
//   bbs     the forum: links "qvBBS@qvGetSession()" and "qvBBS@qvReturn()", a topic
//   chat    the chat room
//   promo   the promotion: greets the player when the address carries his session
//   match   the match: sign-up "qvMatch@qvApply(...)", support "qvMatch@qvSupport(...)"
//           and "qvMatch@qvReturn", only for an address with a live session
//           (UID, Session, SKey); without one it only asks to come from the game
// (The pay page is PayPage's, below /wap/, where the client's pay address leads.)
// Ranch replies (1088, 1089) whose BBS or Chat is a path, and the match list's
// (3711) button addresses, get it at the address the request came to. No query
// value is logged.
class WebPages {
public:
    static constexpr const char* kPath = "/web/";
    // The match the page offers, and the friend it offers to support.
    static constexpr int kMatchId = 1;
    static constexpr int kFriendFarm = 20004;

    WebPages(std::shared_ptr<AccountActs> accounts, std::shared_ptr<RanchWorld> world);
    Reply answer(const RecordedRequest& request) const;
    void install(DevServer& server);


private:
    Reply match(const RecordedRequest& request, bool rules) const;
    Reply promo(const RecordedRequest& request) const;

    std::shared_ptr<AccountActs> m_accounts;
    std::shared_ptr<RanchWorld> m_world;
};

// The pages for the server's player book and world (either may be null).
void installWebPages(DevServer& server, std::shared_ptr<AccountActs> accounts, std::shared_ptr<RanchWorld> world);

} // namespace devserver
