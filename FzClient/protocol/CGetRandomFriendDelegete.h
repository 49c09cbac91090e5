#pragma once

namespace GEngine {

// Handles the answer to "add a random player as a friend"; on the HTTP worker,
// under the game lock.
class CGetRandomFriendDelegete {
public:
    static constexpr int kTextOwnLimit = 53125;    // the own friend list is full
    static constexpr int kTextOtherLimit = 53126;  // the other player's is full
    static constexpr int kTextAdded = 51005;
    static constexpr unsigned int kNewFriendSort = 1000000;

    // limit 1 or 2: the matching text and nothing else. Otherwise the user joins
    // the friend order at the front, the own friend stamp moves on (so the next
    // poll reloads the list), the added text shows and the current friend page
    // is fetched again. A reply without a user adds nobody.
    void didReceiveFinish(unsigned int limit, unsigned int uid);
};

} // namespace GEngine
