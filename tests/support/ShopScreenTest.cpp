/*
 * Sets up and drives the shop screen for tests: it supplies texts, pictures and base data, brings
 * up the main screen, and then taps through the shop as a player would. The constructor fills
 * setup before SetUp() runs, and SetUp() loads the data before the main screen shows. The taps go
 * through tapAndSettle(), which keeps a running total of answered requests in m_answered. The
 * getters look the views up afresh on each call and give null or a plain default when the shop is
 * not up.
 */
#include "tests/support/ShopScreenTest.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "FzClient/LoadTaskDelegate.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "tests/support/MainScreenEnv.h"

using namespace GEngine;

namespace tillora::test {

// The texts hold placeholders and no words, so a caption formatted from one is just its arguments:
// "%s|%d" with Wood and 5 reads Wood|5.
TestLanguage::Texts shopTexts() {
    return {
        {10016, ""},   {32881, ""},   {32882, ""},   {51016, "%s|%d"}, {51017, "%s|%d"}, {51018, ""},
        {53085, "%d"}, {53086, "%d"}, {53088, "%d"}, {53089, "%s"},    {53090, "%d"},    {53091, "%d"},
        {53092, "%d"}, {53203, ""},   {53204, "%d"}, {53324, ""},      {53443, ""},
    };
}

// Adds the shop's picture ids to the main screen's, each with a plain colour a test can recognise;
// an id already there gets the new colour.
std::map<int, uint32_t> shopPictures() {
    std::map<int, uint32_t> t = MainScreenEnv::pictures();
    int shade = 0;
    for (int id : {8047, 8065, 8066, 8067, 8068, 8086, 8072, 8080, 8096, 8108, 8109, 8114, 8115, 8120, 8121, 8122, 8123, 8128, 8137,
                   8164, 8165, 8166, 8167, 8168, 8169, 8170, 8193, 8301, 19999, 2100002, 2100009, 2100010,
                   2100066, 7565, 7861, 7401, 7402}) {
        ++shade;
        // The first id has shade 1: 30+41=71, 60+67=127 and 90+29=119, giving 0x477F77FF. The
        // remainders keep each sum below 256, so no channel spills into the next. As 41 and 210
        // share no factor, the top byte differs for each id of the list.
        t[id] = (static_cast<uint32_t>(30 + (shade * 41) % 210) << 24) |
                (static_cast<uint32_t>(60 + (shade * 67) % 180) << 16) |
                (static_cast<uint32_t>(90 + (shade * 29) % 160) << 8) | 0xFFu;
    }
    // Picture 7580 plus the id's last two digits, the same sum shopBaseData() uses for PngId; the
    // two must change together. Id 4003 gives picture 7583 in 0x8040A3FF.
    for (unsigned id = 4001; id <= 4010; ++id) t[static_cast<int>(7580 + id % 100)] = 0x8040A0FFu + (id % 10 << 8);
    return t;
}

// Extends the pool's base data in place: existing scenes and animals get the attributes the shop
// needs, then feeds and tools are added.
respack::BaseDataXml shopBaseData() {
    respack::BaseDataXml xml = DataPoolEnv::baseDataXml();
    for (respack::BaseDataSection& s : xml.sections) {
        for (respack::BaseDataElement& e : s.elements) {
            // The id is copied out before anything is appended, as appending to attrs during the
            // loop over it could break the loop.
            std::string id;
            for (const auto& a : e.attrs)
                if (a.first == "Id") id = a.second;
            if (s.name == "Scenes" && id == std::to_string(shopgoods::kWoodTotem)) {
                e.attrs.emplace_back("Days", std::to_string(shopgoods::kTotemDays));
                e.attrs.emplace_back("Name", "Wood");
            }
            if (s.name == "Animals") e.attrs.emplace_back("PngId", id == "1001" ? "7401" : "7402");
        }
    }
    xml.item("Feeds", {{"Id", std::to_string(shopgoods::kBaseFeed)}, {"Type", "0"}, {"Name", "BaseFeed"},
                       {"Dscp", "By the bag"}, {"PngId", "7565"}});
    xml.item("Tools", {{"Id", std::to_string(shopgoods::kDoctor)}, {"Type", "61"}, {"Name", "Doctor"},
                       {"PngId", "7861"}});
    // Ids 4002 to 4009 get types 62 to 69 and 4010 gets 60, so none shares type 61 with the doctor
    // above.
    for (unsigned id = 4002; id <= 4010; ++id)
        xml.item("Tools", {{"Id", std::to_string(id)}, {"Type", std::to_string(60 + id % 10)},
                           {"Name", "Tool" + std::to_string(id)}, {"PngId", std::to_string(7580 + id % 100)}});
    return xml;
}

ShopScreenTest::ShopScreenTest() {
    setup.texts = mainScreenTexts();
    const TestLanguage::Texts shop = shopTexts();
    setup.texts.insert(setup.texts.end(), shop.begin(), shop.end());
    setup.pictures = shopPictures();
}

void ShopScreenTest::SetUp() {
    ScreenTestEnv::SetUp();
    // A failed ASSERT in the base only returns from the base, so the failure has to be asked for
    // here.
    if (HasFatalFailure()) return;
    locked([&] {
        // The pack must be written before it is loaded from its path below.
        world().folders().writePack(baseData());
        std::string error;
        ASSERT_TRUE(dataPool()->getBaseData().loadBaseDataFromPack(getCfgPackPath(), &error)) << error;
        // The own ranch as the client's login load brings it (no shop lists),
        // shown on the main screen.
        LoadTaskDelegate().didSynFinish();
    });
    // Likewise, the ASSERT inside the lambda leaves only the lambda.
    if (HasFatalFailure()) return;
    // The login step accounts for one answer, which starts the total that tapAndSettle() adds to.
    ASSERT_TRUE(answered(++m_answered));
    ASSERT_TRUE(framesUntil([] { return dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame()) != nullptr; }));
    frames(2);
}

