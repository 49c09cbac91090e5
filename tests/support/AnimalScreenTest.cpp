/*
 * Runs the animal screen and its bars against a local server, with pictures, texts, base data and
 * a scenario made up for the tests. SetUp builds this world on top of RanchGlTest and TearDown
 * takes it apart in a fixed order. A test enters a ranch, taps an animal or a view, steps frames
 * of a test clock and then reads the toasts, the message box, the reward boxes or the requests the
 * server recorded. Replies are handled beside the test thread, so the helpers take the data pool's
 * lock, CDataPool::s_critSec, around the frames and touches they send.
 */
#include "tests/support/AnimalScreenTest.h"

#include <chrono>
#include <thread>

#include <tinyxml.h>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/Animate/CExpFrame.h"
#include "FzClient/CCamera.h"
#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/ExitCode.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CBaseData.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzClient/protocol/IMainScreenLink.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/Toast.h"
#include "tests/support/HttpClientReset.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/support/RanchAssets.h"
#include "tests/support/RepliesHandled.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/SceneDatWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

// Must stay a whole number: step cuts it to an integer for the clock but gives ui.frame the float,
// so 16.5 would let the two drift apart by half a millisecond a frame.
const float kFrameMs = 16.0f;

// Every text the screen and its bars show, as patterns of its id and conversions.
TestLanguage::Texts texts() {
    // The patterns hold bare conversions and no words, so a shown text is just the values put in:
    // 53049 with 3 and 10 reads 3/10. A conversion must fit the arguments the client passes for
    // that id.
    TestLanguage::Texts t = {
        {51008, "%s"}, {53373, ""}, {53324, ""}, {52403, ""}, {52404, ""}, {10003, ""},
        {53171, "%.1f"}, {53140, "%d"}, {53061, "%s"}, {53062, "%s"}, {53068, "%d,%d"}, {53072, "%s"},
        {53069, "%s"}, {53046, "%d"}, {53047, "%d"}, {53048, "%d"}, {53049, "%d/%d"}, {53050, "%d"},
        {53139, "%s,%d"}, {53205, "%d"}, {53182, "%d"}, {53122, "%d"}, {53232, "%d"}, {53199, "%d"},
        {53377, "%d"}, {53224, "%d"}, {53178, "%d"}, {53399, "%d"}, {53190, "%s"}, {53118, ""},
    };
    // These ids get an empty pattern, so a test can't tell them apart by the text they show.
    for (unsigned id : {53063u, 53064u, 53065u, 53066u, 53067u, 53071u, 53293u, 53051u, 53052u, 53053u, 53054u,
                        53055u, 53056u, 53070u, 51005u, 34042u, 34043u, 34044u, 34045u, 34046u, 34048u, 41045u,
                        41048u, 53360u, 10018u, 51013u, 41039u, 41038u, 51043u, 53143u, 35012u, 53180u, 53174u,
                        53175u, 53176u, 53177u, 53173u, 53186u, 53189u, 53185u, 53389u, 53183u, 53188u, 35041u,
                        35042u, 35043u, 35044u, 35045u, 35046u, 41053u, 36074u, 41054u, 51042u, 41056u, 41055u,
                        36071u, 36072u, 41057u, 41023u, 36011u, 36019u, 36021u, 53287u, 53392u, 53136u, 53138u,
                        53137u, 51029u, 53388u, 53001u, 53073u, 53145u, 53146u, 53226u, 53147u, 53148u, 41044u,
                        35051u, 35011u, 51015u, 53201u, 53291u, 53197u, 53198u, 53200u, 53187u, 53390u})
        t.emplace_back(id, "");
    return t;
}

