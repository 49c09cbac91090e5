#pragma once
#include <vector>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CLotteryPrizeCell;

// The six prizes of the wheel in list order (highest chance first), each row
// with its own colour mark; the won prize's row is lit.
class CLotteryPrizeList : public CFrame {
public:
    static constexpr int kRows = 6;
    // The colour mark of each row, by row.
    static constexpr int kMarks[kRows] = {8166, 8167, 8164, 8169, 8168, 8165};

    CLotteryPrizeList(int width, int height);

    void onCreate() override;
    void createPrizeList();
    // Row i shows prize i of the sorted list; rows without one keep theirs.
    void updateList();
    // Every row of the gift is lit; the last row when none has it.
    void winPrize(unsigned giftId);
    void clearWinState(unsigned giftId);
    void clearWinState();

    const std::vector<CLotteryPrizeCell*>& rows() const { return m_rows; }

private:
    std::vector<CLotteryPrizeCell*> m_rows;  // children
};

} // namespace GEngine
