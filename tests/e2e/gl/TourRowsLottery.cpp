#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The lottery. Paths from the screen: 200 its panel; in it 300 the title bar
// (401 its close button, hidden while the wheel turns), #1 the wheel's frame
// (4701 the draw button), 4702 the fresh prize list and 4703 the rules. The tour
// waits for the wheel to come to rest after a draw. A box a row leaves open is
// answered 取消 after it.
void lotteryScreenRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Lottery;
    const std::vector<TourRow> lottery = {
        {"抽奖, the wheel turns and stops on the prize", at, {tap("200/#1/4701")}},
        {"抽奖 again", at, {tap("200/#1/4701")}},
        {"抽奖 once more (the tickets are spent)", at, {tap("200/#1/4701")}},
        {"刷新 the prizes", at, {tap("200/4702")}},
        {"刷新 the prizes, 确定", at, {tap("200/4702"), boxYes()}},
        {"the rules", at, {tap("200/4703")}},
        {"the lottery's close button", at, {tap("200/300/401")}},
    };
    rows.insert(rows.end(), lottery.begin(), lottery.end());
}

} // namespace tillora::test
