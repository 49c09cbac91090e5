#pragma once
#include "FzClient/protocol/IRanchRequest.h"

namespace GEngine {

class CGetFriendListDelegete;

// One page of friends' details for the friends screen (act 3110): the user ids
// of the six friends of the page in friend order, and a page size. The reply
// replaces the data pool's friend-list page.
class CGetFriendListRequest : public IRanchRequest {
public:
    static constexpr unsigned kIdsPerPage = 6;
    // Longest nickname kept, in GBK bytes with the terminator.
    static constexpr unsigned kNickBytes = 2048;

    CGetFriendListRequest();
    ~CGetFriendListRequest() override;

    // Sends a request for that page of six friends, with the delegate (taken).
    static void requestPage(unsigned int page, CGetFriendListDelegete* delegate);

    // Takes the delegate (a replaced one is deleted).
    void setDelegete(CGetFriendListDelegete* delegate);
    // "ID": the ids of friends page * 6 to page * 6 + 5, each followed by a
    // comma, up to the first missing one; "Num": count. Reads the friend order
    // under the game lock.
    void setParams(unsigned int page, unsigned int count);

    unsigned int page() const { return m_nPage; }
    unsigned int count() const { return m_nCount; }

    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;

private:
    CGetFriendListDelegete* m_pDelegate = nullptr;
    unsigned int m_nPage = 0;
    unsigned int m_nCount = 0;
};

} // namespace GEngine
