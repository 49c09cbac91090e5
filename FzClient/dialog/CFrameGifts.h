#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CFrameDayGift;

// The six days of the login series side by side. 480 x 120.
class CFrameGifts : public CFrame {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 120;
    static constexpr int kCells = 6;
    // The cells have view ids kFirstCellId + day - 1.
    enum { ID_ROW = 1, kFirstCellId = 11 };

    CFrameGifts();
    void onCreate() override;
    // Every cell from the data pool, days 1 to 6.
    void updateState();
    // The cell of day 1 to 6, or null.
    CFrameDayGift* cell(int day) const;

private:
    CFrameDayGift* m_cells[kCells] = {};
};

} // namespace GEngine
