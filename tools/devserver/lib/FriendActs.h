#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// The friend acts, answered from the ranch world, so that what one changes the
// others see: a page of friends' details for the ids asked (3110), a random
// player made a friend (3100), random candidates (3102), a friend request sent
// (3101), the pending requests (3108), accepted (3105) and declined (3109), a
// friend deleted (3103), and the avatar set (3003).
//
// A player's friends are the I entries of the Fri section of their ranch
// (<I><U>20002</U><R>9</R></I>: the friend and the order key); the section's
// "limit" attribute is the most friends the list holds (200 when not given).
// A friend's details come from their ranch: nickname, photo, stars and
// microblog id from LScene; Steal when the pack holds a product, Wait and Sick
// when an animal waits or is ill. World rows:
//
//   <FriendRequest uid="20001" from="20003"/>  20003 asked 20001 to be friends
//   <Candidate uid="20001" who="20002"/>       whom the find-friend dialog offers
//                                              20001 (the list turns by one on
//                                              every ask); without rows, every
//                                              other player
//   <RandomFriend uid="20001" who="20009"/>    whom the add-random button gives
//                                              20001 next (taken); without rows,
//                                              the first other player who is
//                                              not a friend yet
//
// Making friends adds each to the other's Fri (key 1); deleting removes both.
void installFriendActs(DevServer& server, std::shared_ptr<RanchWorld> world);

} // namespace devserver
