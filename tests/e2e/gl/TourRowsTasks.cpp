#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The task screens, from the own ranch through the info centre (203/301, its
// panel 200): the menu (301/401) has 任务 (413) for the task tab (304: 3046 领取,
// 3047 详情, 3051 the guide button) and 活动任务 (415) for the task screen (@17:
// #0 its board, 1710 close, #1 the detail area with the action button 1707);
// the text window is @16 (#0 its board, 1603 OK).
void taskScreenRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::OwnRanch;
    const std::vector<TourStep> tab = {tap("203/301"), tap("200/301/401/413")};
    const auto withTab = [&](std::vector<TourStep> more) {
        std::vector<TourStep> steps = tab;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const std::vector<TourRow> more = {
        {"任务, 详情 and the text window's 确定", at, withTab({tap("200/304/3047"), tap("@16/#0/1603")})},
        {"任务, the guide button", at, withTab({tapIfShown("200/304/3051")})},
        {"任务, 领取", at, withTab({tap("200/304/3046")}), {3426, 3427}},
        {"活动任务 and the task screen's close button", at,
         {tap("203/301"), tap("200/301/401/415"), tap("@17/#0/1710")}},
        {"活动任务, the first task's button", at,
         {tap("203/301"), tap("200/301/401/415"), tap("@17/#0/#1/1707"), tap("@17/#0/1710")},
         {3428}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
}

} // namespace tillora::test
