/*
 * Keeps matches unique by ID when they are added: a known ID takes over the old entry's place, a
 * new one goes to the end.
 */
#include "FzClient/data/MatchData.h"

namespace GEngine {

namespace {
const auto byId = [](const ItemMatchInfo& m) { return m.ID; };
}

ItemMatchInfo* MatchData::valueMatchInfoById(uint32_t id) const { return valueOwnedById(m_vecMatch, id, byId); }

ItemMatchInfo* MatchData::addNewMatchInfo(std::unique_ptr<ItemMatchInfo> match) {
    if (!match) return nullptr;
    const size_t i = findOwned(m_vecMatch, match->ID, byId);
    if (i < m_vecMatch.size()) {
        // The assignment destroys the old match, so pointers to it are dead afterwards; the list's
        // length and order stay.
        m_vecMatch[i] = std::move(match);
        return m_vecMatch[i].get();
    }
    m_vecMatch.push_back(std::move(match));
    return m_vecMatch.back().get();
}

bool MatchData::eraseMatchInfoById(uint32_t id) { return eraseOwnedById(m_vecMatch, id, byId); }

void MatchData::sortMatch() {
    sortOwned(m_vecMatch, [](const ItemMatchInfo& a, const ItemMatchInfo& b) { return a.ID < b.ID; });
}

} // namespace GEngine
