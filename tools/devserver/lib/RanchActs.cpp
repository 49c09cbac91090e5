#include "tools/devserver/lib/RanchActs.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchScenario.h"

#include <memory>

namespace devserver {

namespace {
constexpr int kRanchInfoAct = 1088;
}

void installRanchActs(DevServer& server, const Scenario& scenario) {
    auto ranches = std::make_shared<RanchScenario>();
    if (!ranches->load(scenario)) {
        // A broken ranch says so on every pull instead of answering wrongly.
        const Reply broken = Envelope(kRanchInfoAct, kCodeServerText).dscp("scenario: " + ranches->error()).reply();
        server.setHandler(kRanchInfoAct, [broken](const RecordedRequest&) { return broken; });
        return;
    }
    installRanchActs(server, ranches);
}

void installRanchActs(DevServer& server, const std::shared_ptr<RanchScenario>& ranches) {
    if (!ranches || ranches->empty()) return;
    server.setHandler(kRanchInfoAct, [ranches](const RecordedRequest& request) { return ranches->answer(request); });
}

} // namespace devserver
