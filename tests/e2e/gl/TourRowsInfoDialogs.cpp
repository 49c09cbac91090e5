#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The info centre's own dialogs: the avatar picker (13) and the weather panel
// (14) from the info form (menu 411, the form 200/303: 335 头像, 336 天气), and
// the message detail (#mess) from a message of the lists (menu 412), each the
// centre's child, #0 its board.
void infoDialogRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::InfoCentre;
    const std::string menu = "200/301/401/";
    const std::string form = "200/303/";
    const std::string avatars = "13/#0/";
    const std::string grid = avatars + "1305/";
    const std::string detail = "#mess/#0/";
    std::vector<TourRow> more = {
        {"头像, its pages, an avatar, 取消", at,
         {tap(menu + "411"), tap(form + "335"), tap(grid + "1351/#0"), tap(grid + "1351/#0"), tap(grid + "1351/#2"),
          tap(grid + "1352/#3"), tap(avatars + "1304")}},
        {"头像, the avatar in use, 确定", at, {tap(menu + "411"), tap(form + "335"), tap(grid + "1352/#0"), tap(avatars + "1303")}},
        {"头像, the title bar's close", at, {tap(menu + "411"), tap(form + "335"), tap(avatars + "1301/401")}},
        // Without a weather tool 设置天气 only says so and the panel stays.
        {"天气, 设置天气", at, {tap(menu + "411"), tap(form + "336"), tap("14/#0/1410"), tapIfShown("14/#0/1412")}},
        {"天气, 关闭", at, {tap(menu + "411"), tap(form + "336"), tap("14/#0/1412")}},
        {"天气, 天气魔方", at, {tap(menu + "411"), tap(form + "336"), tapIfShown("14/#0/1411"), tap("14/#0/1412")}, {3407}},
    };
    // A left message (the fifth tab) in full shows every button the detail
    // has: 拜访, 回复 and 删除 each leave it. Its pages and its close are
    // tapped by the centre's message rows for every tab.
    for (const char* button : {"3406", "3407", "3409"}) {
        TourRow row{"a left message in full, then 拜访, 回复 or 删除", at, {tap(menu + "412"), tap("200/302/311/#4")}};
        for (int list = 1; list <= 5; ++list)
            row.steps.push_back(tapIfShown("200/302/#" + std::to_string(list) + "/#0/#0"));
        row.steps.push_back(tap(detail + button));
        more.push_back(row);
    }
    rows.insert(rows.end(), more.begin(), more.end());
}

} // namespace tillora::test
