#pragma once
#include "FzClient/data/OwnedList.h"
#include "FzClient/data/RankItem.h"

#include <memory>

namespace GEngine {

// The rankings, one RankItem per list id.
class RankData {
public:
    int getRankItemSize() const { return static_cast<int>(m_vecItem.size()); }
    RankItem* valueRankItemByIndex(int i) const { return valueOwnedByIndex(m_vecItem, i); }
    RankItem* valueRankItemById(int id) const;
    // Deletes the list of the same id first, then appends.
    RankItem* addNewRankItem(std::unique_ptr<RankItem> item);
    bool eraseRankItemById(int id);
    void clearRankItem() { m_vecItem.clear(); }
    // Stable, list id ascending.
    void sortRank();

private:
    OwnedList<RankItem> m_vecItem;
};

} // namespace GEngine
