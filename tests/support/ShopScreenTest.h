#pragma once
#include <functional>
#include <map>
#include <string>

#include "FzClient/data/DataTypes.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"

namespace GEngine {
class CShopFrame;
class CShopItemFrame;
class PreviewFrame;
class ShopGridFrame;
class ShopItemStateFrame;
class SpinFrame;
} // namespace GEngine

namespace tillora::test {

// The goods of the demo ranch's shop the suites use, with the data pool suites'
// base data and the goods added in shopBaseData().
namespace shopgoods {
constexpr unsigned kCow = 1001;         // 300 gold, level 1
constexpr unsigned kBaseFeed = 3005;    // feed type 0, 2 gold
constexpr unsigned kDoctor = 13101;     // 1 QvB
constexpr unsigned kLimited = 4002;     // 50 gold, limited sale
constexpr unsigned kSoldOut = 4003;
constexpr unsigned kQvBTool = 4009;     // 3 QvB, level 6
constexpr unsigned kDearTool = 4010;    // 12000 gold, level 8
constexpr unsigned kWoodTotem = 11202;  // 1000 gold, 30 days
constexpr unsigned kGoldTotem = 11203;  // 30 QvB, level 10: the own ranch's totem
constexpr int kTotemDays = 30;
} // namespace shopgoods

// The shop's texts in the test table's patterns.
TestLanguage::Texts shopTexts();
// Solid pictures of the shop's parts (and the main screen's).
std::map<int, uint32_t> shopPictures();
// The data pool suites' base data with the goods of the demo ranch's shop.
respack::BaseDataXml shopBaseData();

// The screen fixture on the demo ranch with the shop's texts, pictures and goods,
// the own ranch loaded in full (the main screen on top). The shop opens through
// its real openers; taps go through the touch path, and each step waits for the
// requests it is expected to send.
class ShopScreenTest : public ScreenTestEnv {
protected:
    ShopScreenTest();
    void SetUp() override;
    // The base data the suite's client loads.
    virtual respack::BaseDataXml baseData() const { return shopBaseData(); }

    // The info panel's shop button; whether the shop is then on top (one request:
    // the animals' list).
    bool openFromInfoPanel();
    // Taps, then waits until the server has answered `sent` more requests.
    bool tapAndSettle(GEngine::CView* view, int sent = 0);
    bool tapTab(GEngine::e_shop_act kind, int sent = 0);
    bool tapCell(int position);
    bool tapPlus();
    bool tapMinus();
    bool tapPurchase(int sent = 0);

    GEngine::CShopFrame* shop();
    GEngine::CShopItemFrame* items();
    GEngine::ShopGridFrame* grid();
    GEngine::ShopItemStateFrame* panel();
    GEngine::SpinFrame* spinner();
    GEngine::PreviewFrame* preview();

    // Read under the game lock.
    int count();
    std::string spinText();
    std::string totalText();
    std::string goldText();
    std::string qvbText();
    unsigned shownObjId();
    bool shopShown();
    // Where goods stand in the shown kind's list, -1 when absent.
    int positionOf(unsigned objId);
    // The last toast, "" when none.
    std::string lastToast();
    size_t toastCount();

    // Requests answered so far.
    size_t m_answered = 0;
};

} // namespace tillora::test
