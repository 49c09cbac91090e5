/*
 * Reads the limit and the user id from the answer and leaves their meaning to the delegate;
 * without a delegate the answer has no effect.
 */
#include "FzClient/protocol/CGetRandomFriendRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/CGetRandomFriendDelegete.h"
#include "FzClient/protocol/OwnedDelegate.h"

namespace GEngine {
namespace {
const e_act_code kActRandomFriend = static_cast<e_act_code>(3100);
}

CGetRandomFriendRequest::CGetRandomFriendRequest() : IRanchRequest(kActRandomFriend, false) {}

// The request owns its delegate until the end; deleting a null one does nothing.
CGetRandomFriendRequest::~CGetRandomFriendRequest() { delete m_pDelegate; }

void CGetRandomFriendRequest::setDelegete(CGetRandomFriendDelegete* delegate) {
    replaceOwnedDelegate(m_pDelegate, delegate);
}

void CGetRandomFriendRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    const unsigned int limit = static_cast<unsigned int>(getElementInt(result, "ToLimit", 0));
    // The cast turns -1 into 0xFFFFFFFF, the value the delegate tests for a missing user.
    const unsigned int user = static_cast<unsigned int>(getElementInt(result, "U", -1));
    if (m_pDelegate) m_pDelegate->didReceiveFinish(limit, user);
}

} // namespace GEngine
