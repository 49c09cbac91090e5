/*
 * An idle client settles the question at once; otherwise a recorded request still at status 0
 * counts as a held reply.
 */
#include "tests/support/RepliesHandled.h"

#include "tests/support/HttpClientReset.h"
#include "tools/devserver/lib/DevServer.h"

namespace tillora::test {

bool repliesHandled(const devserver::DevServer& server) {
    if (httpClientIdle()) return true;
    for (const devserver::RecordedRequest& r : server.requests())
        if (r.status == 0) return true;
    return false;
}

} // namespace tillora::test
