#include "tools/devserver/lib/ActHandlers.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

namespace devserver {

void installActHandlers(DevServer& server, const Scenario& scenario) {
    // Families of acts register here, one installer each.
    scenario.installActs(server);
}

} // namespace devserver
