#pragma once
#include <string>

#include "FzClient/data/DataTypes.h"
#include "tests/support/ShopScreenTest.h"

namespace GEngine {
class CStoreFrame;
class CStoreItemFrame;
class StoreGridFrame;
class StoreItemStateFrame;
} // namespace GEngine

namespace tillora::test {

// The goods of the demo ranch's pack the store suites use.
namespace storegoods {
constexpr unsigned kCowEgg = 1001;       // 2 owned, 300 gold, cost 2
constexpr unsigned kDeerEgg = 1006;      // 1 owned, kind level 15
constexpr unsigned kAntler = 2006;       // class 2, 37 owned, 50 gold
constexpr unsigned kMilk = 2001;         // class 1, 5 owned
constexpr unsigned kBulkFeed = 3005;     // type 0, 130 owned, giftable
constexpr unsigned kPremiumFeed = 3002;  // type 2, not giftable
constexpr unsigned kGuardBell = 4011;    // type 10
constexpr unsigned kBreedCard = 11181;   // type 11
constexpr unsigned kFootprint = 4013;    // type 20
constexpr unsigned kSunnyCard = 15501;   // type 29
constexpr unsigned kRainbowCard = 15504; // type 29, not for the own ranch
constexpr unsigned kBroom = 13301;       // type 38
constexpr unsigned kCloak = 4014;        // type 50
constexpr unsigned kVoucher = 4015;      // type 51, 1000 gold for 10 QvB
constexpr unsigned kGoldTotem = 11203;   // the own ranch's totem
} // namespace storegoods

// The store's texts in the test table's patterns.
TestLanguage::Texts storeTexts();
// The shop suites' base data with the store's goods.
respack::BaseDataXml storeBaseData();

// The shop fixture (the demo ranch at home, the main screen on top) with the
// store's texts, pictures and goods. The store opens through its real openers.
class StoreScreenTest : public ShopScreenTest {
protected:
    StoreScreenTest();
    // The reward animations' table as the client loads it.
    void SetUp() override;
    respack::BaseDataXml baseData() const override { return storeBaseData(); }

    // The info panel's store button; whether the store is then on top (one
    // request: the eggs' list, unless it is in).
    bool openStore();
    bool tapStoreTab(GEngine::e_package_act kind, int sent = 0);
    // The cell of the goods on the shown page; false when they are not there.
    bool tapGoods(unsigned objId);
    bool tapStorePlus();
    bool tapStoreMinus();
    // Taps the panel's view of that id, then waits for `sent` answers.
    bool tapPanel(int viewId, int sent = 0);

    GEngine::CStoreFrame* store();
    GEngine::CStoreItemFrame* storeItems();
    GEngine::StoreGridFrame* storeGrid();
    GEngine::StoreItemStateFrame* storePanel();

    std::string storeSpinText();
    unsigned storeShownId();
    bool storeShown();
    // The text of the panel's line (0 hatchable, 1 unit price, 2 total).
    std::string lineText(int line);
    // The first queued reward animation as "<anim> <gold> <text>", "" when none.
    std::string firstAnimation();
};

} // namespace tillora::test
