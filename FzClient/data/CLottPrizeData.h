#pragma once
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace GEngine {

// A prize of the lottery wheel. The description is GBK.
struct tag_lott_prize_info {
    std::string Dscp;
    uint32_t GiftId = 0;
    uint32_t Chance = 0;
};

// Comparison of the prize list: larger chance first (unsigned).
bool sortLottPrizeInfo(const tag_lott_prize_info& a, const tag_lott_prize_info& b);

// The lottery's prizes and prices.
class CLottPrizeData {
public:
    static constexpr uint32_t kDefaultGold = 200;
    static constexpr uint32_t kDefaultQvB = 19;

    int getLottPrizeInfoSize() const { return static_cast<int>(m_vecPrize.size()); }
    tag_lott_prize_info* valueLottPrizeInfoByIndex(int i) const { return valueOwnedByIndex(m_vecPrize, i); }
    tag_lott_prize_info* valueLottPrizeInfoById(uint32_t giftId) const;
    // Appends (taken), or copies description and chance into the prize with the
    // same gift id (the one given is dropped); returns the prize kept.
    tag_lott_prize_info* addPrizeData(std::unique_ptr<tag_lott_prize_info> prize);
    void clearPrizeData() { m_vecPrize.clear(); }
    // Stable, sortLottPrizeInfo.
    void sortPrizeData();
    // The gift ids, decimal, joined by "," in the reverse of the list order.
    std::string getLotterGiftList() const;

    uint32_t nGold = kDefaultGold;  // gold price of a draw
    uint32_t nQvB = kDefaultQvB;    // premium price

private:
    OwnedList<tag_lott_prize_info> m_vecPrize;
};

} // namespace GEngine
