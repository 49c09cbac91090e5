#pragma once
#include "tools/devserver/lib/Reply.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class Scenario;
struct RecordedRequest;

// The friend acts: a page of friends' details for the ids asked (3110), adding
// a random player as a friend (3100) and setting the avatar (3003). From a
// scenario section
//   <Friends limit="50">
//     <Friend UID="20002" Nick="..." PhotoID="801" Star="3" Steal="1" Wait="0"
//             Sick="0" SinaWeibo="..."/>
//     <Random UID="20009" Nick="..."/>            (handed out in order by 3100;
//     <Random full="1"/>                           full: that player's list is full)
//   </Friends>
// The state lives in the handlers: a random player who was added is on the next
// pages, an avatar set is in the next replies.
class FriendActs {
public:
    struct Person {
        long long uid = -1;
        std::map<std::string, std::string> fields;  // Nick, PhotoID, Star, ... as sent
        bool listFull = false;
    };

    static std::shared_ptr<FriendActs> fromScenario(const Scenario& scenario);

    Reply friendPage(const RecordedRequest& request) const;
    Reply randomFriend(const RecordedRequest& request);
    Reply setPhoto(const RecordedRequest& request);

    size_t friendCount() const { return m_friends.size(); }
    int photoId() const { return m_photoId; }

private:
    std::vector<Person> m_friends;
    std::deque<Person> m_random;
    size_t m_limit = 200;
    int m_photoId = 832;
};

void installFriendActs(DevServer& server, const Scenario& scenario);

} // namespace devserver
