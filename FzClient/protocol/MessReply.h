#pragma once
#include "FzClient/data/WhoseRanch.h"

class TiXmlElement;

namespace GEngine {

class CDataPool;

// The sections of a ranch-information reply that carry messages ("Brd",
// "NewsMsg", "SysMsg", "PrvMsg", "DynMsg"), the friend order ("Fri") and the
// notices ("Msg"). Act and input replies that carry them use the same parsers.
//
// A message section reads its stamps and Mode; without any "Item" it ends
// there. Otherwise each item with an id is removed (Mode 2) or taken into the
// list (updated when the id is held, appended when not), and the list is sorted
// newest first, clipped to its limit and, for the own lists, written to its
// cache file. Speaker, system and news lists are global: their stamps go into
// both ranches' stamps. Private and dynamic lists, and the friend stamp, belong
// to the ranch the reply is for (whose), whatever ranch is shown by then.
//
// Stamps are stored after the data, so a parse that stops early leaves them as
// they were. Everything runs under the game lock; a null element does nothing.
class MessReply {
public:
    static constexpr int kModeErase = 2;

    static void parseSpeaker(CDataPool& pool, const TiXmlElement* brd);
    static void parseNews(CDataPool& pool, const TiXmlElement* news);
    static void parseSysMess(CDataPool& pool, const TiXmlElement* sys);
    static void parseLeaveMess(CDataPool& pool, const TiXmlElement* prv, e_whose_ranch whose);
    static void parseDynMess(CDataPool& pool, const TiXmlElement* dyn, e_whose_ranch whose);
    // The friend order: replaced by the "I" entries when there are any.
    static void parseFri(CDataPool& pool, const TiXmlElement* fri, e_whose_ranch whose);
    // Notices and adverts; the own notice id is emptied.
    static void parseMsg(CDataPool& pool, const TiXmlElement* msg);
};

} // namespace GEngine
