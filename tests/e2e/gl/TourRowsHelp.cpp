#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

namespace {
// The help pages (@22): #0 the screen, 5 the panel; in it 1 the page, 2 the
// counter (3 its spinner: #0 on, #2 back) and 4 the close button.
const std::string kHelpPanel = "@22/#0/5/";
} // namespace

// The login gift (@32) over the welcome screen: 1 its holder, 2 the panel, 5 its
// close button. It comes with the welcome pull of the scenarios that have one.
void loginGiftRows(std::vector<TourRow>& rows) {
    rows.push_back({"the login gift's close button", TourStop::Welcome, {tapIfShown("@32/1/2/5")}});
}

// After the harvest the main task is done: a second later the task-finished box
// (@50, its board 1: 4 确定, 5 取消) offers its reward; the claim opens the info
// centre on its task tab and the next task's help pages, turned and closed.
void taskFinishedRows(std::vector<TourRow>& rows) {
    rows.push_back({"the task-finished box's 确定, then the help pages' page, arrows and close",
                    TourStop::OwnRanch,
                    {tap("@50/1/4"), tap(kHelpPanel + "1"), tap(kHelpPanel + "2/3/#0"), tap(kHelpPanel + "2/3/#2"),
                     tap(kHelpPanel + "4")},
                    {3427}});
}

// The task line opens the info centre's task tab and the task's help pages.
void taskLineRows(std::vector<TourRow>& rows) {
    rows.push_back({"the task line, then the help pages' close", TourStop::OwnRanch, {tap("229"), tap(kHelpPanel + "4")}});
}

} // namespace tillora::test
