#pragma once
#include "FzClient/http/HttpTypes.h"
#include "FzClient/protocol/ErrorCode.h"

namespace GEngine {

// What the microblog requests report (the shell's login screen implements it;
// the request does not delete it). Do-nothing defaults.
class SinaRequestDelegate {
public:
    virtual ~SinaRequestDelegate() = default;
    virtual void didStartVerifyCredentials() {}
    virtual void didFriendshipsCreate() {}
    virtual void didFriendshipsDestory() {}
    virtual void didFailWithError(eHttpError error, const char* text) { (void)error, (void)text; }
    virtual void didRequestError(e_error_code code, const char* text) { (void)code, (void)text; }
};

} // namespace GEngine
