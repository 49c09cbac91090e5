#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The newcomer guide of the trial ranch as a guest walks it, in its order.
// Paths: @49 the phase box (1 its panel, 4 its OK); @48 the overlay frame (2 the
// register button; 1 the dimmed overlay, in it #copy the copy of the button a
// step points at: the close-up's back button, harvest, feed, the trough
// dialog's pour button; at the end 5 the trial-over menu, 6 back to the login,
// 7 register). Feeding and pouring are one row: a row's
// tidying up would close the trough dialog the last step points into.
void guideRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Guide;
    const TourStep ok = tap("@49/1/4");
    const std::string overlay = "@48/1/";
    const std::string copy = overlay + "#copy";
    const std::vector<TourRow> guide = {
        {"phase 1's box, 确定", at, {ok}},
        {"the register button, 取消", at, {tap("@48/2"), boxNo()}},
        {"the register button, 确定 asks for the registration", at, {tap("@48/2"), boxYes()}},
        {"an animal, as the tip says", at, {tapAnimal()}},
        {"the copy of the close-up's back button", at, {tap(copy)}},
        {"the copy of 收获", at, {tap(copy)}, {3503}},
        {"phase 2's box, 确定", at, {ok}},
        {"the copies of 喂食 and of the trough's pour button", at, {tap(copy), tap(copy)},
         {3402}},
        {"the end box, 确定", at, {ok}},
        {"the trial-over menu's register button", at, {tap(overlay + "5/7")}},
        {"the trial-over menu's way back to the login", at, {tap(overlay + "5/6")}},
    };
    rows.insert(rows.end(), guide.begin(), guide.end());
}

} // namespace tillora::test
