#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

// The shop. Paths from the screen: 200 its panel; in it 300 the title bar (401
// its close button), 301 the goods browser (401 the tab strip, 501 to 504 the
// animals, feed, tools and decorations tabs; 402 the grid, 500 its cells, #0
// the first, then by number; #1/#0 the page spinner, #0 the next page and #2
// the one before; 403 the top-up button) and 302 the detail panel (400 its
// buttons: 501 an animal's purchase, else #0 purchase and #1 a decoration's
// preview; 410/#0 the count spinner, #0 plus and #2 minus). The shop opens on
// the animals tab every time. A box a row leaves open is answered 取消 after it.
void shopScreenRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Shop;
    const std::string tabs = "200/301/401/";
    const std::string grid = "200/301/402/";
    const std::string panel = "200/302/";
    const std::string spinner = panel + "410/#0/";
    // The purchase of an animal has a view id of its own.
    const auto purchase = [&](int tab) { return panel + (tab == 501 ? "400/501" : "400/#0"); };
    for (int tab = 501; tab <= 504; ++tab) {
        rows.push_back({"a tab and its pages", at,
                        {tap(tabs + std::to_string(tab)), tapIfShown(grid + "#1/#0/#0"), tapIfShown(grid + "#1/#0/#2")},
                        {3288}});
        // The second goods of the tab, two more of them, one less, bought.
        rows.push_back({"a tab, a goods, plus twice, minus, purchase", at,
                        {tap(tabs + std::to_string(tab)), tapIfShown(grid + "500/1"), tapIfShown(spinner + "#0"),
                         tapIfShown(spinner + "#0"), tapIfShown(spinner + "#2"), tap(purchase(tab))},
                        {3288}});
        rows.push_back({"a tab, its first goods bought", at,
                        {tap(tabs + std::to_string(tab)), tap(grid + "500/#0"), tap(purchase(tab))}, {3288}});
    }
    const std::vector<TourRow> more = {
        {"充值", at, {tap("200/301/403")}},
        // The decoration shows on the own ranch with the shop hidden; its return
        // button (21/115) brings the shop back on the same goods.
        {"a decoration's preview and its return", at,
         {tap(tabs + "504"), tap(grid + "500/#0"), tap(panel + "400/#1"), tap("@21/115")}},
        {"the shop's close button", at, {tap("200/300/401")}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
}

} // namespace tillora::test
