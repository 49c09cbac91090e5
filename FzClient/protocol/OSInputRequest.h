#pragma once
#include "FzClient/protocol/IRanchRequest.h"

#include <string>

namespace GEngine {

// The login, account and input requests of the shell's screens.
class OSInputRequest : public IRanchRequest {
public:
    using IRanchRequest::IRanchRequest;

    // Reads the server selection from "/res/user.xml" of the run folder into
    // g_urlID, g_gzip and g_encrypt; each login request calls it before it starts.
    static void initServerConfig();
    // The same from a given file. The root element (any name) has the children
    // "url", "gzip" and "encrypt" with decimal texts; a missing or empty child
    // gives 1. A file that cannot be read or has no root changes nothing.
    static void initServerConfig(const std::string& path);
};

} // namespace GEngine
