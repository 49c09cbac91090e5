#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/ActSystemType.h"
#include "FzClient/shopFrame/GridContent.h"

namespace GEngine {

class CBaseData;
struct tag_base_obj;
struct tag_base_shop_data;
struct tag_user_info;

// What the shop decides from the data pool's facts: the grid's pages and places,
// what a goods cell shows, whether and how many goods can be bought, and where the
// top-up goes. Plain functions of their arguments; callers read the pool under
// the game lock.
namespace shoprules {

// The grid: 2 rows of 5 goods a page.
constexpr int kRows = 2;
constexpr int kColumns = 5;
constexpr int kPerPage = kRows * kColumns;

// Purchase counts stay within 0 .. kMaxCount; the minus button works from 2 up to it.
constexpr int kMaxCount = 32768;
// The match doctor: its count steps five times as far.
constexpr uint32_t kDoctorId = 13101;
constexpr int kDoctorStepFactor = 5;
// Base feed of type 0 is bought by the 50.
constexpr int kBulkFeedType = 0;
constexpr int kBulkFeedStep = 50;
// Scene parameter: how many pieces of a limited good one player may buy.
constexpr int kLimitedParam = 9;

// Sale states of a shop record.
enum : uint32_t {
    STATE_ON_SALE = 0,
    STATE_LIMITED = 1,
    STATE_SOLD_OUT = 2,  // and above
};

// Results of the purchase checks: 0 when the purchase can go ahead, else the
// language text that says why not.
enum : int {
    RESULT_OK = 0,
    RESULT_NO_GOODS = -1,
    TEXT_LEVEL_LOW = 10016,
    TEXT_QVB_SHORT = 32881,
    TEXT_GOLD_SHORT = 32882,
    TEXT_BOUGHT_FOR_QVB = 51016,
    TEXT_BOUGHT_FOR_GOLD = 51017,
    TEXT_NO_GOODS = 51018,
    TEXT_NOT_ON_SALE = 53203,
    TEXT_LIMIT_REACHED = 53204,
    TEXT_TOP_UP_TITLE = 53324,
    TEXT_NO_PAYMENT = 53443,
};

// Pictures of the grid.
constexpr int kEmptyPicture = 19999;
constexpr int kBadgeBase = 8163;
constexpr int kTopGradeBadge = 8301;
constexpr int kTopGrade = 10;

// "%d" of the gold price, "%dk" of the thousands above 9999; without a gold price
// the QvB price, "%d.0" below 100.
std::string priceText(uint32_t gold, uint32_t qvb);
// The grade badge of a colour grade: 8301 for 10, else 8163 + grade.
int badgeTexture(int grade);

// Pages for that many goods (0 for none).
int pageCount(size_t goods);
// A place of the grid: page from 1, position 0..9.
struct Place {
    int page = 1;
    int pos = 0;
};
// The place of the item at index i of its list.
Place placeOfIndex(size_t index);
// The place asked for, on a list of that many goods: a page past the last becomes
// 1, a position past the page's last cell 0.
Place placeByIndex(size_t goods, int page, int pos);

// Tab index 0..3 of a kind (feed 1, tools 2, decorations 3, anything else 0), and
// the kind of a tab.
int tabOfKind(int kind);
int kindOfTab(int tab);

// What a cell of the shop grid shows for the item of that kind (null: an empty,
// hidden cell).
GridContent cellContent(const tag_base_shop_data* item, int kind, const CBaseData& base);

// Whether the goods are paid in gold (they have a gold price), their price in that
// currency, and what the player holds of it.
bool paidInGold(const tag_base_shop_data& item);
long long unitPrice(const tag_base_shop_data& item);
long long moneyFor(const tag_base_shop_data& item, const tag_user_info& user);
// count x price, in 64 bits.
long long totalPrice(const tag_base_shop_data& item, long long count);

// The checks of a purchase of count pieces, in order: no goods, level, sale
// state, money for count pieces in the currency paid.
int isValidPurchase(const tag_base_shop_data* item, const tag_user_info& user, long long count = 1);

// The count after one more press of +: 0 with next set, or why not (next left
// alone). kind is the shown kind; limit is the scene parameter of limited goods.
// Money left is worked out signed, so a player who holds less than count x price
// is refused rather than offered more.
int nextPurchaseCount(const tag_base_shop_data* item, int kind, const tag_user_info& user, int count, int limit,
                      int& next);
// The count after one press of -: one less from 2 up to kMaxCount, else the same.
int decreasedCount(int count);
// The count the count row starts from: 0 when the player cannot buy even one
// (level, money in the currency paid, sale state), else count.
int shownCount(const tag_base_shop_data& item, const tag_user_info& user, int count);

// Whether a QvB shortfall at the count's + button offers the top-up box (else
// text 53443): only the first of the two channels with a payment switch waits for
// it. The top-up button and the purchase button go by mainrules::paymentOpen.
bool spinnerOffersTopUp(int channel, int paymentState);

// The base record of goods of a shop kind, or null.
const tag_base_obj* baseGoods(const CBaseData& base, int kind, uint32_t objId);

} // namespace shoprules

} // namespace GEngine
