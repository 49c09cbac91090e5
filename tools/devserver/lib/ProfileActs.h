#pragma once
#include "tools/devserver/lib/Reply.h"

namespace devserver {

struct AccountBook;
struct DevUser;
struct RecordedRequest;

// What a logged-in player sets about himself and says to others: the settings
// (3001: the profile keys sent; a nickname another player has is refused and
// nothing is stored), the profile (3002), the password (3004: "Pwd1" must be
// the current one; "Pwd2" is the password of the next login), the messages
// (2006 to a ranch, 2008 to the game master, 3305 on the loudspeaker, kept in
// the book) and the search (3106: by login "Name" or by "Nick"; "U" the id
// found, none when nobody matches).
class ProfileActs {
public:
    static bool handles(int act);
    // The caller holds the book's lock; player is the request's caller.
    static Reply answer(AccountBook& book, DevUser& player, const RecordedRequest& request);
};

} // namespace devserver
