#include "tools/devserver/lib/FriendActs.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"

#include <cstdlib>
#include <tinyxml.h>

namespace devserver {
namespace {

const int kActFriendPage = 3110;
const int kActRandomFriend = 3100;
const int kActSetPhoto = 3003;

FriendActs::Person personOf(const TiXmlElement* e) {
    FriendActs::Person p;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const std::string name = a->Name();
        if (name == "UID")
            p.uid = std::strtoll(a->Value(), nullptr, 10);
        else if (name == "full")
            p.listFull = std::string(a->Value()) == "1";
        else
            p.fields[name] = a->Value();
    }
    return p;
}

} // namespace

std::shared_ptr<FriendActs> FriendActs::fromScenario(const Scenario& scenario) {
    auto acts = std::make_shared<FriendActs>();
    const TiXmlElement* s = scenario.section("Friends");
    if (!s) return acts;
    int limit = 0;
    if (s->QueryIntAttribute("limit", &limit) == TIXML_SUCCESS && limit >= 0) acts->m_limit = static_cast<size_t>(limit);
    for (const TiXmlElement* e = s->FirstChildElement("Friend"); e; e = e->NextSiblingElement("Friend"))
        acts->m_friends.push_back(personOf(e));
    for (const TiXmlElement* e = s->FirstChildElement("Random"); e; e = e->NextSiblingElement("Random"))
        acts->m_random.push_back(personOf(e));
    return acts;
}

Reply FriendActs::friendPage(const RecordedRequest& request) const {
    // "ID" is a list of user ids, each followed by a comma.
    const std::string ids = request.value("ID");
    std::string items;
    int count = 0;
    size_t start = 0;
    while (start < ids.size()) {
        size_t comma = ids.find(',', start);
        if (comma == std::string::npos) comma = ids.size();
        const long long uid = std::strtoll(ids.substr(start, comma - start).c_str(), nullptr, 10);
        start = comma + 1;
        for (const Person& p : m_friends) {
            if (p.uid != uid) continue;
            std::string item = element("UID", p.uid);
            for (const auto& f : p.fields) item += element(f.first, f.second);
            items += "<Item>" + item + "</Item>";
            ++count;
            break;
        }
    }
    return Envelope(kActFriendPage)
        .result(element("TotalNum", static_cast<long long>(m_friends.size())) + element("ItemNum", count) + items)
        .reply();
}

Reply FriendActs::randomFriend(const RecordedRequest&) {
    if (m_friends.size() >= m_limit) return Envelope(kActRandomFriend).result(element("ToLimit", 1)).reply();
    if (m_random.empty()) return Envelope(kActRandomFriend).result(element("ToLimit", 0)).reply();
    Person p = m_random.front();
    m_random.pop_front();
    if (p.listFull) return Envelope(kActRandomFriend).result(element("ToLimit", 2)).reply();
    m_friends.push_back(p);
    return Envelope(kActRandomFriend).result(element("ToLimit", 0) + element("U", p.uid)).reply();
}

Reply FriendActs::setPhoto(const RecordedRequest& request) {
    if (request.has("PhotoID")) m_photoId = std::atoi(request.value("PhotoID").c_str());
    return Envelope(kActSetPhoto).result("<LScene>" + element("uPhotoID", m_photoId) + "</LScene>").reply();
}

void installFriendActs(DevServer& server, const Scenario& scenario) {
    std::shared_ptr<FriendActs> acts = FriendActs::fromScenario(scenario);
    // DevServer runs handlers one at a time, so the shared state needs no lock.
    server.setHandler(kActFriendPage, [acts](const RecordedRequest& r) { return acts->friendPage(r); });
    server.setHandler(kActRandomFriend, [acts](const RecordedRequest& r) { return acts->randomFriend(r); });
    server.setHandler(kActSetPhoto, [acts](const RecordedRequest& r) { return acts->setPhoto(r); });
}

} // namespace devserver