// sent is the number of requests the tap should cause. It is added to the total, so a wrong number
// also shifts the waits of later taps. With 0 there is no wait for an answer, only the two frames.
bool ShopScreenTest::tapAndSettle(CView* view, int sent) {
    if (!tapView(view)) return false;
    m_answered += static_cast<size_t>(sent);
    const bool done = sent == 0 || answered(m_answered);
    frames(2);
    return done;
}

bool ShopScreenTest::openFromInfoPanel() {
    CView* button = locked([] {
        CMainFrame* main = dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame());
        return main ? main->getInfoFrame()->findViewById(CInfoFrame::kShopBtnId) : nullptr;
    });
    // Read before the tap, since opening the shop may change it: one answer is expected only if
    // the animal list has not been asked for yet.
    const bool asked = !locked([&] { return dataPool()->m_shopInfo.isShopActRequst(SHOP_ACT_ANIMAL); });
    if (!tapAndSettle(button, asked ? 1 : 0)) return false;
    const bool shown = framesUntil([] {
        CShopFrame* s = CShopFrame::find();
        return s && NavigateAction::topQvFrame() == s && s->isVisible();
    });
    frames(2);
    return shown;
}

CShopFrame* ShopScreenTest::shop() {
    return locked([] { return CShopFrame::find(); });
}

// The getters build on each other, so a missing shop passes down as null through items() and
// grid().
CShopItemFrame* ShopScreenTest::items() {
    CShopFrame* s = shop();
    return s ? s->getItemFrame() : nullptr;
}

ShopGridFrame* ShopScreenTest::grid() {
    CShopItemFrame* i = items();
    return i ? i->getGrid() : nullptr;
}

ShopItemStateFrame* ShopScreenTest::panel() {
    CShopFrame* s = shop();
    return s ? s->getItemState() : nullptr;
}

SpinFrame* ShopScreenTest::spinner() {
    ShopItemStateFrame* p = panel();
    return p ? locked([&] { return p->getWidgets().spinner; }) : nullptr;
}

