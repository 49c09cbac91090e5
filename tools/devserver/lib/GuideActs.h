#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;
class Scenario;

// The newcomer guide on the local server. With a Trial section in the scenario
// (see TrialRanch): a guest login (1002) and a newcomer's login (1001) start a
// trial on a copy of the trial ranch; every reply to a player in a trial carries
// <Visit> (VisitID, Lead, Phase, Step), the login reply also the run list
// (StepList, once); the reply to the act that ends a phase raises the phase and
// carries a main-screen section (LScene) so the client's refresh opens the phase
// box. The finish confirmation (1086) answers "Lead" 1, so the client closes
// the guide. Setting up the newcomer's ranch (1087, "UVID") copies the trial
// ranch into the player's, marks the guide done and answers every section and
// the poll times of the scenario's State (the pollers start again); an unknown
// visit id is refused. Without a Trial, 1087 only answers every section.
void installGuideActs(DevServer& server, std::shared_ptr<RanchWorld> world, const Scenario& scenario);

} // namespace devserver
