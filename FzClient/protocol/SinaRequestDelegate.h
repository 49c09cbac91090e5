#pragma once
#include "FzClient/http/HttpTypes.h"
#include "FzClient/protocol/ErrorCode.h"

namespace GEngine {

// What the login screen hears of a microblog request, on the HTTP worker. The
// screen owns it; the request never deletes it.
class SinaRequestDelegate {
public:
    virtual ~SinaRequestDelegate() = default;
    // The name and password were accepted; the profile is in the data pool.
    virtual void didStartVerifyCredentials() {}
    virtual void didFriendshipsCreate() {}
    virtual void didFriendshipsDestory() {}
    // The service could not be reached; text is the language text of the error.
    virtual void didFailWithError(eHttpError error, const char* text) { (void)error, (void)text; }
    // The service answered with an error (its number and message word), or with
    // a reply that holds neither an error nor what was asked for.
    virtual void didRequestError(e_error_code code, const char* text) { (void)code, (void)text; }
};

} // namespace GEngine
