/*
 * Extends the shop fixture to the store screen: it adds texts, base data and pictures, then drives
 * the store by taps and reads back what it shows. A tap helper looks up its view under the game
 * lock, hands it to tapAndSettle with the number of answers to expect, and some then wait for the
 * screen to reach the wanted state. The getters form a chain from the store frame to its item
 * frame, grid and panel, and a null at one link travels down it. The helpers therefore answer
 * false, 0 or an empty string when the store is not open.
 */
#include "tests/support/StoreScreenTest.h"

#include <gtest/gtest.h>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/storeFrame/CStoreFrame.h"
#include "FzClient/storeFrame/CStoreItemFrame.h"
#include "FzClient/storeFrame/StoreGridFrame.h"
#include "FzClient/storeFrame/StoreItemStateFrame.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

using namespace GEngine;

namespace tillora::test {

// The second field holds just the conversions, which TestLanguage::pattern wraps with the id, so
// {53305, "%d|%d"} becomes "[53305:%d|%d]". The ids in the loop take no arguments and show as the
// bare id, such as "[34011]".
TestLanguage::Texts storeTexts() {
    TestLanguage::Texts t = {
        {52009, "%d"},    {53304, "%d"},    {53305, "%d|%d"}, {53306, "%d|%d"}, {53152, "%d|%s"},
        {53153, "%d|%s"}, {53166, "%d|%s"}, {53288, "%d"},    {53326, "%d|%d"}, {53123, "%d"},
        {53144, "%d"},    {53122, "%d"},    {53178, "%d"},
    };
    for (unsigned id : {34011u, 34012u, 34091u, 35091u, 36051u, 41023u, 41024u, 41027u, 41083u, 41084u, 41085u,
                        41087u, 41093u, 51004u, 51005u, 51006u, 51011u, 51012u, 52001u, 52005u, 52006u, 52007u,
                        52008u, 53084u, 53097u, 53098u, 53104u, 53119u, 53149u, 53156u, 53181u, 53192u, 53194u,
                        53285u, 53289u, 53294u, 53295u, 53327u, 53366u, 53367u, 53368u, 53369u, 53398u, 53400u,
                        10018u})
        t.emplace_back(id, "");
    return t;
}

respack::BaseDataXml storeBaseData() {
    using namespace storegoods;
    respack::BaseDataXml xml = shopBaseData();
    // Finds the Tools element with Id 4005 and rewrites its Type in place. Only values change and
    // no attribute is added, so the inner loop can walk the same attrs as the outer one. Without
    // such an element the data stays as it was.
    for (respack::BaseDataSection& s : xml.sections)
        for (respack::BaseDataElement& e : s.elements)
            for (auto& a : e.attrs)
                // The compound furnace is a tool of type 34 here.
                if (s.name == "Tools" && a.first == "Id" && a.second == "4005")
                    for (auto& b : e.attrs)
                        if (b.first == "Type") b.second = "34";
    xml.item("Animals", {{"Id", std::to_string(kDeerEgg)}, {"Star", "2"}, {"MaxSeason", "3"}, {"nMask", "11"},
                         {"nEarth", "1"}, {"nLvl", "15"}, {"Name", "Deer"}, {"PngId", "7406"}});
    xml.item("Products", {{"Id", std::to_string(kAntler)}, {"Class", "2"}, {"Color", "3"}, {"Name", "Antler"},
                          {"PngId", "7526"}});
    xml.item("Feeds", {{"Id", std::to_string(kPremiumFeed)}, {"Type", "2"}, {"Name", "Premium"}, {"PngId", "7562"}});
    const struct {
        unsigned id;
        int type;
        const char* name;
        int para1, para2;
    } tools[] = {{kGuardBell, 10, "Bell", 0, 0},   {kBreedCard, 11, "Card", 0, 0},    {kFootprint, 20, "Foot", 0, 0},
                 {kSunnyCard, 29, "Sunny", 0, 0},  {kRainbowCard, 29, "Rainbow", 0, 0}, {kBroom, 38, "Broom", 0, 0},
                 {kCloak, 50, "Cloak", 0, 0},      {kVoucher, 51, "Voucher", 1000, 10}};
    // PngId is 7700 plus the last two digits of the id, so 4011 gets 7711 and 11181 gets 7781. The
    // constructor uses the same formula for its pictures, and the two must change together.
    for (const auto& t : tools)
        xml.item("Tools", {{"Id", std::to_string(t.id)}, {"Type", std::to_string(t.type)}, {"Name", t.name},
                           {"PngId", std::to_string(7700 + t.id % 100)}, {"Para1", std::to_string(t.para1)},
                           {"Para2", std::to_string(t.para2)}});
    return xml;
}

StoreScreenTest::StoreScreenTest() {
    const TestLanguage::Texts store = storeTexts();
    setup.texts.insert(setup.texts.end(), store.begin(), store.end());
    // The running shade gives the pictures differing solid colours. Each colour byte stays between
    // its base and 239, so none spills into its neighbour, and the low byte is 0xFF. For the first
    // id, 8079, shade is 1 and the bytes are 93, 107 and 121.
    int shade = 0;
    for (int id : {8079, 8106, 8107, 8125, 8126, 8127, 8129, 8130, 8134, 8186, 2100079, 7406, 7526, 7562}) {
        ++shade;
        setup.pictures[id] = (static_cast<uint32_t>(40 + (shade * 53) % 200) << 24) |
                             (static_cast<uint32_t>(70 + (shade * 37) % 170) << 16) |
                             (static_cast<uint32_t>(50 + (shade * 71) % 190) << 8) | 0xFFu;
    }
    // Ids with the same last two digits share a picture: 15501 and 13301 both give 7701, and the
    // later one sets its colour. The shifted remainder is at most 16, which the 0x70 byte takes
    // without a carry.
    for (unsigned id : {4011u, 11181u, 4013u, 15501u, 15504u, 13301u, 4014u, 4015u})
        setup.pictures[static_cast<int>(7700 + id % 100)] = 0x3070B0FFu + ((id % 17) << 16);
}

void StoreScreenTest::SetUp() {
    ShopScreenTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    locked([] { CAnimatePool::getInstance()->LoadConfigFile(std::string()); });
}

bool StoreScreenTest::openStore() {
    CView* button = locked([] {
        CMainFrame* main = dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame());
        return main ? main->getInfoFrame()->findViewById(CInfoFrame::kStoreBtnId) : nullptr;
    });
    // Read before the tap, since opening the store may itself change this state. One answer is
    // awaited when the eggs' list has not been requested yet, otherwise none.
    const bool asked = !locked([&] { return dataPool()->m_packageInfo.isPackActRequest(PACK_ACT_EGG); });
    if (!tapAndSettle(button, asked ? 1 : 0)) return false;
    // The first test keeps a missing store from matching a missing top frame, as both would be
    // null and compare equal.
    const bool shown = framesUntil([] { return CStoreFrame::find() && NavigateAction::topQvFrame() == CStoreFrame::find(); });
    frames(2);
    return shown;
}

