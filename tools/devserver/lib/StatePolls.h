#pragma once
#include "tools/devserver/lib/Reply.h"

#include <functional>
#include <map>
#include <string>

namespace devserver {

class DevServer;
class Scenario;
struct RecordedRequest;

// The server's side of the state poll (act 1081): the change stamps of the own
// ranch, or with "FarmID" of the visited one, and the next poll times. From a
// scenario section
//   <State EventTime="30" uFrdTime="30" MsgID="...">
//     <Own LScene="3" VScene="2" Anml="7" Fri="1" Brd="4" .../>
//     <Friend LScene="5" VScene="1" Anml="2" DynMsg="6" Fri="1"/>
//   </State>
// The visited ranch's stamps go out as fLScene, fVScene, fAnml and fDynMsg (Fri
// as it is); the notice id only when the poll asks for it.
//
// A State section without Own and Friend stamps answers with the stamps the
// ranches have now (live), so a change an act made shows in the next poll.
struct StatePolls {
    // The stamp (and check stamp) of a ranch's section as it stands; false when
    // the ranch or the section is not known.
    using Live = std::function<bool(unsigned uid, const std::string& section, std::string& stamp, std::string& check)>;

    int eventTime = 30;
    int friendTime = 30;
    std::string msgId;
    std::map<std::string, int> own;
    std::map<std::string, int> frid;
    Live live;

    static StatePolls fromScenario(const Scenario& scenario);
    Reply answer(const RecordedRequest& request) const;
};

// live: where the stamps come from when the scenario gives none (may be empty).
void installStatePolls(DevServer& server, const Scenario& scenario, StatePolls::Live live = nullptr);

} // namespace devserver
