#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The friends screen. Paths from the screen: 200 its panel; in it 300 the title
// bar (401 its close button), 301 the button column (#1 找好友, #2 随机加友,
// #3 查找玩家, #4 邀请好友, #5 the switch to the requests and back), 302 the
// grid (400 the cells, 500 on, a cell's #7 its delete button; #2 the spinner,
// #0 plus and #2 minus), 303 the request table (500 its cells, #0 the first,
// then by number; 83 the request, #3 decline and #4 accept) and 31 the
// find-friend dialog (#0 its panel: #1 close, 310 the candidates laid out as
// the requests, #3 add; #1 the footer: #0 换一批, #1 the spinner). A box a row
// leaves open is answered 取消 after it, so the friends stay as they are.
void friendsScreenRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Friends;
    const std::string column = "200/301/";
    const std::string grid = "200/302/400/";
    const std::string requests = "200/303/500/";
    const std::string dialog = "200/31/#0/";
    const std::string candidates = dialog + "310/";
    const auto cellOf = [](int k) { return k == 0 ? std::string("#0") : std::to_string(k); };
    // First: the random friend heads the grid with a delete button of their own.
    rows.push_back({"随机加友", at, {tap(column + "#2")}, {3100, 3110}});
    for (int cell = 0; cell < 6; ++cell)
        rows.push_back({"删除 of a friend", at, {tapIfShown(grid + std::to_string(500 + cell) + "/#7")}});
    const std::vector<TourRow> more = {
        // The game's own friend on the first page has no delete button; on the
        // next page that cell holds a player.
        {"the next page of friends, 删除 there", at, {tap("200/302/#2/#0"), tapIfShown(grid + "501/#7")}, {3110}},
        {"the page of friends before", at, {tap("200/302/#2/#2")}, {3110}},
        {"查找玩家", at, {tap(column + "#3")}},
        {"邀请好友", at, {tapIfShown(column + "#4")}},
        {"the close button", at, {tap("200/300/401")}},
        {"a friend's ranch from the grid", at, {tap(grid + "501")}},
        {"好友请求 and back to the list", at, {tap(column + "#5"), tap(column + "#5")}, {3108, 3110}},
        {"找好友 and close", at, {tap(column + "#1"), tap(dialog + "#1")}, {3102, 3110}},
        {"找好友, 换一批", at, {tap(column + "#1"), tap(candidates + "#1/#0"), tap(dialog + "#1")}, {3102, 3110}},
        {"找好友, its pages", at,
         {tap(column + "#1"), tapIfShown(candidates + "#1/#1/#0"), tapIfShown(candidates + "#1/#1/#2"),
          tap(dialog + "#1")},
         {3102, 3110}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    // Each request's buttons, the table staying up between the rows (the box a
    // row leaves is answered 取消), then back to the list.
    for (int cell = 0; cell < 2; ++cell) {
        const std::string request = requests + cellOf(cell) + "/83/";
        rows.push_back({"好友请求, decline one", at, {tap(column + "#5"), tapIfShown(request + "#3")}, {3108}});
        rows.push_back({"好友请求, accept one", at, {tapIfShown(request + "#4")}});
        rows.push_back({"好友请求, back to the list", at, {tap(column + "#5")}, {3108, 3110}});
    }
    for (int cell = 0; cell < 6; ++cell)
        rows.push_back({"找好友, add a candidate", at,
                        {tap(column + "#1"), tapIfShown(candidates + "500/" + cellOf(cell) + "/83/#3")},
                        {3102, 3110}});
}

} // namespace tillora::test
