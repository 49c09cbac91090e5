#pragma once

namespace devserver {

class DevServer;
class Scenario;

// Registers every act the server knows with the server, for a scenario. Each
// family of acts keeps its handlers in a file of its own with one installer,
//   void installXxxActs(DevServer&, const Scenario&);
// that reads the scenario sections it needs, keeps its state in the handlers it
// registers (DevServer calls handlers one at a time), and is called from here.
// The scenario's own Act entries come last, so a scenario can override any act.
void installActHandlers(DevServer& server, const Scenario& scenario);

} // namespace devserver
