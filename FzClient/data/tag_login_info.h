#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// The session of the logged-in user. The password is held for the running
// session only and is never written anywhere.
struct tag_login_info {
    std::string strAccount;  // account name
    std::string strPassword;
    uint32_t uUserID = 0;
    std::string strSession;
    std::string strSessionKey;
};

} // namespace GEngine