// The tab is found through storerules::tabOfKind, not by the kind's own value. Success means that
// the grid has switched to the kind, which is waited for after the `sent` answers have come in.
bool StoreScreenTest::tapStoreTab(e_package_act kind, int sent) {
    CStoreItemFrame* i = storeItems();
    if (!i) return false;
    CView* label =
        locked([&] { return i->getTabBar()->getTabLabel(static_cast<unsigned>(storerules::tabOfKind(kind))); });
    if (!tapAndSettle(label, sent)) return false;
    const bool shown = framesUntil([&] { return i->getGrid()->getPackKind() == kind; });
    frames(2);
    return shown;
}

// Finds the goods by their index in the pack list of the shown kind and uses that index as the
// cell number. With ten cells, goods at index 10 or later give false without a tap, as do goods
// not in the list. The tap counts only if the panel then shows the same id, so a tap that selects
// nothing or something else is reported as false.
bool StoreScreenTest::tapGoods(unsigned objId) {
    StoreGridFrame* g = storeGrid();
    if (!g) return false;
    const int at = locked([&] {
        const PackageInfo& pack = dataPool()->m_packageInfo;
        for (size_t i = 0; i < pack.getPackVecSize(g->getPackKind()); ++i)
            if (pack.getPackVecElement(g->getPackKind(), i)->uObjID == objId) return static_cast<int>(i);
        return -1;
    });
    if (at < 0 || at >= 10) return false;
    return tapAndSettle(locked([&] { return g->getCell(at); })) && storeShownId() == objId;
}

