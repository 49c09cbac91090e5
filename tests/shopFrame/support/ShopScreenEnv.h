#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FzClient/data/DataTypes.h"
#include "tests/mainFrame/support/RanchActsEnv.h"
#include "tests/support/TestLanguage.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"

namespace GEngine {
class CButton;
class CShopFrame;
class CShopItemFrame;
class PreviewFrame;
class ShopGridFrame;
class ShopItemStateFrame;
class SpinFrame;
} // namespace GEngine

namespace tillora::test {

// The goods of the demo ranch's shop beyond the data pool suites' own.
namespace shopgoods {
constexpr unsigned kBaseFeed = 3005;   // feed type 0, 2 gold
constexpr unsigned kDoctor = 13101;    // 1 QvB
constexpr unsigned kLimited = 4002;    // 50 gold, limited sale
constexpr unsigned kSoldOut = 4003;
constexpr unsigned kDiscounted = 4004;
constexpr unsigned kQvBTool = 4009;    // 3 QvB, level 6
constexpr unsigned kDearTool = 4010;   // 12000 gold
constexpr unsigned kWoodTotem = 11202; // 1000 gold, 30 days, model 9002
constexpr unsigned kGoldTotem = 11203; // 30 QvB, the own ranch's totem, model 9003
constexpr int kTotemDays = 30;
} // namespace shopgoods

// The shop's texts in the test table's patterns.
TestLanguage::Texts shopTexts();
// The data pool suites' base data with the goods of the demo ranch's shop.
respack::BaseDataXml shopBaseData();

// The main screen on the demo ranch against the local game server (RanchActsEnv)
// with the shop's texts and goods, the own ranch loaded; the shop is opened
// through its real openers and driven by real taps.
class ShopScreenEnv {
public:
    ShopScreenEnv();
    ~ShopScreenEnv();
    ShopScreenEnv(const ShopScreenEnv&) = delete;
    ShopScreenEnv& operator=(const ShopScreenEnv&) = delete;

    bool ok() const { return m_bOk; }
    RanchActsEnv& acts() { return *m_acts; }
    GEngine::CDataPool* pool() { return m_acts->pool(); }

    // The info panel's shop button, then the replies settled: whether the shop
    // is on top.
    bool openFromInfoPanel();
    // A tab of the shop (its kind), a cell of the grid, the count spinner's + and
    // -, the purchase and preview buttons; each a real tap, the replies settled.
    bool tapTab(GEngine::e_shop_act kind);
    bool tapCell(int position);
    bool tapPlus();
    bool tapMinus();
    bool tapPurchase();
    bool tapPreview();

    // The parts, null while there is no shop.
    GEngine::CShopFrame* shop();
    GEngine::CShopItemFrame* items();
    GEngine::ShopGridFrame* grid();
    GEngine::ShopItemStateFrame* panel();
    GEngine::SpinFrame* spinner();
    GEngine::PreviewFrame* preview();

    // Read under the game lock: the shown count, the spinner's and the total's
    // texts, the money row's.
    int count();
    std::string spinText();
    std::string totalText();
    std::string goldText();
    std::string qvbText();
    // The shop on top of the frame stack and visible.
    bool shopShown();
    // The position of goods in the shown kind's list, -1 when absent.
    int positionOf(unsigned objId);
    // Runs f under the game lock.
    void locked(const std::function<void()>& f);

private:
    bool tapSettled(GEngine::CView* view);

    std::unique_ptr<RanchActsEnv> m_acts;
    std::unique_ptr<TestLanguage> m_language;
    bool m_bOk = false;
};

} // namespace tillora::test