PreviewFrame* ShopScreenTest::preview() {
    return dynamic_cast<PreviewFrame*>(find(NavigateAction::VIEW_ID_PREVIEW));
}

// Finds the tab that stands for the kind, taps it, and waits until the grid itself reports that
// kind; an answered request alone is not enough.
bool ShopScreenTest::tapTab(e_shop_act kind, int sent) {
    CShopItemFrame* i = items();
    if (!i) return false;
    CView* label = locked([&] { return i->getTabBar()->getTabLabel(static_cast<unsigned>(shoprules::tabOfKind(kind))); });
    if (!tapAndSettle(label, sent)) return false;
    const bool shown = framesUntil([&] { return i->getGrid()->getShopKind() == kind; });
    frames(2);
    return shown;
}

bool ShopScreenTest::tapCell(int position) {
    ShopGridFrame* g = grid();
    return g && tapAndSettle(locked([&] { return g->getCell(position); }));
}

bool ShopScreenTest::tapPlus() {
    SpinFrame* s = spinner();
    return s && tapAndSettle(s->getPlusButton());
}

bool ShopScreenTest::tapMinus() {
    SpinFrame* s = spinner();
    return s && tapAndSettle(s->getMinusButton());
}

bool ShopScreenTest::tapPurchase(int sent) {
    ShopItemStateFrame* p = panel();
    return p && tapAndSettle(locked([&] { return static_cast<CView*>(p->getWidgets().purchase); }), sent);
}

// The count of the kind the panel shows now, or -1 without a panel, which keeps a missing panel
// apart from a count of 0.
int ShopScreenTest::count() {
    ShopItemStateFrame* p = panel();
    return p ? locked([&] { return p->getCount(p->getShownKind()); }) : -1;
}

std::string ShopScreenTest::spinText() {
    SpinFrame* s = spinner();
    return s ? locked([&] { return s->getSpinText(); }) : std::string();
}

// An empty string can mean no panel, no total view or an empty caption.
std::string ShopScreenTest::totalText() {
    ShopItemStateFrame* p = panel();
    return locked([&] {
        return p && p->getWidgets().total ? p->getWidgets().total->getCaption() : std::string();
    });
}

std::string ShopScreenTest::goldText() {
    ShopItemStateFrame* p = panel();
    return locked([&] { return p && p->getGoldText() ? p->getGoldText()->getCaption() : std::string(); });
}

std::string ShopScreenTest::qvbText() {
    ShopItemStateFrame* p = panel();
    return locked([&] { return p && p->getQvBText() ? p->getQvBText()->getCaption() : std::string(); });
}

unsigned ShopScreenTest::shownObjId() {
    ShopItemStateFrame* p = panel();
    return p ? locked([&] { return p->getShownObjId(); }) : 0;
}

bool ShopScreenTest::shopShown() {
    return locked([] {
        CShopFrame* s = CShopFrame::find();
        return s && NavigateAction::topQvFrame() == s && s->isVisible();
    });
}

// Searches the list of the kind the grid shows, so the right tab must be open first. The result is
// an index from 0, or -1 when the grid or the object is not there.
int ShopScreenTest::positionOf(unsigned objId) {
    ShopGridFrame* g = grid();
    if (!g) return -1;
    return locked([&] {
        const ShopInfo& list = dataPool()->m_shopInfo;
        for (size_t i = 0; i < list.getShopVecSize(g->getShopKind()); ++i)
            if (list.getShopVecElement(g->getShopKind(), i)->uObjID == objId) return static_cast<int>(i);
        return -1;
    });
}

// Empty when no toast has been shown; toastCount() tells that from a toast without text.
std::string ShopScreenTest::lastToast() {
    const std::vector<std::string> shown = world().toasts();
    return shown.empty() ? std::string() : shown.back();
}

size_t ShopScreenTest::toastCount() { return world().toasts().size(); }

} // namespace tillora::test
