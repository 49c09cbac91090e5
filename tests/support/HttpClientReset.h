#pragma once

namespace tillora::test {

// Shuts the process's HTTP client down between tests: the connection manager
// (closing its connections, joining its workers) and the host-name cache. A
// manager shut down from one of its own workers finishes on a thread of its
// own; this waits for it, bounded. True when no manager is left.
bool shutDownHttpClient();

// Whether the process's HTTP client holds no request: each one made so far has
// been answered or has failed, and its delegate has handled that.
bool httpClientIdle();

// Stops everything that may still handle a reply, as the client's own shut-down
// does: the state pollers first (every successful reply hands them its times),
// then the HTTP client. What shutDownHttpClient returns.
bool stopReplies();

// The server selection as without "/res/user.xml" (index 1, gzip, unsigned) and
// no exit code asked for: where every test of requests starts and ends.
void resetServerSelection();

} // namespace tillora::test
