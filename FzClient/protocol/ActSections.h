#pragma once
#include "FzClient/data/WhoseRanch.h"

#include <cstdint>

class TiXmlElement;

namespace GEngine {

// The ranch sections an act reply carries besides its own result, applied with
// the ranch-information parsers: the one place the act families (ranch acts,
// item actions) reach them. Each does nothing for a null element and runs on
// the HTTP worker under CDataPool::s_critSec, held by the caller. Marking the
// change bits is the caller's, as each family marks in its own order.
class ActSections {
public:
    // The sixteen sections there are (e_stt_bit).
    static constexpr unsigned int kAllSections = 0xFFFF;

    // What a full load of the ranch does before its sections: the visited change
    // mask is cleared, the ranch shown becomes whose, the visited ranch's state
    // is dropped, the scene rebuilt.
    static void prepareFullLoad(e_whose_ranch whose, uint32_t farmId, int& visitedMask);
    // "BBS" and "Chat" of the result: the forum and chat page addresses.
    static void readPageUrls(const TiXmlElement* result);

    // "Anml"/"fAnml": the animals of the ranch, then placed in the scene.
    static void animals(TiXmlElement* anml, uint32_t farmId, e_whose_ranch whose);
    // "LScene"/"fLScene": the lasting scene, then the user info.
    static void lastingScene(TiXmlElement* lscene, uint32_t farmId, e_whose_ranch whose);
    // "VScene"/"fVScene".
    static void volatileScene(TiXmlElement* vscene, uint32_t farmId, e_whose_ranch whose);
    // "Pack", every kind it holds.
    static void pack(TiXmlElement* pack);
    // "Mkt", every kind it holds.
    static void shop(TiXmlElement* mkt);
    // "PrvMsg" of the ranch.
    static void privateMessages(TiXmlElement* prv, e_whose_ranch whose);
    // "Fri".
    static void friends(TiXmlElement* fri);
    // "SysMsg", "Brd", "NewsMsg": the global lists.
    static void systemMessages(TiXmlElement* sys);
    static void speakerMessages(TiXmlElement* brd);
    static void newsMessages(TiXmlElement* news);
    // "Task": the task lists (the envelope's task reader).
    static void tasks(TiXmlElement* task);

    // An "fSttDynMsg" child of the result: the visited ranch's dynamic messages
    // changed; the visited change mask gains 0x40 and the message store's friend
    // dynamic change value becomes 1. True when it was there.
    static bool visitedDynamicChange(const TiXmlElement* result, int& visitedMask);
};

} // namespace GEngine
