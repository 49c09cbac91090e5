#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The store. Paths from the screen: 200 its panel; in it 300 the title bar (401
// its close button), 301 the goods browser (401 the tabs: 501 eggs, 502 feed,
// 503 tools, 504 decorations, 505 products; 402 the grid: 500 the cells by
// number, #1 the footer with 403 the compose button and #1 the page spinner,
// #0 plus and #2 minus) and 302 the detail panel (400 the action row: 501
// hatch, 502 sell eggs, 504 sell products, 102 use feed, 503 use a tool, 117 put
// up or take down, 118 the shop; 410/#0 the count spinner, #0 plus and #2 minus;
// 119 sell all; 120 the preview). A box a row leaves open is answered 取消
// after it; the compound dialog (40, #0 its board with 4001 the close button) and the
// preview (21, 115 its return button) are closed in the row.
void storeScreenRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Store;
    const auto tab = [](int id) { return tap("200/301/401/" + std::to_string(id)); };
    const auto cell = [](int k) { return tapIfShown("200/301/402/500/#" + std::to_string(k)); };
    const auto panel = [](const std::string& path) { return tapIfShown("200/302/" + path); };
    const TourStep nextPage = tapIfShown("200/301/402/#1/#1/#0");
    const TourStep closeCompound = tapIfShown("@40/#0/4001");
    const TourStep closePreview = tapIfShown("@21/115");
    const std::vector<int> toolActs = {3406, 3407, 3410, 3412, 3422, 3423, 3509, 3510};
    // Every egg: hatched, or the box of a kind above the player's level.
    for (int k = 0; k < 3; ++k) rows.push_back({"蛋, 孵化", at, {tab(501), cell(k), panel("400/501")}, {3401}});
    const std::vector<TourRow> more = {
        {"蛋, the count's + and −", at, {tab(501), cell(0), panel("410/#0/#0"), panel("410/#0/#2")}},
        {"蛋, 出售 asks first", at, {tab(501), cell(0), panel("400/502")}},
        {"产品, the count's − and +", at, {tab(505), cell(0), panel("410/#0/#2"), panel("410/#0/#0")}},
        {"产品, 全部出售", at, {tab(505), panel("119")}},
        {"产品, 合成 and close", at, {tab(505), tap("200/301/402/#1/403"), closeCompound}},
        {"饲料, 商店 and back", at, {tab(502), cell(0), panel("400/118")}},
        {"装饰, 收起 and 摆放", at, {tab(504), cell(0), panel("400/117"), panel("400/117")}, {3410}},
        {"装饰, 预览 and back", at, {tab(504), cell(0), panel("400/117"), panel("120"), closePreview}, {3410}},
        {"道具, the next page and back", at, {tab(503), nextPage, tapIfShown("200/301/402/#1/#1/#2")}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    // Every product sold: at once, or after the box of a higher class.
    for (int k = 0; k < 5; ++k) rows.push_back({"产品, 出售", at, {tab(505), cell(k), panel("400/504")}, {3302}});
    rows.push_back({"the close button", at, {tap("200/300/401")}});
    // Every feed and tool used as its type says; the track tool's preview.
    // Using a feed opens the trough (11) over the store: 202 closes it.
    for (int k = 0; k < 4; ++k)
        rows.push_back({"饲料, 使用, the trough's close", at, {tab(502), cell(k), panel("400/102"), tapIfShown("@11/202")}});
    for (int page = 0; page < 2; ++page)
        for (int k = 0; k < 10; ++k) {
            std::vector<TourStep> steps = {tab(503)};
            if (page == 1) steps.push_back(nextPage);
            steps.push_back(cell(k));
            steps.push_back(panel("120"));
            steps.push_back(closePreview);
            steps.push_back(panel("400/503"));
            steps.push_back(closeCompound);
            rows.push_back({"道具, 使用", at, steps, toolActs});
        }
}

} // namespace tillora::test
