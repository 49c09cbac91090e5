#pragma once

namespace devserver {
class DevServer;
}

namespace tillora::test {

// Whether the client has handled what the server answered: its HTTP client
// holds no request (each delegate has been told), or the server is still
// holding a reply back (a delayed one), which leaves a request in the client.
bool repliesHandled(const devserver::DevServer& server);

} // namespace tillora::test
