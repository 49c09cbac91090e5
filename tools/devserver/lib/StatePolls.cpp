/*
 * Answers the state poll with change stamps, taken either from the scenario or from a live
 * callback. fromScenario reads the scripted stamps and poll times once, installStatePolls adds the
 * callback and registers a handler with its own copy, and answer then builds one reply per
 * request. A FarmID in the request, whatever its value, switches both sources to the visited ranch
 * and its f-prefixed names.
 */
#include "tools/devserver/lib/StatePolls.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"

#include <tinyxml.h>

#include <cstdlib>

namespace devserver {
namespace {

const int kActState = 1081;

// What a poll of the own ranch reports when the stamps are live; a visited
// ranch's poll reports the first four of the visited ranch and the player's Fri.
const char* const kOwnSections[] = {"LScene", "VScene", "Anml", "Fri", "Brd", "SysMsg",
                                    "NewsMsg", "PrvMsg", "DynMsg", "Pack", "Mkt"};
const char* const kVisitedSections[] = {"LScene", "VScene", "Anml", "DynMsg"};

// A missing element adds nothing to the map, and answer takes an empty map as nothing scripted.
// Text that is no number counts as 0.
void readStamps(const TiXmlElement* e, std::map<std::string, int>& out) {
    if (!e) return;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) out[a->Name()] = a->IntValue();
}

std::string friendName(const std::string& name) {
    return (name == "LScene" || name == "VScene" || name == "Anml" || name == "DynMsg") ? "f" + name : name;
}

// The check stamp that travels with a message section, or "".
std::string checkName(const std::string& section) {
    return (section == "Brd" || section == "SysMsg" || section == "NewsMsg") ? "Stt" + section + "Check" : std::string();
}

unsigned idOf(const std::string& text) { return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10)); }

std::string liveStamps(const StatePolls::Live& live, const RecordedRequest& request, bool visited) {
    std::string out;
    auto put = [&](unsigned uid, const std::string& section, const std::string& name) {
        std::string stamp, check;
        // A section the callback does not know, or one with an empty stamp, is left out of the
        // reply altogether, and its check stamp with it.
        if (!live(uid, section, stamp, check) || stamp.empty()) return;
        out += element(name, stamp);
        const std::string checkKey = checkName(section);
        if (!checkKey.empty() && !check.empty()) out += element(checkKey, check);
    };
    const unsigned player = idOf(request.value("UID"));
    if (visited) {
        const unsigned farm = idOf(request.value("FarmID"));
        for (const char* s : kVisitedSections) put(farm, s, friendName(s));
        put(player, "Fri", "Fri");
    } else {
        for (const char* s : kOwnSections) put(player, s, s);
    }
    return out;
}

} // namespace

StatePolls StatePolls::fromScenario(const Scenario& scenario) {
    StatePolls polls;
    const TiXmlElement* s = scenario.section("State");
    if (!s) return polls;
    s->QueryIntAttribute("EventTime", &polls.eventTime);
    s->QueryIntAttribute("uFrdTime", &polls.friendTime);
    if (const char* id = s->Attribute("MsgID")) polls.msgId = id;
    readStamps(s->FirstChildElement("Own"), polls.own);
    readStamps(s->FirstChildElement("Friend"), polls.frid);
    return polls;
}

Reply StatePolls::answer(const RecordedRequest& request) const {
    const bool visited = request.has("FarmID");
    std::string result;
    // One scripted stamp in either list turns live stamps off for both kinds of poll: with only
    // LScene scripted under Own, a poll with FarmID gets no stamps at all.
    if (live && own.empty() && frid.empty()) {
        result = liveStamps(live, request, visited);
    } else {
        for (const auto& stamp : visited ? frid : own)
            result += element(visited ? friendName(stamp.first) : stamp.first, stamp.second);
    }
    if (request.has("MsgID") && !msgId.empty()) result += element("MsgID", msgId);
    return Envelope(kActState).eventTime(eventTime, friendTime).result(result).reply();
}

void installStatePolls(DevServer& server, const Scenario& scenario, StatePolls::Live live) {
    StatePolls polls = StatePolls::fromScenario(scenario);
    // Must come before the lambda below, which captures a copy of polls; setting live later would
    // not reach the handler.
    polls.live = std::move(live);
    server.setHandler(kActState, [polls](const RecordedRequest& request) { return polls.answer(request); });
}

} // namespace devserver
