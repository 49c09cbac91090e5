/*
 * Fetches one page of friend details and puts it in the data pool in place of the page held there.
 * requestPage builds the request, gives it the delegate, fills in the parameters and starts it;
 * didParseXml later rebuilds the list and then tells the delegate. The request has to remember its
 * page number, since the reply is not asked for it.
 */
#include "FzClient/protocol/CGetFriendListRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/CGetFriendListDelegete.h"
#include "FzClient/protocol/OwnedDelegate.h"
#include "FzCore/base/CAutoLock.h"

#include <memory>
#include <tinyxml.h>

namespace GEngine {
namespace {

const e_act_code kActFriendPage = static_cast<e_act_code>(3110);

} // namespace

CGetFriendListRequest::CGetFriendListRequest() : IRanchRequest(kActFriendPage, false) { autoWait(true); }

CGetFriendListRequest::~CGetFriendListRequest() { delete m_pDelegate; }

void CGetFriendListRequest::requestPage(unsigned int page, CGetFriendListDelegete* delegate) {
    auto* request = new CGetFriendListRequest();
    request->setDelegete(delegate);
    request->setParams(page, kIdsPerPage);
    request->startRequest();
}

void CGetFriendListRequest::setDelegete(CGetFriendListDelegete* delegate) {
    replaceOwnedDelegate(m_pDelegate, delegate);
}

void CGetFriendListRequest::setParams(unsigned int page, unsigned int count) {
    m_nPage = page;
    m_nCount = count;
    std::string ids;
    {
        CDataPool* pool = CDataPool::getInsance();
        // Needed only while the friend order is walked, so it is let go before the parameters are
        // set.
        CAutoLock lock(&CDataPool::s_critSec);
        // Counted in 64 bits: a huge page number finds no friends rather than wrapping.
        const unsigned long long first = static_cast<unsigned long long>(page) * kIdsPerPage;
        // Page 2 covers indexes 12 to 17; if index 15 gives null, the ids of 12, 13 and 14 are
        // sent. The INT32_MAX bound keeps the cast to int in range.
        for (unsigned long long i = first; i < first + kIdsPerPage && i < static_cast<unsigned long long>(INT32_MAX); ++i) {
            const tag_friend_sort_info* info = pool->m_friendData.getFriendInfoByIndex(static_cast<int>(i));
            if (!info) break;
            ids += std::to_string(static_cast<int>(info->uUserID));
            ids += ',';
        }
    }
    setParam("ID", ids);
    setParam("Num", count);
}

void CGetFriendListRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    tag_friend_info_data& list = CDataPool::getInsance()->m_friendList;
    // Emptied before anything is added, or the items of the previous page would stay in front of
    // the new ones.
    list.ResetFrientInfo();
    list.nPage = static_cast<int>(m_nPage);
    list.nTotalNum = getElementInt(result, "TotalNum", -1);
    list.nItemNum = getElementInt(result, "ItemNum", -1);
    // One buffer serves all items. A nickname that is missing or fails to convert leaves strNick
    // untouched, so the text of the item before is not carried over.
    std::unique_ptr<char[]> nick(new char[kNickBytes]);
    for (const TiXmlElement* item = result ? result->FirstChildElement("Item") : nullptr; item;
         item = item->NextSiblingElement("Item")) {
        auto entry = std::make_unique<tag_friend_info_item_data>();
        if (const char* text = getElementText(item, "Nick"))
            if (utf8ToGbk(text, nick.get(), kNickBytes) >= 0) entry->strNick = nick.get();
        entry->nUID = getElementInt(item, "UID", -1);
        entry->setPhotoId(getElementInt(item, "PhotoID", -1));
        entry->nStar = getElementInt(item, "Star", -1);
        entry->nSteal = getElementInt(item, "Steal", 0);
        entry->nWait = getElementInt(item, "Wait", 0);
        entry->nSick = getElementInt(item, "Sick", 0);
        // Microblog ids outgrew 32 bits: read whole, as signed.
        entry->SinaWeibo = static_cast<uint64_t>(getElementSignedInt64(item, "SinaWeibo", 0));
        list.addItem(std::move(entry));
    }
    // Comes last, so the delegate finds the whole page in the pool.
    if (m_pDelegate) m_pDelegate->didReceiveFinish();
}

} // namespace GEngine
