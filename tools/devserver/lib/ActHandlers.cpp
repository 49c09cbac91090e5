#include "tools/devserver/lib/ActHandlers.h"

#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/FriendActs.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/RanchActs.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/StatePolls.h"
#include "tools/devserver/lib/TaskPage.h"

namespace devserver {

void installActHandlers(DevServer& server, const Scenario& scenario) {
    // Families of acts register here, one installer each.
    installRanchActs(server, scenario);
    installStatePolls(server, scenario);
    installFriendActs(server, scenario);
    installTaskPage(server, scenario);
    installMicroblogService(server, scenario);
    installAccountActs(server, scenario);
    scenario.installActs(server);
}

} // namespace devserver
