/*
 * Puts a client with a stocked data pool against a local server that plays two ranches, then opens
 * the breeding screen by real taps. The constructor fills the setup with texts, pictures and the
 * scenario before the base fixture's SetUp runs; SetUp then loads the catalogue and the match
 * table into the pool under its lock and loads the own ranch last. Server scenario and client
 * catalogue describe the same animals and items by id, so a change to one usually needs the same
 * change in the other. Tests pick an animal with breedFrom and read the outcome through the
 * lookups, textOf and newToasts.
 */
#include "tests/support/BreedScreenTest.h"

#include <tinyxml.h>

#include "FzClient/CameraScreens.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/MainScreenEnv.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/BreedDatWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

// The fields go in as raw XML between the two ids and the closing tag, so they must be well formed
// already; an empty string leaves an item with its ids alone.
std::string item(uint32_t id, uint32_t kind, const std::string& fields) {
    return "<Item><uID>" + std::to_string(id) + "</uID><uBaseID>" + std::to_string(kind) + "</uBaseID>" + fields +
           "</Item>";
}

// Shared by the animals that are old enough to breed; sex and hunger are appended to it per
// animal. The pet goes without it.
const std::string kGrown = "<uCurSeason>3</uCurSeason><uCanBear>1</uCanBear>";

// The client's side of the scenario: kinds, scenes, tools and feed that the server's ranches refer
// to by id have their entry here. Star, mask and the totem's commission are stated on both sides
// and have to agree.
respack::BaseDataXml catalogue() {
    respack::BaseDataXml xml;
    const auto kind = [&](uint32_t id, int star, int mask, int earth, const char* name) {
        xml.item("Animals", {{"Id", std::to_string(id)},
                             {"PngId", std::to_string(7400 + id % 100)},
                             {"Star", std::to_string(star)},
                             {"MaxSeason", "4"},
                             {"nMask", std::to_string(mask)},
                             {"nEarth", std::to_string(earth)},
                             {"Color", "0"},
                             {"Name", name}});
    };
    kind(breed::kCow, 2, 5, 0, "cow");
    kind(breed::kPony, 3, 9, 0, "pony");
    kind(breed::kDeer, 4, 11, 1, "deer");
    xml.add("Scenes", {"Const", {{"FeedShort", "10"}, {"FeedFull", "90"}, {"ExcreShort", "20"}}});
    xml.item("Scenes", {{"Id", "11201"}, {"Type", "21"}});
    // Sys repeats the commission that the scenario's Totem element carries, both taken from the
    // same constant, so client and server count with one figure.
    xml.item("Scenes", {{"Id", "11202"}, {"Type", "22"}, {"Sys", std::to_string(breed::kCommission)}, {"Para1", "0"}});
    xml.item("Scenes", {{"Id", "11203"}, {"Type", "22"}, {"Sys", "0"}, {"Para1", "1"}});
    // The first three are the cards and doctors in the scenario's pack. Each name is built from
    // the id, such as tool11181, so a text that shows a tool tells which one it was.
    for (uint32_t tool : {11181u, 11182u, 13101u, 11141u, 4001u})
        xml.item("Tools", {{"Id", std::to_string(tool)}, {"Type", "1"}, {"Name", "tool" + std::to_string(tool)}});
    xml.item("Feeds", {{"Id", "3001"}, {"Type", "4"}});
    return xml;
}

} // namespace

TestLanguage::Texts breedTexts() {
    // The conversions have to fit, in number and type, the arguments the client formats into each
    // text. With bare patterns a test can compare the figures alone: values 3 and 6 put into the
    // first one read 3/6.
    TestLanguage::Texts t = {
        {53141, "%d/%d"}, {53142, "%d/%d"}, {53167, "%d"}, {53168, "%d"}, {53283, "%d"}, {53284, "%d"},
        {53123, "%d"},    {53410, "%d,%d"}, {53169, "%d,%d.%02d"}, {53179, "%d"}, {53086, "%d"}, {53298, "%d"},
        {53299, "%d"},    {51036, "%s"},    {53019, "%s"},  {53236, "%s"},  {53237, "%s"},  {53020, "%d"},
        {53018, "%d.%d,%d"}, {53017, "%d.%d,%d"}, {53079, "%d.%d"}, {53159, "%s"}, {53270, "%s"},
    };
    for (unsigned id : {36011u, 36012u, 36013u, 36017u, 36018u, 36019u, 36021u, 53170u, 30000u, 53287u, 41023u,
                        10018u, 41045u, 41048u, 53076u, 53172u, 53133u, 53134u, 51038u, 53252u, 53045u, 53077u,
                        53078u, 53082u, 53282u, 51000u, 51052u, 53407u, 51037u, 53300u, 53301u, 53302u, 53262u})
        t.emplace_back(id, "");
    return t;
}

