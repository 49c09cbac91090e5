#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

namespace {

// The info centre. Paths from the screen: 200 its panel; in it 300 the title
// bar (401 its close button), 301 the menu (401 its buttons: 411 the info form,
// 412 the messages, 413 and 415 the tasks, 419 排行, 422 比赛, 423 勋章, 424 and
// 425 论坛 and 聊天, 501 图鉴, 510 帮助), 302 the message panel (311 the tab
// strip, #0 to #4; then the kinds' lists in the order they were first shown,
// each with #0 its rows, #0 the first, and #1 its footer: the page spinner, #0
// the next page and #2 the one before, after the write button 98 where the list
// has one; a message opens its detail, the centre's child #mess) and 303 the info
// form (335 to 338 its buttons). The centre opens on the message panel once the
// day gift is taken (the first tap on 消息 takes it).
void infoCentreRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::InfoCentre;
    const std::string menu = "200/301/401/";
    const std::string mess = "200/302/";
    for (int button = 335; button <= 338; ++button)
        rows.push_back({"the info form's button", at, {tap(menu + "411"), tap("200/303/" + std::to_string(button))}});
    for (int tab = 0; tab < 5; ++tab) {
        TourRow row{"a message tab, its pages, its write button, a message", at,
                    {tap(menu + "412"), tap(mess + "311/#" + std::to_string(tab))}};
        for (int list = 1; list <= 5; ++list) {
            const std::string at = mess + "#" + std::to_string(list) + "/";
            for (const char* step : {"#1/#0/#0", "#1/#0/#2", "#1/#1/#0", "#1/#1/#2", "#0/#0"})
                row.steps.push_back(tapIfShown(at + step));
            // The message in full, when the list opens one: its pages, its close.
            for (const char* step : {"3405/#0", "3405/#2", "3408"})
                row.steps.push_back(tapIfShown(std::string("#mess/#0/") + step));
        }
        rows.push_back(row);
        // The write button, alone: its box or the shop stays for the tidying.
        TourRow write{"a message tab's write button", at, {tap(menu + "412"), tap(mess + "311/#" + std::to_string(tab))}};
        for (int list = 1; list <= 5; ++list)
            write.steps.push_back(tapIfShown(mess + "#" + std::to_string(list) + "/#1/98"));
        rows.push_back(write);
    }
    const std::vector<TourRow> more = {
        {"the task tab", at, {tap(menu + "413")}},
        {"the task button", at, {tap(menu + "415")}},
        {"排行 and its close button", at, {tap(menu + "419"), tap("200/300/401")}},
        {"比赛", at, {tap(menu + "422")}},
        {"勋章", at, {tap(menu + "423")}},
        {"论坛", at, {tapIfShown(menu + "424")}},
        {"聊天", at, {tapIfShown(menu + "425")}},
        {"帮助", at, {tap(menu + "510")}},
        {"图鉴", at, {tap(menu + "501")}},
        {"the info centre's close button", at, {tap("200/300/401")}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
}

// The atlas over the centre. Paths from the dialog (26): 201 its board; in it #1
// the kinds (500 the cells, #0 the first, then by number; #1/#0 the page spinner,
// #0 the next page and #2 the one before), 2602 the task list, 2603 the variation
// list of the selected kind and 301 the close button.
void atlasRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Atlas;
    const std::string board = "@26/201/";
    const std::string kinds = board + "#1/";
    rows.push_back({"the atlas's pages", at, {tapIfShown(kinds + "#1/#0/#0"), tapIfShown(kinds + "#1/#0/#2")}, {3608}});
    // Each kind's detail, then its variation list (or the toast that it has none).
    for (int cell = 0; cell < 9; ++cell) {
        const std::string path = kinds + "500/" + (cell == 0 ? std::string("#0") : std::to_string(cell));
        rows.push_back({"a kind's detail and its variation list", at, {tapIfShown(path), tap(board + "2603")}});
    }
    const std::vector<TourRow> more = {
        {"the task list", at, {tap(board + "2602")}, {3609}},
        {"the atlas's close button", at, {tap(board + "301")}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
}

// The task list over the atlas. Paths from the dialog (38): #0 its board; in it
// #1/#0/3802 the claim button amid the kinds, 3803 the reward, 3804 the
// description, #4 the page spinner (#0 the next page, #2 the one before) and
// 3801 the close button.
void atlasTaskRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::AtlasTasks;
    const std::string board = "@38/#0/";
    const std::string claim = board + "#1/#0/3802";
    const std::vector<TourRow> tasks = {
        {"the reward", at, {tap(board + "3803")}},
        {"the description", at, {tap(board + "3804")}},
        {"claim on the first page", at, {tap(claim)}, {3610}},
        {"the next task, claim", at, {tapIfShown(board + "#4/#0"), tap(claim)}, {3610}},
        {"the last task, claim", at, {tapIfShown(board + "#4/#0"), tapIfShown(board + "#4/#0"), tap(claim)}, {3610}},
        {"the task before", at, {tapIfShown(board + "#4/#0"), tapIfShown(board + "#4/#2")}},
        {"the task list's close button", at, {tap(board + "3801")}},
    };
    rows.insert(rows.end(), tasks.begin(), tasks.end());
}

// The variation list over the atlas. Paths from the dialog (42): #0 its board;
// in it #1 to #4 the pairs, #5 the page spinner (#0 the next page, #2 the one
// before) and 4201 the close button.
void variationRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Variations;
    const std::string board = "@42/#0/";
    const std::vector<TourRow> variations = {
        {"the variation list's pages", at, {tapIfShown(board + "#5/#0"), tapIfShown(board + "#5/#2")}},
        {"a pair", at, {tap(board + "#1")}},
        {"the variation list's close button", at, {tap(board + "4201")}},
    };
    rows.insert(rows.end(), variations.begin(), variations.end());
}

} // namespace

void infoCentreScreenRows(std::vector<TourRow>& rows) {
    infoCentreRows(rows);
    atlasRows(rows);
    atlasTaskRows(rows);
    variationRows(rows);
}

} // namespace tillora::test
