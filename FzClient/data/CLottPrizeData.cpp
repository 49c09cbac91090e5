/*
 * Keeps an owned list of lottery prizes, in which addPrizeData updates a prize with a known gift
 * id instead of adding a second one. Sorting happens only on request, and the gift id text follows
 * whatever order the list then has.
 */
#include "FzClient/data/CLottPrizeData.h"

namespace GEngine {

namespace {
const auto byGift = [](const tag_lott_prize_info& p) { return p.GiftId; };
}

bool sortLottPrizeInfo(const tag_lott_prize_info& a, const tag_lott_prize_info& b) { return a.Chance > b.Chance; }

tag_lott_prize_info* CLottPrizeData::valueLottPrizeInfoById(uint32_t giftId) const {
    return valueOwnedById(m_vecPrize, giftId, byGift);
}

tag_lott_prize_info* CLottPrizeData::addPrizeData(std::unique_ptr<tag_lott_prize_info> prize) {
    if (!prize) return nullptr;
    if (tag_lott_prize_info* old = valueLottPrizeInfoById(prize->GiftId)) {
        // Updated in place: earlier pointers stay valid, and the position stays the same even if
        // the chance changes.
        old->Dscp = std::move(prize->Dscp);
        old->Chance = prize->Chance;
        return old;
    }
    m_vecPrize.push_back(std::move(prize));
    return m_vecPrize.back().get();
}

void CLottPrizeData::sortPrizeData() { sortOwned(m_vecPrize, sortLottPrizeInfo); }

std::string CLottPrizeData::getLotterGiftList() const {
    std::string out;
    // After sortPrizeData this runs from smallest to largest chance: ids 7 (chance 50) and 3
    // (chance 10) give "3,7".
    for (auto it = m_vecPrize.rbegin(); it != m_vecPrize.rend(); ++it) {
        if (!out.empty()) out += ',';
        out += std::to_string((*it)->GiftId);
    }
    return out;
}

} // namespace GEngine
