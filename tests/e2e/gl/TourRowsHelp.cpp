#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The login gift (@32) over the welcome screen: 1 its holder, 2 the panel, 5 its
// close button. It comes with the welcome pull of the scenarios that have one.
void loginGiftRows(std::vector<TourRow>& rows) {
    rows.push_back({"the login gift's close button", TourStop::Welcome, {tapIfShown("@32/1/2/5")}});
    rows.push_back({"the login gift's close button, where it stands", TourStop::LoginGift, {tap("@32/1/2/5")}});
}

// The help pages (@22): #0 the screen, 5 the panel; in it 2/3 the page spinner
// (#0 the next page, #2 the one before), 1 the page (a tap stops the turning)
// and 4 the close button, which show once the panel has slid in.
void helpPageRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::HelpPages;
    const std::string panel = "@22/#0/5/";
    const std::vector<TourRow> help = {
        {"the help pages' next page and the one before", at, {tap(panel + "2/3/#0"), tap(panel + "2/3/#2")}},
        {"a help page stops the turning", at, {tap(panel + "1")}},
        {"the help pages' close button", at, {tap(panel + "4")}},
    };
    rows.insert(rows.end(), help.begin(), help.end());
}

// The task line opens the info centre's task tab and, for the early tasks, the
// task's help pages (the tour closes them as it tidies up).
void taskLineRows(std::vector<TourRow>& rows) {
    rows.push_back({"the task line", TourStop::OwnRanch, {tapIfShown("229")}});
}

} // namespace tillora::test