// A small set of base data: the animal kinds, five feeds, nine tools and two scenes. SetUp turns
// it into XML text and loads it through the pool's own parser.
respack::BaseDataXml catalogue() {
    respack::BaseDataXml xml;
    ranch::addKinds(xml);
    // The picture id is the feed's id plus kFeedPicture. addBarPictures makes its pictures by the
    // same sum, so a feed added here needs an entry there too.
    const auto feed = [&](uint32_t id, int type, int seconds) {
        xml.item("Feeds", {{"Id", std::to_string(id)},
                           {"PngId", std::to_string(id + screen::kFeedPicture)},
                           {"Type", std::to_string(type)},
                           {"SaveTime", std::to_string(seconds)},
                           {"Name", "feed" + std::to_string(id)}});
    };
    feed(screen::kPetFeed, 4, 0);
    feed(screen::kSpecialFeed, 2, 5400);
    feed(screen::kMissingFeed, 3, 7200);
    feed(screen::kOwnOnlyFeed, 2, 3600);
    feed(screen::kPetSpecialFeed, 5, 0);
    // The same nine ids appear in addBarPictures; keep both lists equal. Tools that the scenario's
    // pack does not hold, such as 13402, are still known here.
    for (uint32_t tool : {13401u, 13402u, 13501u, 13502u, 13201u, 13202u, 12401u, 12501u, 11140u})
        xml.item("Tools", {{"Id", std::to_string(tool)},
                           {"PngId", std::to_string(tool + screen::kToolPicture)},
                           {"Type", "1"},
                           {"Name", "tool" + std::to_string(tool)}});
    xml.add("Scenes", {"Const", {{"FeedShort", "10"}, {"FeedFull", "90"}, {"ExcreShort", "20"}}});
    // The scenario names both: 11201 as the uSceneID of its ranches and 11202 as their uTotemID.
    xml.item("Scenes", {{"Id", "11201"}, {"Type", "21"}});
    xml.item("Scenes", {{"Id", "11202"}, {"Type", "22"}});
    return xml;
}

// Builds one animal for an Anml section. The extra text goes in as it is, after the three fixed
// fields, so it must be well-formed XML; stage becomes uCurSeason.
std::string animalItem(uint32_t id, uint32_t kind, int stage, const std::string& extra) {
    return "<Item><uID>" + std::to_string(id) + "</uID><uBaseID>" + std::to_string(kind) +
           "</uBaseID><uCurSeason>" + std::to_string(stage) + "</uCurSeason>" + extra + "</Item>";
}

// The pictures of the screen and its bars (solid colours), beside the ranch's own.
bool addBarPictures(RanchResources& resources, COpenglDriver* driver, std::string* error) {
    std::vector<std::pair<int, uint32_t>> colours;
    uint32_t colour = 0x204060;
    // Steps the colour before it is used, so the first picture gets 0x204060 + 0x030507 =
    // 0x234567. The value only grows, so no two pictures of this package share a colour.
    const auto add = [&](int id) { colours.emplace_back(id, colour += 0x030507); };
    for (int id : {2100004, 2100005, 2100006, 2100007, 2100008, 2100017, 2100018, 8026, 8028, 8037, 8040, 8044,
                   8047, 8049, 8063, 8064, 8161, 8182, 8204})
        add(id);
    for (uint32_t tool : {13401u, 13402u, 13501u, 13502u, 13201u, 13202u, 12401u, 12501u, 11140u})
        add(static_cast<int>(tool) + screen::kToolPicture);
    for (uint32_t feed : {screen::kPetFeed, screen::kSpecialFeed, screen::kMissingFeed, screen::kOwnOnlyFeed,
                          screen::kPetSpecialFeed})
        add(static_cast<int>(feed) + screen::kFeedPicture);
    const std::vector<respack::PackageItem> bar = solidPictures(colours, error);
    const std::vector<respack::PackageItem> ranchPictures = ranch::pictures(error);
    // An empty list from either helper counts as a failure, before anything is written.
    if (bar.empty() || ranchPictures.empty()) return false;
    // Only the bar package is written here. The list below names ranchpics as well, since this
    // texture.xml has to cover both, but that package must come from the ranch's own set-up.
    resources.dir.write("res/barpics.pkg", respack::buildPackage(respack::kPicturePackage, bar));
    respack::PackageListing ranchListing{"ranchpics", "/res/", {}};
    for (const respack::PackageItem& item : ranchPictures)
        ranchListing.files.emplace_back("pic" + std::to_string(item.id) + ".png", item.id);
    respack::PackageListing barListing{"barpics", "/res/", {}};
    for (const respack::PackageItem& item : bar)
        barListing.files.emplace_back("pic" + std::to_string(item.id) + ".png", item.id);
    resources.dir.write("texture.xml", respack::buildPackageListXml(".pkg", {ranchListing, barListing}));
    if (!driver->getTextureCache()->LoadConfigFile(resources.dir.file("texture.xml"))) {
        *error = "texture.xml with the bar pictures not read";
        return false;
    }
    return true;
}

} // namespace

