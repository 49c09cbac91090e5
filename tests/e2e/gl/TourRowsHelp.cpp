#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The login gift (@32) over the welcome screen: 1 its holder, 2 the panel, 5 its
// close button. It comes with the welcome pull of the scenarios that have one.
void loginGiftRows(std::vector<TourRow>& rows) {
    rows.push_back({"the login gift's close button", TourStop::Welcome, {tapIfShown("@32/1/2/5")}});
}

// The task line opens the info centre's task tab and, for the early tasks, the
// task's help pages (the tour closes them as it tidies up).
void taskLineRows(std::vector<TourRow>& rows) {
    rows.push_back({"the task line", TourStop::OwnRanch, {tapIfShown("229")}});
}

} // namespace tillora::test
