#pragma once

namespace tillora::test {

// Shuts the process's HTTP client down between tests: the connection manager
// (closing its connections, joining its workers) and the host-name cache. A
// manager shut down from one of its own workers finishes on a thread of its
// own; this waits for it, bounded. True when no manager is left.
bool shutDownHttpClient();

} // namespace tillora::test
