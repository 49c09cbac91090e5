// The sections of a ranch-information reply come from the network: any well-
// or ill-formed Result goes through every section parser of a full load or a
// change pull, for the own or the visited ranch, without a crash, and leaves the
// lists within their limits with the dynamic sub-lists pointing into the own
// list. The first byte picks the mode, the ranch and the farm; the rest is XML.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "fuzz/FuzzSaveFolder.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

namespace {

constexpr unsigned kPlayer = 20001;
// Every dynamic sub-list entry is a message of the own list.
bool subListsInList(const MessData& m) {
    for (int type : {DYN_TYPE_1, DYN_TYPE_2})
        for (int i = 0; i < m.getDynTypeVecSize(type); ++i) {
            const BaseMess* entry = m.getDynTypeVecElement(type, i);
            bool found = false;
            for (int k = 0; k < m.getMessVecSize(MESS_DYN, true) && !found; ++k)
                found = m.getMessVecElement(MESS_DYN, k, WHOSE_OWN_RANCH) == entry;
            if (!found) return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    tillora::fuzz::FuzzSaveFolder::use();
    const unsigned pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    TiXmlDocument doc;
    if (!parseXmlText(doc, text.c_str()) || !doc.RootElement()) return 0;

    CAutoLock lock(&CDataPool::s_critSec);
    // A fresh pool per input, so every input stands on its own.
    CDataPool::destroy();
    CDataPool* pool = CDataPool::getInsance();
    auto* scene = new CSceneManager(nullptr);
    pool->setSceneMgr(scene);
    scene->release();
    pool->setLoginSession(kPlayer, "s", "k");
    pool->m_myUserInfo.uUserID = kPlayer;
    pool->m_fridUserInfo.uUserID = 20002;
    pool->loadUserSaveDir();
    pool->setCurRanchId(kPlayer);

    const auto mode = (pick & 1) ? RANCH_UPDATE_FULL : RANCH_UPDATE_CHANGES;
    const auto whose = (pick & 2) ? WHOSE_FRIEND_RANCH : WHOSE_OWN_RANCH;
    const unsigned farm = whose == WHOSE_OWN_RANCH ? kPlayer : ((pick & 4) ? 20002u : 20003u);
    {
        RanchInfoRequest request(farm, mode, whose);
        request.setSections(0xFFFF);
        std::string session;
        // Applied twice: the second reply meets the records the first one made.
        request.didParseXml(doc.RootElement(), ACT_RANCH_INFO, kPlayer, session);
        request.didParseXml(doc.RootElement(), ACT_RANCH_INFO, kPlayer, session);
    }
    const MessData& m = pool->m_messData;
    for (int kind : {MESS_BRD, MESS_SYS, MESS_PRV, MESS_DYN, MESS_NEWS})
        for (bool own : {true, false})
            if (m.getMessVecSize(kind, own) > MessData::getMaxMessNum(kind)) __builtin_trap();
    if (!subListsInList(m)) __builtin_trap();
    if (m.getUnreadMessNum(MESS_DYN) > MessData::s_nMaxDynMsg) __builtin_trap();
    CDataPool::destroy();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    const std::string full =
        "<Result><BBS>b</BBS><IsFri>1</IsFri><IsSteal>1</IsSteal>"
        "<LScene><Stt>5</Stt><Mode>1</Mode><uPhotoID>801</uPhotoID><uLevel>3</uLevel><strNick>\xE5\xB0\x8F</strNick>"
        "<strSig1/><uPM>60</uPM><uTotemID>0</uTotemID><uSceneID>11201</uSceneID><uWthID>11202</uWthID></LScene>"
        "<VScene><Stt>4</Stt><Mode>1</Mode><uFeedNum>5</uFeedNum><uCurTrackID>11203</uCurTrackID>"
        "<UFTrackTime>30</UFTrackTime><strSig2>s</strSig2></VScene>"
        "<Anml><Stt>7</Stt><Mode>1</Mode><Item><uID>1</uID><uBaseID>1001</uBaseID><uCurSeason>4</uCurSeason></Item>"
        "<Item><uID>2</uID><uIsPet>1</uIsPet><uPetHP>3</uPetHP></Item></Anml>"
        "<Pack><Stt>6</Stt><Mode>1</Mode><Egg><uObjID>1001</uObjID><uNum>2</uNum></Egg>"
        "<Feed><uObjID>3001</uObjID><uNum>0</uNum></Feed><Ornm><uObjID>1</uObjID><uNum>1</uNum></Ornm></Pack>"
        "<Brd><Stt>2</Stt><SttBrdCheck>7</SttBrdCheck><Item><uID>1</uID><Time>5</Time></Item></Brd>"
        "<NewsMsg><Stt>2</Stt><SttNewsMsgCheck>5</SttNewsMsgCheck><Item><uID>3</uID></Item></NewsMsg>"
        "<DynMsg><Stt>3</Stt><Item><uID>4</uID><Type>1</Type><Time>0x10</Time></Item>"
        "<Item><uID>5</uID><Type>2</Type><Time>9</Time></Item></DynMsg>"
        "<SysMsg><Stt>3</Stt><SttSysMsgCheck>4</SttSysMsgCheck><Item><uID>6</uID></Item></SysMsg>"
        "<PrvMsg><Stt>3</Stt><Item><uID>7</uID><strMsg>m</strMsg></Item></PrvMsg>"
        "<Mkt><Stt>3</Stt><Egg><uObjID>1001</uObjID></Egg><Feed><uObjID>3001</uObjID></Feed>"
        "<Ornm><uObjID>1</uObjID><uNum>4</uNum></Ornm></Mkt>"
        "<Fri><Stt>4</Stt><I><U>20002</U><R>9</R></I><I><U>20003</U></I></Fri>"
        "<Msg><Item><ID>1</ID><Login>1</Login><Title>t</Title></Item></Msg></Result>";
    for (char pick : {'\0', '\1', '\2', '\3', '\6', '\7'}) out->push_back(pick + full);
    out->push_back(std::string(1, '\0') +
                   "<Result><Anml><Mode>2</Mode><Item><uID>1</uID></Item></Anml>"
                   "<DynMsg><Mode>2</Mode><Item><uID>4</uID></Item></DynMsg>"
                   "<Pack><Mode>2</Mode><Egg><uObjID>1001</uObjID></Egg></Pack></Result>");
}
