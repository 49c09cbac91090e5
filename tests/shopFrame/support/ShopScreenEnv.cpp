/*
 * Sets up a test game with the shop's texts and goods on top of RanchActsEnv, then drives the shop
 * screen by taps and reads back what it shows. The constructor writes and reloads the base data
 * before the home ranch is loaded, and ok() stays false if a step fails. Views are looked up
 * afresh for each call, starting from the shop frame or the content view. Taps go through
 * tapSettled, which holds no lock itself, while the text and count readers take the game lock.
 */
#include "tests/shopFrame/support/ShopScreenEnv.h"

#include <gtest/gtest.h>

#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIManager.h"

using namespace GEngine;

namespace tillora::test {

// The patterns keep little beyond the arguments, so a test can compare plain values: "%d" given 30
// shows "30", and "%s|%d" keeps two arguments apart with a bar.
TestLanguage::Texts shopTexts() {
    return {
        {10016, ""},      {32881, ""},      {32882, ""},   {51016, "%s|%d"}, {51017, "%s|%d"}, {51018, ""},
        {53085, "%d"},    {53086, "%d"},    {53088, "%d"}, {53089, "%s"},    {53090, "%d"},    {53091, "%d"},
        {53092, "%d"},    {53203, ""},      {53204, "%d"}, {53324, ""},      {53443, ""},
    };
}

respack::BaseDataXml shopBaseData() {
    respack::BaseDataXml xml = DataPoolEnv::baseDataXml();
    // The wood totem lasts for days.
    for (respack::BaseDataSection& s : xml.sections)
        if (s.name == "Scenes")
            for (respack::BaseDataElement& e : s.elements)
                for (const auto& a : e.attrs)
                    if (a.first == "Id" && a.second == std::to_string(shopgoods::kWoodTotem)) {
                        // The attributes are added to the element whose Id matched, in the list
                        // the loop is walking.
                        e.attrs.emplace_back("Days", std::to_string(shopgoods::kTotemDays));
                        e.attrs.emplace_back("Name", "Wood");
                        // Appending can invalidate the loop's iterators, so the loop must end
                        // here. Only the attribute loop ends; the search goes on with the next
                        // element.
                        break;
                    }
    xml.item("Feeds", {{"Id", std::to_string(shopgoods::kBaseFeed)}, {"Type", "0"}, {"Name", "BaseFeed"},
                       {"Dscp", "By the bag"}, {"PngId", "7565"}});
    xml.item("Tools", {{"Id", std::to_string(shopgoods::kDoctor)}, {"Type", "61"}, {"Name", "Doctor"},
                       {"PngId", "7861"}});
    // Type and PngId follow from the id: 4002 gets type 62 and picture 7582, 4010 gets type 60 and
    // picture 7590. No id here ends in 1, so type 61 stays the doctor's alone.
    for (unsigned id = 4002; id <= 4010; ++id)
        xml.item("Tools", {{"Id", std::to_string(id)}, {"Type", std::to_string(60 + id % 10)},
                           {"Name", "Tool" + std::to_string(id)}, {"PngId", std::to_string(7580 + id % 100)}});
    return xml;
}

ShopScreenEnv::ShopScreenEnv() : m_acts(std::make_unique<RanchActsEnv>()) {
    if (!m_acts->ok()) return;
    {
        // The lock covers the swap of texts and base data and is released at the end of this
        // block, before loadHome runs.
        CAutoLock lock(&CDataPool::s_critSec);
        TestLanguage::Texts texts = mainScreenTexts();
        for (const auto& t : ranchActTexts()) texts.push_back(t);
        for (const auto& t : shopTexts()) texts.push_back(t);
        m_language = std::make_unique<TestLanguage>(texts);
        // The pack has to be written first, because the load below reads it back from the pack
        // path.
        m_acts->screen().folders().writePack(shopBaseData());
        std::string error;
        // ADD_FAILURE doesn't stop the test, so the early return is what leaves m_bOk false.
        if (!pool()->getBaseData().loadBaseDataFromPack(getCfgPackPath(), &error)) {
            ADD_FAILURE() << "shop base data: " << error;
            return;
        }
    }
    m_bOk = m_acts->loadHome();
}

ShopScreenEnv::~ShopScreenEnv() {
    // Members would be destroyed in reverse order, the language first. Resetting by hand keeps the
    // texts in place until the game environment is gone.
    m_acts.reset();
    m_language.reset();
}

// Runs f at once on the calling thread, so f may hand results back through captured references, as
// openFromInfoPanel does.
void ShopScreenEnv::locked(const std::function<void()>& f) {
    CAutoLock lock(&CDataPool::s_critSec);
    f();
}

bool ShopScreenEnv::tapSettled(CView* view) {
    if (!view) return false;
    // Both results are stored before they are combined: a missed tap still settles and runs the
    // two frames, which a direct && would skip.
    const bool tapped = m_acts->tap(view);
    const bool settled = m_acts->settle();
    m_acts->frames(2);
    return tapped && settled;
}

bool ShopScreenEnv::openFromInfoPanel() {
    CView* button = nullptr;
    locked([&] {
        if (CMainFrame* main = m_acts->mainFrame())
            button = main->getInfoFrame()->findViewById(CInfoFrame::kShopBtnId);
    });
    // Without a main frame the button is still null, so tapSettled returns false and shopShown
    // isn't asked.
    return tapSettled(button) && shopShown();
}

CShopFrame* ShopScreenEnv::shop() {
    CAutoLock lock(&CDataPool::s_critSec);
    return CShopFrame::find();
}

CShopItemFrame* ShopScreenEnv::items() {
    CShopFrame* s = shop();
    return s ? s->getItemFrame() : nullptr;
}

// Null passes down the chain: no shop means no item frame, and so no grid.
ShopGridFrame* ShopScreenEnv::grid() {
    CShopItemFrame* i = items();
    return i ? i->getGrid() : nullptr;
}

ShopItemStateFrame* ShopScreenEnv::panel() {
    CShopFrame* s = shop();
    return s ? s->getItemState() : nullptr;
}

SpinFrame* ShopScreenEnv::spinner() {
    ShopItemStateFrame* p = panel();
    return p ? p->getWidgets().spinner : nullptr;
}

PreviewFrame* ShopScreenEnv::preview() {
    CAutoLock lock(&CDataPool::s_critSec);
    CView* content = CUIManager::getInstance()->getContentView();
    // The cast gives null for a null child and also for a view of another type under this id.
    return dynamic_cast<PreviewFrame*>(content->getChildViewById(NavigateAction::VIEW_ID_PREVIEW));
}

bool ShopScreenEnv::tapTab(e_shop_act kind) {
    CShopItemFrame* i = items();
    // The caller names a kind of goods; tabOfKind turns it into the tab's index.
    return i && tapSettled(i->getTabBar()->getTabLabel(static_cast<unsigned>(shoprules::tabOfKind(kind))));
}

bool ShopScreenEnv::tapCell(int position) {
    ShopGridFrame* g = grid();
    return g && tapSettled(g->getCell(position));
}

bool ShopScreenEnv::tapPlus() {
    SpinFrame* s = spinner();
    return s && tapSettled(s->getPlusButton());
}

bool ShopScreenEnv::tapMinus() {
    SpinFrame* s = spinner();
    return s && tapSettled(s->getMinusButton());
}

// True means the tap landed and the replies settled, not that the purchase went through.
bool ShopScreenEnv::tapPurchase() {
    ShopItemStateFrame* p = panel();
    return p && tapSettled(p->getWidgets().purchase);
}

bool ShopScreenEnv::tapPreview() {
    ShopItemStateFrame* p = panel();
    return p && tapSettled(p->getWidgets().preview);
}

int ShopScreenEnv::count() {
    CAutoLock lock(&CDataPool::s_critSec);
    ShopItemStateFrame* p = CShopFrame::find() ? CShopFrame::find()->getItemState() : nullptr;
    // Counts the kind the panel shows now; -1 stands for no shop or panel, which keeps it apart
    // from a count of 0.
    return p ? p->getCount(p->getShownKind()) : -1;
}

std::string ShopScreenEnv::spinText() {
    // spinner() takes and releases the lock itself, so it's called before the lock below.
    SpinFrame* s = spinner();
    CAutoLock lock(&CDataPool::s_critSec);
    return s ? s->getSpinText() : std::string();
}

std::string ShopScreenEnv::totalText() {
    ShopItemStateFrame* p = panel();
    CAutoLock lock(&CDataPool::s_critSec);
    // The label can be missing even when the panel exists, so both are checked; either case reads
    // as an empty string.
    return p && p->getWidgets().total ? p->getWidgets().total->getCaption() : std::string();
}

std::string ShopScreenEnv::goldText() {
    ShopItemStateFrame* p = panel();
    CAutoLock lock(&CDataPool::s_critSec);
    return p && p->getGoldText() ? p->getGoldText()->getCaption() : std::string();
}

std::string ShopScreenEnv::qvbText() {
    ShopItemStateFrame* p = panel();
    CAutoLock lock(&CDataPool::s_critSec);
    return p && p->getQvBText() ? p->getQvBText()->getCaption() : std::string();
}

bool ShopScreenEnv::shopShown() {
    CAutoLock lock(&CDataPool::s_critSec);
    CShopFrame* s = CShopFrame::find();
    // A shop that is visible but lies under another frame counts as not shown.
    return s && NavigateAction::topQvFrame() == s && s->isVisible();
}

// Searches only the kind the grid shows, so goods of another kind give -1 until their tab is
// tapped. The index starts at 0: the third goods in the list give 2.
int ShopScreenEnv::positionOf(unsigned objId) {
    CAutoLock lock(&CDataPool::s_critSec);
    ShopGridFrame* g = CShopFrame::find() ? CShopFrame::find()->getItemFrame()->getGrid() : nullptr;
    if (!g) return -1;
    const ShopInfo& shop = pool()->m_shopInfo;
    for (size_t i = 0; i < shop.getShopVecSize(g->getShopKind()); ++i)
        if (shop.getShopVecElement(g->getShopKind(), i)->uObjID == objId) return static_cast<int>(i);
    return -1;
}

} // namespace tillora::test
