/*
 * Runs one act of either family through the same template: a fresh log, a probed request on the
 * heap, a logging delegate, then a wait for the delegate's end.
 */
#include "tests/support/ActRun.h"

using namespace GEngine;

namespace tillora::test {
namespace {

template <class Request, class Delegate>
bool runAct(e_whose_ranch whose, unsigned int farmId, const std::function<void(Request&)>& start,
            std::shared_ptr<CallLog>& log, std::shared_ptr<ActMasks>* masks) {
    log = std::make_shared<CallLog>();
    auto seen = std::make_shared<ActMasks>();
    // Handed out before the start, so the caller has the masks even when the wait times out.
    if (masks) *masks = seen;
    // Not deleted here: the request ends by itself and may do so early, so it isn't used after
    // start.
    auto* request = new Probed<Request>(whose, farmId, seen);
    request->setDelegate(new Delegate(log));
    start(*request);
    return log->waitEnded();
}

} // namespace

bool runRanchAct(e_whose_ranch whose, unsigned int farmId, const std::function<void(RanchActRequest&)>& start,
                 std::shared_ptr<CallLog>& log, std::shared_ptr<ActMasks>* masks) {
    return runAct<RanchActRequest, LoggingActDelegate>(whose, farmId, start, log, masks);
}

bool runGoodsAct(e_whose_ranch whose, unsigned int farmId, const std::function<void(GoodsActionRequest&)>& start,
                 std::shared_ptr<CallLog>& log, std::shared_ptr<ActMasks>* masks) {
    return runAct<GoodsActionRequest, LoggingGoodsDelegate>(whose, farmId, start, log, masks);
}

std::map<std::string, std::string> actKeys(const devserver::RecordedRequest& request) {
    std::map<std::string, std::string> keys;
    // A key sent twice keeps its last value.
    for (const auto& p : request.params)
        if (p.key != "Act" && p.key != "Session" && p.key != "UID" && p.key != "SKey") keys[p.key] = p.value;
    return keys;
}

} // namespace tillora::test
