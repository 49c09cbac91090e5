/*
 * Finds ranking entries by position or rank and keeps one entry per rank.
 */
#include "FzClient/data/RankItem.h"

namespace GEngine {

tag_base_rank* RankItem::valueRankInfoByIndex(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vecRank.size()) return nullptr;
    return m_vecRank[static_cast<size_t>(i)].pRank.get();
}

tag_base_rank* RankItem::valueRankInfoById(int rank) const {
    for (const RankInfo& r : m_vecRank)
        if (r.pRank && r.pRank->ID == rank) return r.pRank.get();
    return nullptr;
}

tag_base_rank* RankItem::addNewRankInfo(std::unique_ptr<tag_base_rank> rank) {
    if (!rank) return nullptr;
    for (RankInfo& r : m_vecRank)
        if (r.pRank && r.pRank->ID == rank->ID) {
            // The entry keeps its place in the list, but the old record is deleted here, so
            // pointers to it from earlier calls are no longer valid.
            r.pRank = std::move(rank);
            return r.pRank.get();
        }
    m_vecRank.push_back(RankInfo{std::move(rank)});
    return m_vecRank.back().pRank.get();
}

} // namespace GEngine
