#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// One account that logged in on this device. The password is held here only
// while it is remembered (bPassRem) or in use; on disk it lives in the
// credential store, never in the account files.
class Account {
public:
    Account() = default;
    Account(std::string name, std::string password, uint8_t autoLogin, uint8_t passRem)
        : strName(std::move(name)), strPwd(std::move(password)), bAutoLogin(autoLogin), bPassRem(passRem) {}

    // Empties both texts (the password is overwritten first) and both flags.
    void clear();

    std::string strName;
    std::string strPwd;
    uint8_t bAutoLogin = 0;  // first login option
    uint8_t bPassRem = 0;    // second login option: remember the password
};

} // namespace GEngine
