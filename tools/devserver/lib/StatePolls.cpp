#include "tools/devserver/lib/StatePolls.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"

#include <tinyxml.h>

namespace devserver {
namespace {

const int kActState = 1081;

void readStamps(const TiXmlElement* e, std::map<std::string, int>& out) {
    if (!e) return;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) out[a->Name()] = a->IntValue();
}

std::string friendName(const std::string& name) {
    return (name == "LScene" || name == "VScene" || name == "Anml" || name == "DynMsg") ? "f" + name : name;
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
    for (const auto& stamp : visited ? frid : own)
        result += element(visited ? friendName(stamp.first) : stamp.first, stamp.second);
    if (request.has("MsgID") && !msgId.empty()) result += element("MsgID", msgId);
    return Envelope(kActState).eventTime(eventTime, friendTime).result(result).reply();
}

void installStatePolls(DevServer& server, const Scenario& scenario) {
    const StatePolls polls = StatePolls::fromScenario(scenario);
    server.setHandler(kActState, [polls](const RecordedRequest& request) { return polls.answer(request); });
}

} // namespace devserver
