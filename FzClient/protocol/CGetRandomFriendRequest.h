#pragma once
#include "FzClient/protocol/IRanchRequest.h"

namespace GEngine {

class CGetRandomFriendDelegete;

// Asks the server to add a random player as a friend (act 3100). No waiting
// view of its own: the screen that asks shows it and the delegate hides it.
class CGetRandomFriendRequest : public IRanchRequest {
public:
    CGetRandomFriendRequest();
    ~CGetRandomFriendRequest() override;

    // Takes the delegate (a replaced one is deleted).
    void setDelegete(CGetRandomFriendDelegete* delegate);

    // "ToLimit" (0) and "U" (-1) of the result to the delegate.
    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;

private:
    CGetRandomFriendDelegete* m_pDelegate = nullptr;
};

} // namespace GEngine
