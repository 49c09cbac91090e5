#pragma once
#include <string>

namespace GEngine {

// A proxy as the http_proxy convention writes it ("http://host:port/",
// "host:port" or "host", port 80 by default; user and password are dropped).
// False, with host emptied and port 0, for null, blank or unusable text or a
// scheme other than http.
bool parseProxyAddress(const char* text, std::string& host, unsigned int& port);

} // namespace GEngine