// The server's side of the game: player 20001 at level 30 with five animals, 20002 as his friend
// (IsFri 2) with three, and 20003 as no friend (IsFri 0) with one. The pack holds only 13401,
// 13501 and 12401 of the catalogue's tools, so tests can meet both an owned and a missing tool.
std::string AnimalScreenTest::scenario() {
    using namespace screen;
    // Used only for the pet, whose item is written out by hand because animalItem would add an
    // uCurSeason and the pet has none.
    const std::string cow = std::to_string(ranch::kCow);
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Scenario>") +
           "<Ranch uid=\"20001\"><LScene stt=\"5\" mode=\"1\"><uLevel>30</uLevel><uGold>5000</uGold>"
           "<uFeedLevel>10</uFeedLevel><uMaxFeedLevel>30</uMaxFeedLevel><uCloakID>0</uCloakID>"
           "<strNick>owner</strNick><uTotemID>11202</uTotemID><uSceneID>11201</uSceneID></LScene>"
           "<VScene stt=\"3\" mode=\"1\"><uFeedNum>10</uFeedNum></VScene><Anml stt=\"7\" mode=\"1\">" +
           animalItem(kCow, ranch::kCow, 3,
                      "<nSex>0</nSex><uCanBear>1</uCanBear><uNextFeed>" + std::to_string(kCowNextFeed) +
                          "</uNextFeed><uLeftTime>" + std::to_string(kCowLeftTime) + "</uLeftTime>") +
           animalItem(kSickBull, ranch::kCow, 3, "<nSex>1</nSex><uSick>1</uSick><uHunger>1</uHunger>") +
           animalItem(kOldCow, ranch::kCow, 4, "<nSex>0</nSex><uCanBear>1</uCanBear>") +
           "<Item><uID>104</uID><uBaseID>" + cow +
           "</uBaseID><uIsPet>1</uIsPet><uPetATK>12</uPetATK><uPetDEF>9</uPetDEF><uPetSTA>7</uPetSTA>"
           "<uPetHP>40</uPetHP><uPetMAXHP>50</uPetMAXHP><uFeed>3</uFeed></Item>" +
           animalItem(kBarrenCow, ranch::kCow, 3, "<nSex>0</nSex><uCanBear>0</uCanBear>") +
           "</Anml><Pack stt=\"6\" mode=\"1\">"
           "<Feed><uObjID>3101</uObjID><uNum>2</uNum></Feed><Feed><uObjID>10925</uObjID><uNum>1</uNum></Feed>"
           "<Feed><uObjID>3001</uObjID><uNum>40</uNum></Feed><Feed><uObjID>3201</uObjID><uNum>1</uNum></Feed>"
           "<Prps><uObjID>13401</uObjID><uNum>1</uNum></Prps><Prps><uObjID>13501</uObjID><uNum>2</uNum></Prps>"
           "<Prps><uObjID>12401</uObjID><uNum>1</uNum></Prps></Pack><Mkt stt=\"3\"/><Task stt=\"2\"/>"
           "<Fri stt=\"2\"><I><U>20002</U><R>9</R></I></Fri></Ranch>"
           "<Ranch uid=\"20002\"><Result><IsFri>2</IsFri></Result><LScene stt=\"3\" mode=\"1\"><uLevel>25</uLevel>"
           "<strNick>friend</strNick><uTotemID>11202</uTotemID><uSceneID>11201</uSceneID></LScene>"
           "<VScene stt=\"2\" mode=\"1\"/><Anml stt=\"3\" mode=\"1\">" +
           animalItem(kFriendCow, ranch::kCow, 3, "<nSex>0</nSex><uCanBear>1</uCanBear>") +
           animalItem(kFriendSickCow, ranch::kCow, 3, "<nSex>0</nSex><uSick>1</uSick>") +
           animalItem(kFriendLamb, ranch::kSheep, 2, "<nSex>0</nSex><uBear>1</uBear><uBearTime>900</uBearTime>") +
           "</Anml></Ranch>"
           "<Ranch uid=\"20003\"><Result><IsFri>0</IsFri></Result><LScene stt=\"4\" mode=\"1\"><uLevel>28</uLevel>"
           "<strNick>stranger</strNick><uTotemID>11202</uTotemID><uSceneID>11201</uSceneID></LScene>"
           "<VScene stt=\"2\" mode=\"1\"/><Anml stt=\"2\" mode=\"1\">" +
           animalItem(kStrangerCow, ranch::kCow, 3, "<nSex>0</nSex>") +
           "</Anml></Ranch><World><CreHex uid=\"20001\">0A3</CreHex></World></Scenario>";
}

