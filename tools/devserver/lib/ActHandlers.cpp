#include "tools/devserver/lib/ActHandlers.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/FarmActs.h"
#include "tools/devserver/lib/GoodsActs.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/Scenario.h"

#include <memory>

namespace devserver {

void installActHandlers(DevServer& server, const Scenario& scenario) {
    // Families of acts register here, one installer each. The acts that change
    // ranches share one world; without ranches in the scenario they stay away.
    auto world = std::make_shared<RanchWorld>();
    world->load(scenario);
    if (!world->empty()) {
        installFarmActs(server, world);
        installGoodsActs(server, world);
    }
    scenario.installActs(server);
}

} // namespace devserver