// Kind ids, stars and masks in the World part, and the ranch uids, are written out as literals, so
// a change to the constants in the header does not reach them. The match key joins the two kinds
// as 1004 * 100000 + 1006 = 100401006, the pony before the deer; there is no such row for the
// bull's kind.
std::string BreedScreenTest::scenario() {
    using namespace breed;
    const std::string none = "0";
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Scenario>") +
           "<Ranch uid=\"20001\"><LScene stt=\"5\" mode=\"1\"><uLevel>30</uLevel><uGold>5000</uGold>"
           "<uEnergy>0</uEnergy><uFeedLevel>20</uFeedLevel><uMaxFeedLevel>30</uMaxFeedLevel><strNick>owner</strNick>"
           "<uTotemID>11202</uTotemID><uSceneID>11201</uSceneID></LScene>"
           "<VScene stt=\"3\" mode=\"1\"><uFeedNum>10</uFeedNum></VScene><Anml stt=\"7\" mode=\"1\">" +
           item(kDoe, kDeer, kGrown + "<nSex>0</nSex>") + item(kPonyStallion, kPony, kGrown + "<nSex>1</nSex>") +
           item(kHungryPony, kPony, kGrown + "<nSex>1</nSex><uHunger>1</uHunger>") +
           item(kBull, kCow, kGrown + "<nSex>1</nSex>") +
           item(kPet, kCow, "<uIsPet>1</uIsPet><uPetHP>40</uPetHP><uPetMAXHP>50</uPetMAXHP>") +
           "</Anml><Pack stt=\"6\" mode=\"1\">"
           "<Prps><uObjID>11181</uObjID><uNum>" + std::to_string(kCards) + "</uNum></Prps>"
           "<Prps><uObjID>11182</uObjID><uNum>" + std::to_string(kSystemCards) + "</uNum></Prps>"
           "<Prps><uObjID>13101</uObjID><uNum>" + std::to_string(kDoctors) + "</uNum></Prps>"
           "<Feed><uObjID>3001</uObjID><uNum>40</uNum></Feed></Pack>"
           "<Mkt stt=\"3\"><Prps><uObjID>11181</uObjID><uGold>200</uGold></Prps>"
           "<Prps><uObjID>13101</uObjID><uGold>100</uGold></Prps></Mkt><Task stt=\"2\"/>"
           "<Fri stt=\"2\"><I><U>20004</U><R>9</R></I></Fri></Ranch>"
           "<Ranch uid=\"20004\"><Result><IsFri>3</IsFri></Result><LScene stt=\"3\" mode=\"1\"><uLevel>30</uLevel>"
           "<strNick>friend</strNick><uTotemID>11202</uTotemID><uSceneID>11201</uSceneID></LScene>"
           "<VScene stt=\"2\" mode=\"1\"/><Anml stt=\"3\" mode=\"1\">" +
           item(kFriendDoe, kDeer, kGrown + "<nSex>0</nSex>") + "</Anml></Ranch>"
           "<World><Kind base=\"1001\" star=\"2\" mask=\"5\"/><Kind base=\"1004\" star=\"3\" mask=\"9\"/>"
           "<Kind base=\"1006\" star=\"4\" mask=\"11\"/>"
           "<Match key=\"100401006\" kind1=\"1006\" rate1=\"10000\" kind2=\"1004\" rate2=\"0\"/>"
           "<Totem id=\"11202\" sys=\"" + std::to_string(kCommission) + "\"/>"
           "<CreHex uid=\"20001\">00000C" + none + "</CreHex></World></Scenario>";
}

BreedScreenTest::BreedScreenTest() {
    setup.texts = RanchActsEnv::worldTexts();
    // Kept in a local because breedTexts returns a new vector at each call; begin and end taken
    // from two calls would belong to different vectors.
    const TestLanguage::Texts own = breedTexts();
    setup.texts.insert(setup.texts.end(), own.begin(), own.end());
    setup.pictures = MainScreenEnv::pictures();
    setup.scenario = scenario();
}

