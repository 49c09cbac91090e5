#pragma once
// The fixture of the local server's act suites: a scenario, a server of the
// test's own on a free loopback port with every act handler installed over it,
// and the replies to what the test asks, kept for the test's length.
#include "tests/support/ServerReply.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>
#include <utility>

namespace tillora::test {

class ScenarioActsNet : public ::testing::Test {
protected:
    using Keys = std::map<std::string, std::string>;  // byte order, as the server wants

    // The scenario of the world given, and the server started over it.
    void play(const std::string& world) {
        ASSERT_TRUE(scenario.parse(world)) << scenario.error();
        start();
    }
    // The server over the scenario as it stands; with checkSignatures false it
    // also answers queries whose signature is wrong or missing.
    void start(bool checkSignatures = true) {
        devserver::installActHandlers(server, scenario);
        if (!checkSignatures) server.setRefuseBadQueries(false);
        ASSERT_TRUE(server.start(0));
    }
    // The reply's root to the act with the keys.
    const TiXmlElement* ask(int act, Keys keys) { return replies.ask(server.port(), act, std::move(keys)); }
    // The reply's Result to the act with the keys; null without one.
    const TiXmlElement* result(int act, Keys keys) { return child(ask(act, std::move(keys)), "Result"); }
    // The keys with the player's UID.
    static Keys as(unsigned uid, Keys keys = Keys()) {
        keys["UID"] = std::to_string(uid);
        return keys;
    }
    static const TiXmlElement* child(const TiXmlElement* e, const char* name) {
        return e ? e->FirstChildElement(name) : nullptr;
    }
    // The text of e's first child of that name; "" without one.
    static std::string text(const TiXmlElement* e, const char* name) {
        const TiXmlElement* c = child(e, name);
        return c && c->GetText() ? c->GetText() : "";
    }
    // The result code of the reply with that root, or of that Result (see resultCode).
    static int code(const TiXmlElement* reply) { return replyCode(reply); }

    devserver::Scenario scenario;
    devserver::DevServer server;
    ActReplies replies;
};

} // namespace tillora::test
