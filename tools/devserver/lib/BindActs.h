#pragma once
#include "tools/devserver/lib/Reply.h"

namespace devserver {

struct AccountBook;
struct RecordedRequest;

// The logins of other account systems and their ties to game accounts: the
// platform login (1101), binding an existing game account (1102) and creating
// a new one (1103), for the store platform ("AppUin", "AppSession") and for the
// microblog ("AppID" 10003, "wname", "wpwd").
//
// The store platform's answers carry <App><Usr>: 3 bound (with the game
// account's Name and Pwd), 2 not bound yet (a login), 1 refused (a bind or
// create). A bind or create it refuses still
// answers 10000, with Usr 1 and the reason in App/Status: 200 the request lacks
// the platform account, 201 no such game account, 202 wrong password, 203 the
// game account belongs to another platform account, 205 the platform account
// is bound already. A microblog login the microblog service knows but no game
// account is bound to is refused with 54004; a microblog bind or create that
// succeeds carries Usr 3 as well, one it refuses a result code (the client
// reads no App for the microblog).
class BindActs {
public:
    enum Status : int {
        kServerError = 200,
        kNoSuchAccount = 201,
        kWrongPassword = 202,
        kAccountBoundElsewhere = 203,
        kPlatformBound = 205,
    };

    // Answers 1101, 1102 and 1103; the caller holds the book's lock.
    static Reply answer(AccountBook& book, const RecordedRequest& request);
};

} // namespace devserver