// The order matters: the clock and the base fixture first, then the files and the server, and the
// rest under the game lock. A failed ASSERT leaves only this method and TearDown still runs, so
// that has to cope with a half-built fixture.
void AnimalScreenTest::SetUp() {
    setTimeSource(&clock);
    RanchGlTest::SetUp();
    // A fatal failure in the base returns from the base's SetUp only; without this check the code
    // would go on with missing objects.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(addBarPictures(resources, driver, &error)) << error;
    language = std::make_unique<TestLanguage>(texts());
    server = std::make_unique<FixtureServer>();
    ASSERT_TRUE(server->ok());
    std::string played;
    ASSERT_TRUE(server->play(scenario(), &played)) << played;
    resetServerSelection();

    // Held to the end of SetUp, so nothing else that takes this lock sees a half-made client.
    CAutoLock lock(&CDataPool::s_critSec);
    installClientScreens();
    CDataPool* pool = data->pool();
    TiXmlDocument doc;
    doc.Parse(respack::writeBaseDataXml(catalogue()).c_str(), nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_TRUE(pool->getBaseData().loadBaseData(doc));
    ASSERT_TRUE(pool->LoadSceneConfig(m_dir.write("scene.dat", respack::writeSceneDat(DataPoolEnv::sceneDat()))));
    // Levels the acts ask for, below the player's 30 unless a test raises them.
    const std::pair<int, int> params[] = {{1, 10}, {3, 5}, {6, 10}, {7, 5}, {8, 5}, {18, 40}, {22, 20},
                                          {62, 4}, {72, 10}, {75, 10}, {76, 0}, {21, 0}};
    for (const auto& [index, value] : params) pool->setParam(index, value);
    pool->loadUserSaveDir();

    // waitAnswers reads this view's visibility to learn whether the client is still busy with a
    // reply, so m_waiting must be the very view the manager was given.
    m_waiting = new CFrame();
    m_waiting->addChild(new CBlinkView(), 0, 0, true);
    m_waiting->setModal(true);
    m_waiting->setVisible(false);
    uiManager->addWaitingView(m_waiting);
    // Toast and box where the client puts them: centred, the toast 320 x 74, the
    // box 280 x 168.
    const auto centre = [&](CView* v, int w, int h) {
        v->setSize(w, h);
        v->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, uiManager->getRootView());
    };
    Toast* toast = new Toast();
    toast->setVisible(false);
    centre(toast, 320, 74);
    uiManager->addToastView(toast);
    m_box = new CMessageBox(CMessageBox::STYLE_BOTH);
    m_box->setVisible(false);
    centre(m_box, 280, 168);
    uiManager->addMessageBox(m_box);
    // This presenter and the link, bar and camera screens set below are pointers to members of
    // this fixture, so TearDown must null each of them before the fixture goes.
    setErrorPresenter(&m_toasts);
    CAnimatePool* animations = CAnimatePool::getInstance();
    animations->LoadConfigFile(std::string());
    animations->addSceneManager(scene);
    setMainScreenLink(&m_link);
    setAnimalBarScreens(&barScreens);
    camera->setScreens(&m_cameraScreens);
}

void AnimalScreenTest::TearDown() {
    // Nothing may handle a reply while the screens go.
    stopReplies();
    {
        // In a block of its own, so the lock is free again before the server and the base fixture
        // shut down.
        CAutoLock lock(&CDataPool::s_critSec);
        setAnimalBarScreens(nullptr);
        setMainScreenLink(nullptr);
        setErrorPresenter(nullptr);
        if (camera) camera->setScreens(nullptr);
        // The pool was given the scene manager in SetUp, so it goes before the base fixture is
        // torn down.
        CAnimatePool::destroyInstance();
        NavigateAction::clearFrameQueue();
        if (uiManager) uiManager->removeAllViews();
    }
    server.reset();
    language.reset();
    RanchGlTest::TearDown();
    // Comes after the base's teardown, which may still ask for the time, and before the clock dies
    // with this fixture.
    setTimeSource(nullptr);
    // A static, which would otherwise carry its value over to the next case.
    ExitCode::s_RetCode = 0;
}

