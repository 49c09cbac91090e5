/*
 * Keeps the ranking lists in one owning vector with nSort as the key.
 */
#include "FzClient/data/RankData.h"

#include <algorithm>

namespace GEngine {

namespace {
const auto bySort = [](const RankItem& r) { return r.nSort; };
}

RankItem* RankData::valueRankItemById(int id) const { return valueOwnedById(m_vecItem, id, bySort); }

RankItem* RankData::addNewRankItem(std::unique_ptr<RankItem> item) {
    if (!item) return nullptr;
    // Keeps the id unique. The replaced list is deleted and the new one goes to the end, so
    // sortRank is needed afterwards where order matters.
    eraseOwnedById(m_vecItem, item->nSort, bySort);
    m_vecItem.push_back(std::move(item));
    return m_vecItem.back().get();
}

bool RankData::eraseRankItemById(int id) { return eraseOwnedById(m_vecItem, id, bySort); }

// With 3 lists held, 5 becomes 3 and -1 becomes 0, so the lists have to be added first.
void RankData::setRankNum(int n) { m_nRankNum = std::max(0, std::min(n, getRankItemSize())); }

void RankData::sortRank() {
    sortOwned(m_vecItem, [](const RankItem& a, const RankItem& b) { return a.nSort < b.nSort; });
}

} // namespace GEngine
