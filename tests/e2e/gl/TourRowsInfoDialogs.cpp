#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The info centre's dialogs inside the centre: the message detail from the
// own ranch's 消息 (203/301), which shows the news (200 the centre's panel,
// 200/302/#2 the news list, #0 its rows); the avatar picker and the weather
// panel from the info form (200/303: 335 头像, 336 天气), which the status bar
// (213) opens. The message detail (#1, first made), the avatar picker (13) and
// the weather panel (14) are the centre's own children, #0 their board.
void infoDialogRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::OwnRanch;
    const std::string centre = "203/301";
    const std::string form = "200/303/";
    const std::string statusBar = "213";
    const std::string avatars = "13/#0/";
    const std::string grid = avatars + "1305/";
    const std::string detail = "#1/#0/";
    const std::vector<TourRow> more = {
        {"消息, a news item in full, its pages, 关闭", at,
         {tap(centre), tapIfShown("200/302/#2/#0/0"), tapIfShown(detail + "3405/#0"), tapIfShown(detail + "3405/#2"),
          tapIfShown(detail + "3408")}},
        {"the status bar, 头像, its pages, an avatar, 取消", at,
         {tap(statusBar), tap(form + "335"), tap(grid + "1351/#0"), tap(grid + "1351/#0"), tap(grid + "1351/#2"),
          tap(grid + "1352/#3"), tap(avatars + "1304")}},
        {"the status bar, 头像, the avatar in use, 确定", at, {tap(statusBar), tap(form + "335"), tap(grid + "1352/#0"), tap(avatars + "1303")}},
        {"the status bar, 头像, the title bar's close", at, {tap(statusBar), tap(form + "335"), tap(avatars + "1301/401")}},
        // Without a weather tool 设置天气 only says so and the panel stays.
        {"the status bar, 天气, 设置天气", at, {tap(statusBar), tap(form + "336"), tap("14/#0/1410"), tapIfShown("14/#0/1412")}},
        {"the status bar, 天气, 关闭", at, {tap(statusBar), tap(form + "336"), tap("14/#0/1412")}},
        {"the status bar, 天气, 天气魔方", at, {tap(statusBar), tap(form + "336"), tapIfShown("14/#0/1411"), tap("14/#0/1412")},
         {3407}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
}

} // namespace tillora::test