void AnimalScreenTest::step(int n) {
    for (int i = 0; i < n; ++i) {
        // Taken anew for each frame, so a reply waiting for the lock can be handled between two
        // frames.
        CAutoLock lock(&CDataPool::s_critSec);
        // The clock moves first, so the frame already sees the new time; step(3) adds 48 ms in
        // all.
        clock.advance(static_cast<uint64_t>(kFrameMs));
        ui.frame(kFrameMs);
    }
}

// A status of 0 is taken as not answered yet, so such requests are left out of the count.
size_t AnimalScreenTest::answered() {
    size_t n = 0;
    for (const auto& r : server->server().requests())
        if (r.status != 0) ++n;
    return n;
}

// n is a total, not the number of new answers: with 4 requests recorded so far, a caller passes 5
// to wait for the next. No frame runs while it waits, so anything that needs step stays where it
// is.
bool AnimalScreenTest::waitAnswers(size_t n) {
    if (!server->server().waitForAnswers(n)) return false;
    // Not every request shows the waiting view: the client done with the reply too.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // The lock is held just for the look at the view and released between tries, or the client
        // could not finish its reply.
        if (locked([&] { return !m_waiting->isVisible(); }) && repliesHandled(server->server())) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Requests the ranch from the server, then waits for the reply, the main screen and the end of the
// camera's flight. A failed ASSERT ends this method but not the test that called it.
void AnimalScreenTest::enter(uint32_t uid) {
    // Read before the request starts, because the server may record it at once.
    const size_t before = server->server().requests().size();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Any uid but the player's counts as a friend's ranch, the stranger's 20003 included.
        const e_whose_ranch whose = uid == screen::kPlayer ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH;
        auto* request = new RanchInfoRequest(uid, RANCH_UPDATE_FULL, whose);
        request->setDelegate(new CGetRanchInfoDelegate(false));
        request->startRequest(whose == WHOSE_OWN_RANCH ? 0xFFFFu : 0x7u);
    }
    ASSERT_TRUE(waitAnswers(before + 1));
    ASSERT_TRUE(locked([&] { return NavigateAction::topQvFrame() == mainScreen(); }));
    // The fly-in ends with the camera's input on.
    ASSERT_TRUE(stepUntil([&] { return camera->getFlyInState() == 0 && camera->isUserInputEnable(); }, 200));
    step(2);
}

void AnimalScreenTest::enterOwnRanch() { enter(screen::kPlayer); }

void AnimalScreenTest::enterRanch(uint32_t uid) { enter(uid); }

// Taps the point half an animal's height above the actor's position, then checks that the camera
// picked that animal and waits for it to settle. Down and up get a frame each, so the client sees
// two separate touches.
void AnimalScreenTest::tapAnimal(uint32_t id) {
    CPoint2di at;
    ASSERT_TRUE(locked([&] {
        // The list to search follows from the ranch being shown, so the id must belong to that
        // ranch.
        Animal* a = animal(id, !CDataPool::getInsance()->isInSelfRanch());
        AnimalObj3D* actor = a ? AnimalObj3D::of(a) : nullptr;
        if (!actor) return false;
        at = project(actor->getAbsolutePosition() + Vector3df(0, ranch::kHalfHeight, 0));
        return true;
    })) << "no actor for animal " << id;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ui.shellDown(at.x, at.y);
    }
    step();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        ui.shellUp(at.x, at.y);
    }
    step();
    // This relies on an animal's node bearing the animal's own id. Another value means that
    // something else lay under the point.
    ASSERT_EQ(locked([&] { return camera->getPickId(); }), static_cast<int>(id)) << "the tap picked another node";
    ASSERT_TRUE(stepUntil([&] { return cameraSettled(); }, 200));
}

// Takes no lock itself. UI input has to be on as well, or the next tap would be lost although the
// camera is at rest.
bool AnimalScreenTest::cameraSettled() {
    return camera->isFollowing() && !camera->isSwitching() && !camera->isReturning() &&
           uiManager->isUIInputEnabled();
}

