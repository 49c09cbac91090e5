#include "tools/devserver/lib/GuideActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ResultCodes.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/StatePolls.h"
#include "tools/devserver/lib/TrialRanch.h"

#include <cstdlib>

namespace devserver {

namespace {

constexpr int kRegister = 1000;
constexpr int kLogin = 1001;
constexpr int kGuestLogin = 1002;
constexpr int kFinishGuide = 1086;
constexpr int kInitMyFarm = 1087;
constexpr int kCreateAccount = 1103;

using S = ServerTexts;

// Pulls and polls are not the player's acts: they move no step.
bool isPull(int act) { return act == 1081 || act == 1088 || act == 1089; }

unsigned number(const std::string& text) { return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10)); }

// The player id a login reply hands out.
unsigned loginUid(const Reply& reply) {
    const size_t at = reply.body.find("<UId>");
    return at == std::string::npos ? 0 : number(reply.body.substr(at + 5));
}

void addToResult(Reply& reply, const std::string& xml) {
    const size_t end = reply.body.rfind("</Result>");
    if (end != std::string::npos) reply.body.insert(end, xml);
}

// Whether the reply's Result holds a section the main screen refreshes from.
bool hasMainSection(const std::string& body) {
    const size_t result = body.find("<Result>");
    if (result == std::string::npos) return false;
    return body.find("<LScene>", result) != std::string::npos || body.find("<Anml>", result) != std::string::npos;
}

void onReply(TrialRanch& trials, RanchWorld& world, const RecordedRequest& request, Reply& reply) {
    if (reply.resultCode != kCodeSuccess) return;
    const int act = request.act;
    if (act == kCreateAccount) {
        if (trials.startOwnRanch(loginUid(reply), world)) world.publish();
        return;
    }
    if (act == kRegister) {
        // A guest registering from his trial plays on in it under the new id:
        // the guide's later acts come as that player, and 1087 at its end
        // makes the ranch his for good. Only his own trial.
        TrialRanch::Trial* trial = trials.ofVisit(number(request.value("VisitId")));
        if (trial && trial->uid == number(request.value("UID"))) {
            const TrialRanch::Trial& his = trials.passTo(*trial, loginUid(reply), world);
            world.publish();
            addToResult(reply, trials.visitXml(his, false));
            return;
        }
    }
    const bool login = act == kLogin || act == kGuestLogin;
    const unsigned uid = login ? loginUid(reply) : number(request.value("UID"));
    TrialRanch::Trial* trial = nullptr;
    if (act == kGuestLogin) {
        // A guest who names his trial under way comes back to it as he left it;
        // a visit id of 0, or of a trial that is over or gone, asks for a new one.
        trial = trials.ofPlayer(uid);
        if (!trial || trial->lead || trial->visitId != number(request.value("UVID"))) {
            trial = trials.start(uid, world);
            world.publish();
        }
    } else if (act == kLogin && trials.isNewcomer(uid, world)) {
        trial = trials.start(uid, world);
        world.publish();
    } else if (!login) {
        trial = trials.ofPlayer(uid);
    }
    if (!trial) return;
    if (!login && act == trials.endAct()) trial->lead = true;
    if (!login && !isPull(act)) {
        ++trial->step;
        if (!trial->lead && act == trials.raiseAct(trial->phase)) {
            ++trial->phase;
            // Without one the client's main screen never refreshes, and the
            // phase box that the refresh opens never shows.
            if (!hasMainSection(reply.body)) addToResult(reply, world.sectionXml(uid, "LScene", "LScene"));
        }
    }
    addToResult(reply, trials.visitXml(*trial, login));
}

Reply finishGuide(ActTurn& t, TrialRanch& trials) {
    if (TrialRanch::Trial* trial = trials.ofPlayer(t.player()))
        trial->lead = true;  // the reply's Visit says so
    else
        t.result("<Visit><Lead>1</Lead></Visit>");
    return t.answer();
}

// The poll times in the reply's root, as the pulls carry them: the pollers kept
// still through the guide and wait for a time to start again.
void addPollTimes(Reply& reply, const StatePolls& times) {
    const size_t act = reply.body.find("</Act>");
    if (act == std::string::npos) return;
    reply.body.insert(act + 6, element("EventTime", times.eventTime) + element("uFrdTime", times.friendTime));
}

Reply initMyFarm(RanchWorld& world, TrialRanch& trials, const StatePolls* times, const RecordedRequest& request) {
    ActTurn t(world, request);
    if (trials.enabled()) {
        TrialRanch::Trial* trial = trials.ofVisit(number(request.value("UVID")));
        if (!trial) return t.fail(S::say(S::NoTrial, request.value("UVID")));
        if (trial->uid != t.player())
            if (const TiXmlElement* ranch = world.ranch(trial->uid)) world.setRanch(t.player(), *ranch);
        TrialRanch::markDone(t.player(), world);
        // The ranch is the player's now; the change also keeps the mark saved.
        world.touch(t.player(), "LScene");
        trial->lead = true;
        t.result(trials.visitXml(*trial, false));
        trials.end(trial->visitId);
    }
    ServerTexts::Text why;
    if (!t.ranchesKnown(why)) return t.fail(why);
    t.sendAllOwn();
    Reply reply = t.answer();
    if (times) addPollTimes(reply, *times);
    world.publish();
    return reply;
}

} // namespace

void installGuideActs(DevServer& server, std::shared_ptr<RanchWorld> world, const Scenario& scenario) {
    auto trials = std::make_shared<TrialRanch>();
    if (trials->load(scenario.section("Trial"))) {
        server.setReplyFilter([trials, world](const RecordedRequest& request, Reply& reply) {
            onReply(*trials, *world, request, reply);
        });
    }
    ActTurn::install(server, world, kFinishGuide, [trials](ActTurn& t) { return finishGuide(t, *trials); });
    std::shared_ptr<StatePolls> times;
    if (scenario.section("State")) times = std::make_shared<StatePolls>(StatePolls::fromScenario(scenario));
    server.setHandler(kInitMyFarm, [world, trials, times](const RecordedRequest& request) {
        return initMyFarm(*world, *trials, times.get(), request);
    });
}

} // namespace devserver
