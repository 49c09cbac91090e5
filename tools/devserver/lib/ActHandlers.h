#pragma once
#include <string>

namespace devserver {

class DevServer;
class Scenario;

// Registers every act the server knows with the server, for a scenario. Each
// family of acts keeps its handlers in a file of its own with one installer,
//   void installXxxActs(DevServer&, const Scenario&);
// that reads the scenario sections it needs, keeps its state in the handlers it
// registers (DevServer calls handlers one at a time), and is called from here.
// The scenario's own Act entries come last, so a scenario can override any act.
// With a save path, the scenario with its ranches as the acts left them is
// written there after every act that changed one (ScenarioSaver).
void installActHandlers(DevServer& server, const Scenario& scenario, const std::string& savePath = std::string());

} // namespace devserver