void BreedScreenTest::SetUp() {
    ScreenTestEnv::SetUp();
    // A fatal assertion inside the base SetUp only leaves that function, so without this check the
    // code would go on with a half-built world.
    if (HasFatalFailure()) return;
    env = std::make_unique<RanchActsEnv>(world(), server(), ui);
    ASSERT_TRUE(env->ok());
    {
        // The pool is filled under the game lock, and the block ends before loadHome so that the
        // lock is free while the ranch is fetched.
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = dataPool();
        TiXmlDocument doc;
        doc.Parse(respack::writeBaseDataXml(catalogue()).c_str(), nullptr, TIXML_ENCODING_LEGACY);
        ASSERT_TRUE(pool->getBaseData().loadBaseData(doc));
        // The pony and the doe: the deer at 30%, a pony at 10%.
        ASSERT_TRUE(pool->m_breedCompendInfo.loadMatchBytes(
            respack::writeMatchDat({{100401006u, {breed::kDeer, 3000, breed::kPony, 1000}}})));
        setAnimalBarScreens(&screens);
    }
    ASSERT_TRUE(env->loadHome());
    // Toasts raised while the ranch loaded are counted as seen, so the first newToasts call in a
    // test starts after them.
    m_toastsSeen = env->toasts().size();
}

// Runs after a failed SetUp too, when env may still be null; reset allows that. The env was built
// on the base fixture's world, server and UI, so it has to go before the base tears those down.
void BreedScreenTest::TearDown() {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The client holds a plain pointer to the screens member, which dies with the fixture, so
        // it is withdrawn first.
        setAnimalBarScreens(nullptr);
    }
    env.reset();
    ScreenTestEnv::TearDown();
}

// Stops at the first step that fails. The two extra frames come after the replies are handled, so
// views changed by a reply have been through a frame before the test looks at them.
bool BreedScreenTest::tapAndSettle(CView* view) {
    if (!env->tap(view)) return false;
    if (!env->settle()) return false;
    env->frames(2);
    return true;
}

// The lock is held for each lookup and released for frames and taps. Returns false when the
// animal, its screen or its unit bar is not there, or when the tap does not settle; it does not
// check that the breeding screen came up, which is for the caller to do through breedScreen.
bool BreedScreenTest::breedFrom(uint32_t animalId, e_whose_ranch whose) {
    CSingleMainFrame* screen = locked([&] {
        Animal* a = animal(whose, animalId);
        // The cast gives both returns of the lambda the same type, which the deduced return type
        // requires.
        if (!a) return static_cast<CSingleMainFrame*>(nullptr);
        // The pick is set before the screen opens, as a tap in the ranch would leave it.
        dataPool()->getAnimalData(whose).setPickAnimal(static_cast<int>(animalId));
        CameraScreens().showAnimalScreen(a);
        return animalScreen();
    });
    if (!screen) { ADD_FAILURE() << "no animal screen"; return false; }
    env->frames(2);
    // The screen keeps separate bars for the own ranch and a friend's, so the one asked for must
    // match the ranch the animal was picked from.
    CUnitAnimal* bar = locked([&] { return whose == WHOSE_OWN_RANCH ? screen->getOwnUnitBar() : screen->getFridUnitBar(); });
    if (!bar) ADD_FAILURE() << "no unit bar";
    return bar && tapAndSettle(locked([&] { return static_cast<CView*>(bar->getBreedButton()); }));
}

CBreedFrame* BreedScreenTest::breedScreen() { return locked([] { return CBreedFrame::find(); }); }

// Null when there is no content view, no child with the id, or a child of another type under it.
BreedDialog* BreedScreenTest::systemDialog() {
    return locked([&] {
        CView* content = uiManager()->getContentView();
        return content ? dynamic_cast<BreedDialog*>(content->getChildViewById(BreedDialog::kViewId)) : nullptr;
    });
}

// Takes no lock itself, and neither does animal below; breedFrom calls both from inside its own
// locked block, and other callers need to hold the lock as well.
CSingleMainFrame* BreedScreenTest::animalScreen() {
    CView* content = uiManager()->getContentView();
    return content ? dynamic_cast<CSingleMainFrame*>(content->getChildViewById(CSingleMainFrame::kViewId)) : nullptr;
}

Animal* BreedScreenTest::animal(e_whose_ranch whose, uint32_t id) {
    return dataPool()->getAnimalData(whose).valueActiveAnimalById(id);
}

std::vector<std::string> BreedScreenTest::newToasts() {
    const std::vector<std::string> all = env->toasts();
    // With 2 toasts seen and 5 in the list this returns the last three and moves the mark to 5; a
    // second call then returns none. The min keeps the start inside the list should it have become
    // shorter than the mark.
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(m_toastsSeen, all.size())), all.end());
    m_toastsSeen = all.size();
    return out;
}

std::string BreedScreenTest::textOf(CView* view) {
    // The string is copied while the lock is held, so the view may change afterwards. A null view
    // or one of another type fails both casts and gives an empty string.
    return locked([&] {
        if (auto* text = dynamic_cast<CTextView*>(view)) return text->getText();
        if (auto* label = dynamic_cast<CStatic*>(view)) return label->getCaption();
        return std::string();
    });
}

} // namespace tillora::test
