#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The ranch dialogs over the own and the friend's ranch, each opened by its
// command and closed by the row that opened it. Paths: @11 the feeding dialog
// (#2 its feed row with 203 the spinner, #0 plus and #2 minus; 201 添加, or 购买
// without feed, 202 关闭), @15 the expansion (1502 gold, 1501 premium, 1503
// 关闭), @29 clear tracks (#0 its board: 2901 确定, 2902 取消), which opens where
// a track has not run out yet.
void ranchDialogRows(std::vector<TourRow>& rows) {
    const TourStop own = TourStop::OwnRanch;
    const TourStop visit = TourStop::VisitedRanch;
    const std::vector<TourRow> dialogs = {
        {"喂食, the amount up and down, 关闭", own,
         {tap("205/303"), tapIfShown("@11/#2/203/#0"), tapIfShown("@11/#2/203/#2"), tap("@11/202")}},
        {"喂食, then 添加 (购买 without feed)", own, {tap("205/303"), tap("@11/201"), tapIfShown("@11/202")}, {3402}},
        {"扩建 with gold", own, {tap("205/305"), tap("@15/1502"), tapIfShown("@15/1503")}, {3513}},
        {"扩建 with the premium currency", own, {tap("205/305"), tap("@15/1501"), tapIfShown("@15/1503")}, {3513}},
        {"照顾, then 清扫 with the cleaning tool", own,
         {tap("205/302"), tap("230/302"), tapIfShown("@29/#0/2901"), tapIfShown("@29/#0/2902")}, {3509}},
        {"喂食 for the friend, then 添加", visit, {tap("206/303"), tap("@11/201"), tapIfShown("@11/202")}, {3403}},
        {"喂食 for the friend, the amount up and down", visit,
         {tap("206/303"), tapIfShown("@11/#2/203/#0"), tapIfShown("@11/#2/203/#2"), tap("@11/202")}},
    };
    rows.insert(rows.end(), dialogs.begin(), dialogs.end());
}

} // namespace tillora::test
