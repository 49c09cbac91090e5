#pragma once

namespace devserver {

class DevServer;
class Scenario;

// The ranch-information act (1088), answered from the scenario's ranches
// (RanchScenario); nothing is registered when the scenario has none. A ranch
// the scenario describes wrongly makes every pull answer 90001 with the reason.
void installRanchActs(DevServer& server, const Scenario& scenario);

} // namespace devserver
