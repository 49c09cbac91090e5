// Scenario files: what they may hold, what they refuse, and what they give the
// server.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

using namespace devserver;

namespace {

// Parses small scenario texts and checks the error for bad ones, then what good ones hand on: a
// signature rule, sections for the handlers, and replies installed on a DevServer. A Scenario must
// be parsed before anything is read from it, and one object can be parsed again after a failure.
TEST(ScenarioFile, RefusesWhatIsNotAScenario) {
    Scenario s;
    EXPECT_FALSE(s.parse("<Scenario><Act id=\"1\">"));
    EXPECT_NE(s.error().find("not XML"), std::string::npos);
    EXPECT_FALSE(s.parse("<Other/>"));
    EXPECT_EQ(s.error(), "the root element is not Scenario");
    EXPECT_FALSE(s.parse("<Scenario><Act code=\"1\"/></Scenario>"));
    EXPECT_EQ(s.error(), "an Act without a numeric id at row 1");
    EXPECT_FALSE(s.load("/nonexistent/scenario.xml"));
    // After a failed load no document is left to read, not even from an earlier parse.
    EXPECT_EQ(s.root(), nullptr);
}

TEST(ScenarioFile, SignatureAndSectionsForTheHandlers) {
    Scenario s;
    ASSERT_TRUE(s.parse("<Scenario><Signature login=\"31\" game=\"2006\" required=\"1\"/>"
                        "<Ranch><Animal id=\"5\"/></Ranch></Scenario>"));
    SignatureRule base;
    base.prefix = "p";
    // The scenario's Signature is laid over the base rule: 31, 2006 and required come from the
    // file, while the prefix it does not mention stays "p".
    const SignatureRule r = s.signatureRule(base);
    EXPECT_EQ(r.loginParam, 31);
    EXPECT_EQ(r.gameParam, 2006);
    EXPECT_TRUE(r.required);
    EXPECT_EQ(r.prefix, "p");
    // ASSERT, because the next line follows the pointer.
    ASSERT_NE(s.section("Ranch"), nullptr);
    EXPECT_STREQ(s.section("Ranch")->FirstChildElement("Animal")->Attribute("id"), "5");
    EXPECT_EQ(s.section("Missing"), nullptr);
}

TEST(ScenarioFile, ActsBecomeStandingRepliesAndOneShotsInFileOrder) {
    Scenario s;
    ASSERT_TRUE(s.parse("<Scenario>"
                        "<Act id=\"1088\" code=\"10000\" delay=\"5\" chunked=\"1\" encoding=\"gzip\">"
                        "<Result><User><Nick>\xE5\x96\x82 &amp; co</Nick></User></Result>"
                        "<Root><EventTime>90</EventTime></Root></Act>"
                        "<Act id=\"1001\" once=\"1\" code=\"10003\"><Dscp>lost</Dscp></Act>"
                        "<Act id=\"1001\" once=\"1\"/>"
                        "</Scenario>"));
    DevServer server;
    installActHandlers(server, s);
    EXPECT_TRUE(server.hasHandler(1088));
    // Both entries for 1001 are marked once, so they are queued as scripted replies and leave the
    // act without a standing handler. The second has neither code nor content and still counts,
    // hence two left.
    EXPECT_FALSE(server.hasHandler(1001));
    EXPECT_EQ(server.scriptedLeft(1001), 2u);
}

} // namespace
