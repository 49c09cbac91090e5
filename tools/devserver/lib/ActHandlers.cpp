#include "tools/devserver/lib/ActHandlers.h"

#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/BreedActs.h"
#include "tools/devserver/lib/CompoundActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/FriendActs.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/PlatformService.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/FarmActs.h"
#include "tools/devserver/lib/GoodsActs.h"
#include "tools/devserver/lib/GuideActs.h"
#include "tools/devserver/lib/InfoActs.h"
#include "tools/devserver/lib/RanchActs.h"
#include "tools/devserver/lib/RanchScenario.h"
#include "tools/devserver/lib/PayActs.h"
#include "tools/devserver/lib/PayPage.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/StoreService.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ScenarioSaver.h"
#include "tools/devserver/lib/StatePolls.h"
#include "tools/devserver/lib/TaskActs.h"
#include "tools/devserver/lib/TaskPage.h"
#include "tools/devserver/lib/WebPages.h"

#include <cstdio>
#include <memory>
#include <tinyxml.h>

namespace devserver {
namespace {

std::string attribute(const TiXmlElement& e, const char* name) {
    const char* v = e.Attribute(name);
    return v ? v : "";
}

// A section an act changed, as the ranch-information pulls keep it.
void follow(RanchScenario& ranches, unsigned uid, const TiXmlElement& changed) {
    RanchScenario::Ranch* ranch = &ranches.ranchOrNew(uid);
    RanchScenario::Section s;
    s.name = changed.ValueStr();
    s.stamp = attribute(changed, "stt");
    s.check = attribute(changed, "check");
    s.mode = attribute(changed, "mode");
    s.id = attribute(changed, "id");
    for (const TiXmlElement* c = changed.FirstChildElement(); c; c = c->NextSiblingElement())
        s.children.emplace_back(c->ValueStr(), xmlText(c));
    ranch->sections[s.name] = std::move(s);
}

// A new nickname shows on the player's ranch (handlers run one at a time).
void renamed(RanchWorld& world, unsigned uid, const std::string& nick) {
    if (!world.has(uid)) return;
    RanchWorld::setText(world.section(uid, "LScene"), "strNick", nick);
    world.touch(uid, "LScene");
    world.publish();
}

} // namespace

void installActHandlers(DevServer& server, const Scenario& scenario, const std::string& savePath) {
    // Families of acts register here, one installer each. The pulls, the polls and
    // the acts that change ranches see one state: what an act changes, the next
    // pull and the next poll answer with.
    auto ranches = std::make_shared<RanchScenario>();
    const bool loaded = ranches->load(scenario);
    // With a State section, the pulls carry its poll times, as the game
    // server's replies do, so the client's pollers start.
    if (scenario.section("State")) {
        const StatePolls times = StatePolls::fromScenario(scenario);
        ranches->setEventTimes(times.eventTime, times.friendTime);
    }
    StatePolls::Live live;
    if (loaded)
        live = [ranches](unsigned uid, const std::string& name, std::string& stamp, std::string& check) {
            const RanchScenario::Ranch* ranch = ranches->ranch(uid);
            if (!ranch) return false;
            const auto it = ranch->sections.find(name);
            if (it == ranch->sections.end()) return false;
            stamp = it->second.stamp;
            check = it->second.check;
            return true;
        };
    installStatePolls(server, scenario, live);
    installTaskPage(server, scenario);
    installMicroblogService(server, scenario);
    auto world = std::make_shared<RanchWorld>();
    world->load(scenario);
    const std::shared_ptr<StoreService> store = StoreService::fromScenario(scenario);
    installStoreService(server, store);
    const std::shared_ptr<AccountActs> accounts = installAccountActs(server, scenario, store ? std::make_shared<PayActs>(store, world) : nullptr,
                       [world](uint32_t uid, const std::string& nick) { renamed(*world, uid, nick); });
    if (loaded)
        installRanchActs(server, ranches);
    else
        installRanchActs(server, scenario);  // says on every pull what is wrong
    installPlatformService(server, scenario, world);
    PayPage::install(server);
    if (!world->empty()) {
        world->setListener([ranches](unsigned uid, const TiXmlElement& section) { follow(*ranches, uid, section); });
        if (!savePath.empty()) {
            auto saver = std::make_shared<ScenarioSaver>(scenario, savePath);
            // The world owns the hook, so the hook holds it by a plain pointer.
            RanchWorld* live = world.get();
            world->setChangeHook([saver, live] {
                std::string error;
                if (!saver->save(*live, &error)) std::fprintf(stderr, "devserver: %s\n", error.c_str());
            });
        }
        installFarmActs(server, world);
        installBreedActs(server, world);
        installFriendActs(server, world);
        installGoodsActs(server, world);
        installCompoundActs(server, world);
        installGuideActs(server, world, scenario);
        installInfoActs(server, world);
        installTaskActs(server, world);
    }
    installWebPages(server, accounts, world->empty() ? nullptr : world);
    scenario.installActs(server);
}

} // namespace devserver
