#pragma once
#include "FzClient/data/ItemMatchInfo.h"
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace GEngine {

// The matches of the last match-list reply, and the page and text the server
// gives when there is none.
class MatchData {
public:
    int getMatchSize() const { return static_cast<int>(m_vecMatch.size()); }
    ItemMatchInfo* valueMatchInfoByIndex(int i) const { return valueOwnedByIndex(m_vecMatch, i); }
    ItemMatchInfo* valueMatchInfoById(uint32_t id) const;
    // Appends, or replaces the match with the same id in its place.
    ItemMatchInfo* addNewMatchInfo(std::unique_ptr<ItemMatchInfo> match);
    bool eraseMatchInfoById(uint32_t id);
    void clearMatchInfo() { m_vecMatch.clear(); }
    // Stable, id ascending.
    void sortMatch();

    std::string strUrl;   // no-match page address
    std::string strDscp;  // no-match text

private:
    OwnedList<ItemMatchInfo> m_vecMatch;
};

} // namespace GEngine
