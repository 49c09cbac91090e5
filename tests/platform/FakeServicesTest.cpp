/*
 * Exercises the two fakes that let a test play the network and the app lifecycle. The loader keeps
 * what load() is given until the test answers by id, and the answer then goes to the post
 * function, here a PostQueue, so a callback runs when the queue is pumped. The lifecycle fake has
 * no queue and runs its handlers inside the test's own calls.
 */
#include "Platform/services/CFakeAppLifecycle.h"
#include "Platform/services/CFakeUrlLoader.h"
#include "tests/support/PostQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GEngine;
using namespace tillora::test;

TEST(CFakeUrlLoader, KeepsRequestsAndHandsAnswersToThePostFunction) {
    PostQueue queue;
    CFakeUrlLoader loader(queue.post());
    std::vector<std::string> seen;
    tag_url_request r;
    r.url = "http://127.0.0.1/a";
    const uint64_t a = loader.load(r, [&](const tag_url_result& res) { seen.push_back(std::to_string(res.attempt) + res.body); });
    r.url = "http://127.0.0.1/b";
    const uint64_t b = loader.load(r, [&](const tag_url_result& res) { seen.push_back("b" + res.body); });
    ASSERT_EQ(loader.requests().size(), 2u);
    EXPECT_EQ(loader.requests()[1].second.url, "http://127.0.0.1/b");
    EXPECT_NE(a, b);
    EXPECT_TRUE(loader.pending(a));
    loader.cancel(b);
    EXPECT_FALSE(loader.answer(b, tag_url_result())) << "cancelled";
    tag_url_result result;
    result.ok = true;
    result.body = "x";
    ASSERT_TRUE(loader.answer(a, result));
    EXPECT_FALSE(loader.answer(a, result)) << "ended";
    EXPECT_TRUE(seen.empty()) << "nothing runs before the queue does";
    ASSERT_TRUE(queue.runOne(std::chrono::milliseconds(0)));
    // The test never sets result.attempt, so the a in front of the x shows that the loader puts
    // the request's id there.
    EXPECT_EQ(seen, std::vector<std::string>{std::to_string(a) + "x"});
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST(CFakeAppLifecycle, RunsTheHandlersTheTestCalls) {
    CFakeAppLifecycle life;
    std::string seen;
    life.resignActive();  // no handlers yet: nothing
    // The third handler is null, so terminate() must skip it and leave "ra" as it is.
    life.setHandlers({[&] { seen += "r"; }, [&] { seen += "a"; }, nullptr});
    life.resignActive();
    life.becomeActive();
    life.terminate();
    EXPECT_EQ(seen, "ra");
}
