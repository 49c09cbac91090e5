#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "tests/support/ActRun.h"
#include "tests/support/RanchTestEnv.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"

namespace tillora::test {

// One row of a starter table of an act family, run against a reply that
// carries the sections given: exactly one request went out, of the row's act,
// its keys in order and as the row has them, and the request applied its reply
// with the row's own and visited masks. The row has whose, start, act, keys,
// ownMask and visitedMask; log receives the delegate's log. Call it inside
// ASSERT_NO_FATAL_FAILURE: a failed run or a request count other than one ends
// the case.
template <class Row>
void expectStarterSent(devserver::DevServer& server, const Row& c, const char* sections,
                       std::shared_ptr<CallLog>& log) {
    server.clearRequests();
    server.script(c.act, devserver::Envelope(c.act).result(sections).reply());
    std::shared_ptr<ActMasks> masks;
    const unsigned farmId = c.whose == GEngine::WHOSE_OWN_RANCH ? kPlayer : kNeighbour;
    if constexpr (std::is_invocable_v<decltype(c.start), GEngine::RanchActRequest&>)
        ASSERT_TRUE(runRanchAct(c.whose, farmId, c.start, log, &masks));
    else
        ASSERT_TRUE(runGoodsAct(c.whose, farmId, c.start, log, &masks));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].act, c.act);
    EXPECT_TRUE(requests[0].keysInOrder);
    EXPECT_EQ(actKeys(requests[0]), c.keys);
    EXPECT_EQ(masks->own, c.ownMask);
    EXPECT_EQ(masks->visited, c.visitedMask);
}

} // namespace tillora::test
