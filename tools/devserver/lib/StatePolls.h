#pragma once
#include "tools/devserver/lib/Reply.h"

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
struct StatePolls {
    int eventTime = 30;
    int friendTime = 30;
    std::string msgId;
    std::map<std::string, int> own;
    std::map<std::string, int> frid;

    static StatePolls fromScenario(const Scenario& scenario);
    Reply answer(const RecordedRequest& request) const;
};

void installStatePolls(DevServer& server, const Scenario& scenario);

} // namespace devserver