bool StoreScreenTest::tapStorePlus() {
    StoreItemStateFrame* p = storePanel();
    // The spinner may be null even when the panel exists, and either case ends in false without a
    // tap.
    SpinFrame* s = p ? locked([&] { return p->getWidgets().spinner; }) : nullptr;
    return s && tapAndSettle(s->getPlusButton());
}

bool StoreScreenTest::tapStoreMinus() {
    StoreItemStateFrame* p = storePanel();
    SpinFrame* s = p ? locked([&] { return p->getWidgets().spinner; }) : nullptr;
    return s && tapAndSettle(s->getMinusButton());
}

bool StoreScreenTest::tapPanel(int viewId, int sent) {
    StoreItemStateFrame* p = storePanel();
    // The id is searched for only within the state panel, so a view elsewhere in the store is not
    // found and gives false.
    CView* v = p ? locked([&] { return p->findViewById(viewId); }) : nullptr;
    return v && tapAndSettle(v, sent);
}

CStoreFrame* StoreScreenTest::store() {
    return locked([] { return CStoreFrame::find(); });
}

CStoreItemFrame* StoreScreenTest::storeItems() {
    CStoreFrame* s = store();
    return s ? s->getItemFrame() : nullptr;
}

StoreGridFrame* StoreScreenTest::storeGrid() {
    CStoreItemFrame* i = storeItems();
    return i ? i->getGrid() : nullptr;
}

StoreItemStateFrame* StoreScreenTest::storePanel() {
    CStoreFrame* s = store();
    return s ? s->getItemState() : nullptr;
}

std::string StoreScreenTest::storeSpinText() {
    StoreItemStateFrame* p = storePanel();
    return locked([&] {
        // The null checks sit inside the lock together with the text read, so the spinner and its
        // text come from the same moment.
        SpinFrame* s = p ? p->getWidgets().spinner : nullptr;
        return s ? s->getSpinText() : std::string();
    });
}

unsigned StoreScreenTest::storeShownId() {
    StoreItemStateFrame* p = storePanel();
    return p ? locked([&] { return p->getAction().m_nShownObjId; }) : 0;
}

bool StoreScreenTest::storeShown() {
    return locked([] {
        CStoreFrame* s = CStoreFrame::find();
        // Being on top and being visible are separate conditions, and a store that is covered by
        // another frame or hidden counts as not shown.
        return s && NavigateAction::topQvFrame() == s && s->isVisible();
    });
}

// `line` indexes the widgets' array without a range check, so pass only the indices the panel has.
std::string StoreScreenTest::lineText(int line) {
    StoreItemStateFrame* p = storePanel();
    return locked([&] {
        const CTextView* t = p ? p->getWidgets().lines[line] : nullptr;
        return t ? t->getText() : std::string();
    });
}

// Joins the fields with single spaces: animId 3, gold 50 and text "x" give "3 50 x". A missing
// pool and an empty queue look the same to the caller.
std::string StoreScreenTest::firstAnimation() {
    return locked([] {
        const CAnimatePool* pool = CAnimatePool::peekInstance();
        const SAnmateInfo* a = pool ? pool->getQueued(0) : nullptr;
        return a ? std::to_string(a->animId) + " " + std::to_string(a->gold) + " " + a->text : std::string();
    });
}

} // namespace tillora::test
