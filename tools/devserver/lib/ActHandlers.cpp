#include "tools/devserver/lib/ActHandlers.h"

#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/FarmActs.h"
#include "tools/devserver/lib/FriendActs.h"
#include "tools/devserver/lib/GoodsActs.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/RanchActs.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/StatePolls.h"
#include "tools/devserver/lib/TaskPage.h"

#include <memory>

namespace devserver {

void installActHandlers(DevServer& server, const Scenario& scenario) {
    // Families of acts register here, one installer each. The acts that change
    // ranches share one world; without ranches in the scenario they stay away.
    installRanchActs(server, scenario);
    installStatePolls(server, scenario);
    installFriendActs(server, scenario);
    installTaskPage(server, scenario);
    installMicroblogService(server, scenario);
    installAccountActs(server, scenario);
    auto world = std::make_shared<RanchWorld>();
    world->load(scenario);
    if (!world->empty()) {
        installFarmActs(server, world);
        installGoodsActs(server, world);
    }
    scenario.installActs(server);
}

} // namespace devserver
