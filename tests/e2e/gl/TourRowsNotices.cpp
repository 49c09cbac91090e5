#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The small dialogs over the ranch and the breeding screen. Paths from the
// dialog ("@id"): the advert (37: 301 its link, 302 close), the VIP dialog (34:
// 301 the buy link, 302 close), the energy dialog (45: 301 the check box, 302
// its label, 303 close), the breed-error dialog (30: 301 确定, 302 取消). The
// advert shows as the own ranch's main screen first shows, so its row comes
// first; a dialog a row leaves open is closed after it.
void noticeRows(std::vector<TourRow>& rows) {
    const std::vector<TourRow> mine = {
        {"the advert: its link leaves it open, then 关闭", TourStop::OwnRanch,
         {tapIfShown("@37/301"), tapIfShown("@37/302")}},
        {"the VIP button, then 关闭", TourStop::OwnRanch, {tapIfShown("226/218"), tapIfShown("@34/302")}},
        {"the VIP button, then its buy link to the shop", TourStop::OwnRanch,
         {tapIfShown("226/218"), tapIfShown("@34/301")}},
        {"the energy button: the box on, its label off, 关闭", TourStop::OwnRanch,
         {tapIfShown("226/217"), tapIfShown("@45/301"), tapIfShown("@45/302"), tapIfShown("@45/303")}},
        {"the breeding screen's energy button: the box on and off, 关闭", TourStop::Breeding,
         {tapIfShown("200/301/402"), tapIfShown("@45/301"), tapIfShown("@45/301"), tapIfShown("@45/303")}},
        {"繁殖 of an animal that cannot breed again: the breed-error dialog's 取消", TourStop::CloseUp,
         {tap("204/303"), tapIfShown("@30/302")}},
        {"繁殖 of an animal that cannot breed again: the breed-error dialog's 确定", TourStop::CloseUp,
         {tap("204/303"), tapIfShown("@30/301")}},
    };
    rows.insert(rows.end(), mine.begin(), mine.end());
}

} // namespace tillora::test
