#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

namespace {
// The close button of the help pages (@22: #0 the screen, 5 the panel, 4 its
// close button; see ClientTour::claimFinishedTask for the rest of it).
const std::string kHelpClose = "@22/#0/5/4";
} // namespace

// The login gift (@32) over the welcome screen: 1 its holder, 2 the panel, 5 its
// close button. It comes with the welcome pull of the scenarios that have one.
void loginGiftRows(std::vector<TourRow>& rows) {
    rows.push_back({"the login gift's close button", TourStop::Welcome, {tapIfShown("@32/1/2/5")}});
}

// The task line opens the info centre's task tab and the task's help pages.
void taskLineRows(std::vector<TourRow>& rows) {
    rows.push_back({"the task line, then the help pages' close", TourStop::OwnRanch, {tap("229"), tap(kHelpClose)}});
}

} // namespace tillora::test
