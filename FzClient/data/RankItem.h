#pragma once
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

// One entry of a ranking. Texts are GBK.
struct tag_base_rank {
    int ID = 0;  // the rank
    uint32_t UID = 0;
    int PID = 0;  // photo id
    std::string strNick;
    std::string strShow;   // "%s %s" of the list's description and the value
    std::string strOther;  // not filled by the replies
    std::string strNum;    // the value as text
    bool bSina = false;    // the player has a microblog id
};

// A ranking entry as the list holds it.
struct RankInfo {
    std::unique_ptr<tag_base_rank> pRank;
};

// One ranking list.
class RankItem {
public:
    int nSort = -1;  // list id
    std::string strNick;  // title
    std::string strDscp;
    int nMyRank = 0;
    std::string strMyNum;
    int nNum = 10;  // entries shown

    int getRankInfoSize() const { return static_cast<int>(m_vecRank.size()); }
    tag_base_rank* valueRankInfoByIndex(int i) const;
    // Entry of that rank, or null.
    tag_base_rank* valueRankInfoById(int rank) const;
    // Appends the entry, or replaces the record of an entry with the same rank.
    tag_base_rank* addNewRankInfo(std::unique_ptr<tag_base_rank> rank);

private:
    std::vector<RankInfo> m_vecRank;
};

} // namespace GEngine
