#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchScenario;
class Scenario;

// The ranch-information act (1088) and the welcome screen's first pull (1089),
// answered from the scenario's ranches (RanchScenario); nothing is registered
// when the scenario has none. A ranch the scenario describes wrongly makes every
// pull answer 90001 with the reason.
void installRanchActs(DevServer& server, const Scenario& scenario);
// The same from ranches already loaded, shared with the acts that change them;
// nothing is registered when there are none.
void installRanchActs(DevServer& server, const std::shared_ptr<RanchScenario>& ranches);

} // namespace devserver