void AnimalScreenTest::tapView(CView* view) {
    ASSERT_NE(view, nullptr);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Layout has to be finished first, or the centre would be that of an old position.
        ui.settle();
        const CPoint2di c = ui.centreOf(view);
        ui.down(c.x, c.y);
    }
    step();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Looked up again, because the frame in between may have moved the view and the finger
        // should lift over it.
        const CPoint2di c = ui.centreOf(view);
        ui.up(c.x, c.y);
    }
    step();
}

// Steps frames until the reward animations are over, then waits apart for UI input, so that a tap
// right after this call gets through. Without an animation pool the first wait is over at once.
void AnimalScreenTest::finishAnimations() {
    ASSERT_TRUE(stepUntil(
        [] {
            // The counters of the last one hold the touches until they are done.
            CAnimatePool* pool = CAnimatePool::peekInstance();
            if (!pool) return true;
            const CView* counters = pool->getExpFrame();
            // All the conditions have to hold, since the queue can be empty while the counters
            // still show. A missing counter view counts as hidden.
            return !pool->isPlaying() && pool->getQueueSize() == 0 && !pool->isCounterClockRunning() &&
                   !(counters && counters->isVisible());
        },
        1200));
    ASSERT_TRUE(stepUntil([&] { return uiManager->isUIInputEnabled(); }, 100));
}

// Gives copies in the order of the server's record, so they stay good while more requests come in.
std::vector<devserver::RecordedRequest> AnimalScreenTest::requestsOf(int act) {
    std::vector<devserver::RecordedRequest> out;
    for (auto& r : server->server().requests())
        if (r.act == act) out.push_back(r);
    return out;
}

std::vector<std::string> AnimalScreenTest::takeToasts() {
    CAutoLock lock(&CDataPool::s_critSec);
    std::vector<std::string> out;
    // The swap leaves the list empty, so each call gives only what was shown since the last one.
    out.swap(m_toasts.shown);
    return out;
}

bool AnimalScreenTest::messageBoxShown() {
    return locked([&] { return m_box->isVisible(); });
}

// A box without a title view gives an empty string, just like one with an empty title.
std::string AnimalScreenTest::messageBoxTitle() {
    return locked([&] { return m_box->getTitleView() ? m_box->getTitleView()->getCaption() : std::string(); });
}

std::string AnimalScreenTest::messageBoxText() {
    return locked([&] { return m_box->getContentView() ? m_box->getContentView()->getText() : std::string(); });
}

void AnimalScreenTest::tapMessageBoxButton() { tapView(m_box->getPositiveButton()); }

// Gives null when there is no content view or no such screen in it. It takes no lock, so call it
// inside locked, as enter does with mainScreen.
CSingleMainFrame* AnimalScreenTest::animalScreen() {
    CView* content = uiManager->getContentView();
    return content ? dynamic_cast<CSingleMainFrame*>(content->getChildViewById(CSingleMainFrame::kViewId)) : nullptr;
}

CMainFrame* AnimalScreenTest::mainScreen() {
    CView* content = uiManager->getContentView();
    return content ? dynamic_cast<CMainFrame*>(content->getChildViewById(CMainFrame::kViewId)) : nullptr;
}

// Reads only the first box in the queue. The marker text keeps "no box" apart from a box with an
// empty text.
std::string AnimalScreenTest::rewardText() {
    return locked([&] {
        const CAnimatePool* pool = CAnimatePool::peekInstance();
        return pool && pool->getQueueHead() ? pool->getQueueHead()->text : std::string("(no reward box)");
    });
}

// Looks at the same first box as rewardText and gives 0 when the queue is empty.
int AnimalScreenTest::rewardBox() {
    return locked([&] {
        const CAnimatePool* pool = CAnimatePool::peekInstance();
        return pool && pool->getQueueHead() ? pool->getQueueHead()->animId : 0;
    });
}

// Takes no lock: use the pointer only inside the locked block that got it, as tapAnimal does.
Animal* AnimalScreenTest::animal(uint32_t id, bool visited) {
    return CDataPool::getInsance()->getAnimalData(visited ? WHOSE_FRIEND_RANCH : WHOSE_OWN_RANCH).valueActiveAnimalById(id);
}

} // namespace tillora::test
