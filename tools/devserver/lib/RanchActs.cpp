#include "tools/devserver/lib/RanchActs.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchScenario.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <memory>

namespace devserver {

namespace {
// The ranch-information act, and the welcome screen's first pull, which asks the
// same sections under an act of its own.
constexpr int kRanchInfoActs[] = {1088, 1089};
}

void installRanchActs(DevServer& server, const Scenario& scenario) {
    auto ranches = std::make_shared<RanchScenario>();
    if (!ranches->load(scenario)) {
        // A broken ranch says so on every pull instead of answering wrongly;
        // what is broken goes to the log.
        for (int act : kRanchInfoActs) {
            Reply broken = Envelope(act, ServerTexts::say(ServerTexts::BrokenScenario)).reply();
            broken.logNote = "scenario: " + ranches->error();
            server.setHandler(act, [broken](const RecordedRequest&) { return broken; });
        }
        return;
    }
    installRanchActs(server, ranches);
}

void installRanchActs(DevServer& server, const std::shared_ptr<RanchScenario>& ranches) {
    if (!ranches || ranches->empty()) return;
    for (int act : kRanchInfoActs)
        server.setHandler(act, [ranches](const RecordedRequest& request) { return ranches->answer(request); });
}

} // namespace devserver
