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
    void clearRankItem() {
        m_vecItem.clear();
        m_nRankNum = 0;
    }
    // Stable, list id ascending.
    void sortRank();

    // The number of lists the server reported, as screens count with it: kept
    // between 0 and the lists held.
    int getRankNum() const { return m_nRankNum; }
    void setRankNum(int n);

private:
    OwnedList<RankItem> m_vecItem;
    int m_nRankNum = 0;
};

} // namespace GEngine
