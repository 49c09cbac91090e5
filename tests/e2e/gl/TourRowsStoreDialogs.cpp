#include <string>
#include <vector>

#include "tests/e2e/gl/TourRows.h"

namespace tillora::test {

namespace {

// The compound dialog over the store. Paths from the dialog (40): #0 its board;
// in it #1 the page spinner (#0 the next recipe, #2 the one before), 4002 the
// compose button, #5/4003 the product's icon and 4001 the close button. The
// compose button answers by what the recipe lacks: the shortfall box (41: #0
// its board, 4101 OK), the box that leads to the shop for the tool, or the
// compound act. The recipes open at the player's level, one a page.
void compoundRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::Compound;
    const std::string board = "@40/#0/";
    const TourStep next = tapIfShown(board + "#1/#0");
    const TourStep shortfallOk = tapIfShown("@41/#0/4101");
    // Each recipe's compose button, the box it opens answered: 取消 for the
    // tool's way to the shop, OK for the shortfall.
    for (int page = 0; page < 4; ++page) {
        TourRow row{"a recipe, 合成", at, {}, {3421}};
        for (int k = 0; k < page; ++k) row.steps.push_back(next);
        row.steps.push_back(tap(board + "4002"));
        row.steps.push_back(shortfallOk);
        rows.push_back(row);
        TourRow info{"a recipe, its product's description", at, {}};
        for (int k = 0; k < page; ++k) info.steps.push_back(next);
        info.steps.push_back(tapIfShown(board + "#5/4003"));
        info.steps.push_back(shortfallOk);
        rows.push_back(info);
    }
    const std::vector<TourRow> more = {
        {"the recipe before wraps to the last, the next back to the first", at,
         {tapIfShown(board + "#1/#2"), next}},
        {"the compound dialog's close button", at, {tap(board + "4001")}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
}

// The sell-all dialog over the store (27): 303 the class bar (#0 and #1 the
// classes, #0 of each its box), 301 OK, 302 取消. OK sells what the ticked classes hold.
void saleAllRows(std::vector<TourRow>& rows) {
    const TourStop at = TourStop::SaleAll;
    const std::vector<TourRow> sale = {
        {"the sell-all dialog's 取消", at, {tap("@27/302")}},
        {"the second class ticked and off", at, {tapIfShown("@27/303/#1/#0"), tapIfShown("@27/303/#1/#0")}},
        {"the first class off, OK asks for a class", at, {tapIfShown("@27/303/#0/#0"), tap("@27/301")}, {3301}},
        // Last: the sale leaves nothing to sell.
        {"both classes, OK sells them", at, {tapIfShown("@27/303/#1/#0"), tap("@27/301")}, {3301}},
    };
    rows.insert(rows.end(), sale.begin(), sale.end());
}

// The gift dialog over the store for a gift (39): 301 OK sends the gift, 302
// 取消. The store for a gift: its tabs and cells as the own store's, the give
// button of the item shown (302/100/121).
void giftRows(std::vector<TourRow>& rows) {
    const std::vector<TourRow> gift = {
        {"the gift dialog's 取消", TourStop::Gift, {tap("@39/302")}},
        {"the gift dialog's OK", TourStop::Gift, {tap("@39/301")}, {3303}},
        {"the store for a gift: the first feed, its give button where it may be given", TourStop::GiftStore,
         {tap("200/301/401/502"), tapIfShown("200/301/402/500/#0"), tapIfShown("200/302/100/121")}},
        {"the store for a gift's close button", TourStop::GiftStore, {tap("200/300/401")}},
    };
    rows.insert(rows.end(), gift.begin(), gift.end());
}

} // namespace

void storeDialogRows(std::vector<TourRow>& rows) {
    compoundRows(rows);
    saleAllRows(rows);
    giftRows(rows);
}

} // namespace tillora::test
