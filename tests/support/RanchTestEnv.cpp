/*
 * Every pull goes through run, which makes a request, gives it a logging delegate, lets a callback
 * start it and blocks on the log. The other pull helpers only narrow its arguments, down to
 * loadHome and visit, which fix mode, side and sections.
 */
#include "tests/support/RanchTestEnv.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace tillora::test {

RanchTestEnv::RanchTestEnv(const std::string& scenarioText) : m_pool(m_protocol.folders()) {
    std::string error;
    EXPECT_TRUE(m_protocol.server().play(scenarioText, &error)) << error;
}

bool RanchTestEnv::run(unsigned farmId, RanchUpdateMode mode, e_whose_ranch whose,
                       const std::function<void(RanchInfoRequest&)>& start, std::vector<std::string>* events,
                       const std::string& throwAt) {
    // Shared with the delegate, so the log stays valid here whatever becomes of the request, which
    // run neither deletes nor touches after start.
    auto log = std::make_shared<RanchLog>();
    auto* request = new RanchInfoRequest(farmId, mode, whose);
    request->setDelegate(new LoggingRanchDelegate(log, throwAt));
    start(*request);
    const bool done = log->waitDone();
    // Copied after a time-out too, so a failing test can show how far the request got.
    if (events) *events = log->events();
    return done;
}

bool RanchTestEnv::pull(unsigned farmId, RanchUpdateMode mode, e_whose_ranch whose, unsigned sections,
                        std::vector<std::string>* events) {
    return run(farmId, mode, whose, [sections](RanchInfoRequest& r) { r.startRequest(sections); }, events);
}

bool RanchTestEnv::loadHome(std::vector<std::string>* events) {
    return pull(kPlayer, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH, 0xFFFF, events);
}

bool RanchTestEnv::visit(unsigned farmId, std::vector<std::string>* events) {
    return pull(farmId, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH, STT_BIT_LSCENE | STT_BIT_VSCENE | STT_BIT_ANML, events);
}

devserver::RecordedRequest RanchTestEnv::lastRequest() {
    auto requests = server().requests();
    // A default record stands for "nothing asked yet", since back() needs a non-empty list.
    return requests.empty() ? devserver::RecordedRequest() : requests.back();
}

} // namespace tillora::test
