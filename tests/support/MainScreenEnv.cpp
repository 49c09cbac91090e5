/*
 * Puts a logged-in player and a main screen into a client world and records what the screen asks
 * of its surroundings. setUpPlayer fills the data pool and installs the three recorders as the
 * client's action, dialog and error hooks, so button presses, commands, dialogs and toasts end up
 * as entries in vectors. The show methods set the pool's current ranch before they switch the
 * frame and push it. What is visible is then read back from the text of the view dump, not from
 * the views.
 */
#include "tests/support/MainScreenEnv.h"

#include <sstream>

#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/UiDriver.h"

using namespace GEngine;

namespace tillora::test {

void RecordingActions::mainButtonClicked(CMainFrame*, e_main_btn_type kind) {
    calls.push_back("button:" + std::to_string(kind));
}

void RecordingActions::foldButtonClicked(CMainFrame*) {
    calls.push_back("fold");
}

void RecordingActions::infoButtonClicked(CMainFrame*) {
    calls.push_back("info");
}

// Builds the entry that runCommand records, so a test can make its expected entry with the same
// call. Command number 1 for user 20002 with ranch number 1 gives "cmd:feed:20002:1"; a number
// outside 1 to 10 is written as "?".
std::string RecordingActions::command(e_ranch_command command, uint32_t uid, e_whose_ranch whose) {
    static const char* const names[] = {"?",     "feed",  "harvest",    "expand", "evolve", "steal",
                                        "cure",  "clearTrack", "gift", "drop",   "makeIll"};
    const int i = static_cast<int>(command);
    return std::string("cmd:") + (i > 0 && i <= 10 ? names[i] : "?") + ":" + std::to_string(uid) + ":" +
           std::to_string(static_cast<int>(whose));
}

void RecordingActions::runCommand(e_ranch_command c, uint32_t uid, e_whose_ranch whose) {
    calls.push_back(command(c, uid, whose));
}

// The entry is added before the hook runs, so whatever the hook causes to be recorded comes after
// it.
void RecordingDialogs::showTaskFinished() {
    opened.push_back("taskFinished");
    if (onTaskFinished)
        onTaskFinished();
}

void RecordingDialogs::releaseTaskFinished() {
    opened.push_back("releaseTaskFinished");
}

void RecordingDialogs::showGuidePictures(int first, int last) {
    opened.push_back("guide:" + std::to_string(first) + "," + std::to_string(last));
}

void RecordingDialogs::showGuideDialog() {
    opened.push_back("guideDialog");
}

void RecordingDialogs::showAdvertDialog() {
    opened.push_back("advert");
}

void RecordingPresenter::showToast(const std::string& text, int, bool) {
    toasts.push_back(text);
}

// The patterns hold little but the arguments, so a test can tell them apart in the shown text:
// "%s|%d" with "Ann" and 5 reads "Ann|5".
TestLanguage::Texts mainScreenTexts() {
    return {
        {53311, ""},      {53416, ""},      {53119, ""},      {53120, ""},      {51014, ""},
        {34091, ""},      {41045, ""},      {41069, ""},      {53223, "%s|%s"}, {53222, ""},
        {53215, "%s|%d"}, {53216, "%s|%d"}, {53214, "%d"},    {53217, "%d"},    {53218, "%d"},
        {53118, ""},
    };
}

// The table is built on the first call and shared by later ones, hence the const reference.
const std::map<int, uint32_t>& MainScreenEnv::pictures() {
    static const std::map<int, uint32_t> table = [] {
        std::map<int, uint32_t> t;
        int shade = 0;
        // Every picture the main screen and its bars name, each of a colour of its own.
        for (int id : {8000, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010, 8011, 8013, 8014, 8015, 8020,
                       8021, 8022, 8023, 8024, 8025, 8026, 8027, 8028, 8029, 8030, 8031, 8032, 8033, 8034, 8035,
                       8037, 8043, 8044, 8046, 8048, 8138, 8160, 8161, 8163, 8180, 8195, 8196, 8197, 8199, 2100001,
                       2100003, 2100004, 2100016, 2100019, 2100020, 2100021, 2100022, 2100024, 2100026, 2100027,
                       2100028, 2100029, 2100030, 2100033, 2100055, 2100056, 2100064, 2100093, 2100094, 2100116,
                       2100117, 801, 802, 832}) {
            ++shade;
            // The first id has shade 1, so red 77, green 83 and blue 91: 0x4D535BFF. As 37 and 200
            // share no factor, red repeats only after 200 ids, more than the list holds. The
            // channels stay below 240, so none of these colours comes near white.
            t[id] = (static_cast<uint32_t>(40 + (shade * 37) % 200) << 24) |
                    (static_cast<uint32_t>(30 + (shade * 53) % 200) << 16) |
                    (static_cast<uint32_t>(20 + (shade * 71) % 200) << 8) | 0xFFu;
        }
        // The switch transition's pictures.
        for (int id = 8098; id <= 8105; ++id)
            t[id] = 0x404040FF;
        // The reward animations' pictures, so that an animation plays its length.
        for (int id = 8800; id <= 8865; ++id)
            t[id] = 0x806040FF;
        // The gauge: a blue trough and a green fill.
        t[8016] = 0x0000FFFF;
        t[8017] = 0x00FF00FF;
        return t;
    }();
    return table;
}

ClientWorld::Options MainScreenEnv::worldOptions(bool withGl, bool manualClock, const TestLanguage::Texts& extraTexts) {
    ClientWorld::Options options;
    options.texts = mainScreenTexts();
    // The extras are appended, not merged, so an id given again stands twice, the extra one behind
    // the screen's own.
    options.texts.insert(options.texts.end(), extraTexts.begin(), extraTexts.end());
    options.manualClock = manualClock;
    options.gl = withGl;
    if (withGl) options.pictures = pictures();
    return options;
}

MainScreenEnv::MainScreenEnv(bool withGl, bool manualClock, const TestLanguage::Texts& extraTexts)
    : m_ownWorld(std::make_unique<ClientWorld>(worldOptions(withGl, manualClock, extraTexts))),
      m_world(*m_ownWorld),
      clock(m_world.clock) {
    setUpPlayer();
}

// m_ownWorld stays null here, so the destructor's reset does nothing and the borrowed world keeps
// its screens.
MainScreenEnv::MainScreenEnv(ClientWorld& world) : m_world(world), clock(world.clock) { setUpPlayer(); }

// The lock is held to the end of the method, enterHome included, which takes none itself.
void MainScreenEnv::setUpPlayer() {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = m_world.pool();
    m_world.logIn(players::kMe, "main-session", "main-key");
    tag_user_info& me = pool->m_myUserInfo;
    me.strNick = "Me";
    me.uLevel = 25;
    me.uGold = 5000;
    me.uEnergy = 300;
    me.uTask = DataPoolEnv::kMainTask;
    me.uStealAnimal = 3;
    me.uFeedLevel = 10;
    me.uMaxFeedLevel = 20;
    me.uCurExp = 300;
    me.uLevelExp = 900;
    auto task = std::make_unique<TaskInfo>();
    task->ID = static_cast<int>(DataPoolEnv::kMainTask);
    // The task points at its base entry in the pool, so the base data must be loaded by now.
    // addNewTask then takes over the raw pointer.
    task->pBaseTask = pool->valueBaseTaskById(DataPoolEnv::kMainTask, 1);
    pool->m_taskData.addNewTask(task.release(), 1);
    enterHome();

    // The hooks hold addresses of this object's members until the destructor sets them back to
    // null.
    setErrorPresenter(&presenter);
    setMainScreenActions(&actions);
    setMainScreenDialogs(&dialogs);
}

MainScreenEnv::~MainScreenEnv() {
    // The screens of an own world go while the recorders are still installed.
    m_ownWorld.reset();
    setMainScreenActions(nullptr);
    setMainScreenDialogs(nullptr);
    setErrorPresenter(nullptr);
}

int64_t MainScreenEnv::nowSeconds() const {
    return static_cast<int64_t>(getTimeSource()->wallMs() / 1000);
}

void MainScreenEnv::enterHome() {
    pool()->setCurRanch(WHOSE_OWN_RANCH);
    pool()->setCurRanchId(players::kMe);
}

void MainScreenEnv::enterVisit(uint32_t uid, uint32_t isFri) {
    tag_user_info& visited = pool()->m_fridUserInfo;
    // Clears what an earlier visit left, a prison time included, so jailVisited has to come after
    // enterVisit or showVisit.
    visited = tag_user_info();
    visited.uUserID = uid;
    visited.IsFri = isFri;
    visited.uLevel = 30;
    visited.strNick = "Visited" + std::to_string(uid);
    pool()->setCurRanch(WHOSE_FRIEND_RANCH);
    pool()->setCurRanchId(uid);
}

CMainFrame* MainScreenEnv::mainFrame() {
    return NavigateAction::createMainFrame();
}

CMainFrame* MainScreenEnv::showHome() {
    enterHome();
    CMainFrame* frame = mainFrame();
    frame->mainFrameSwitch(WHOSE_OWN_RANCH);
    NavigateAction::pushQvFrame(frame, true);
    return frame;
}

CMainFrame* MainScreenEnv::showVisit(uint32_t uid, uint32_t isFri) {
    enterVisit(uid, isFri);
    CMainFrame* frame = mainFrame();
    frame->mainFrameSwitch(WHOSE_FRIEND_RANCH);
    NavigateAction::pushQvFrame(frame, true);
    return frame;
}

void MainScreenEnv::dropMainFrame() {
    // The queue is emptied first so that it does not hold a deleted frame. A null child is
    // harmless to delete.
    NavigateAction::clearFrameQueue();
    if (CView* content = ui()->getContentView())
        delete content->getChildViewById(CMainFrame::kViewId);
}

void MainScreenEnv::jailPlayer(int seconds) {
    // uPM is an end time, not a length: at second 1000, 60 seconds of prison store 1060.
    pool()->m_myUserInfo.uPM = nowSeconds() + seconds;
}

void MainScreenEnv::jailVisited(int seconds) {
    pool()->m_fridUserInfo.uPM = nowSeconds() + seconds;
}

void MainScreenEnv::addFriend(uint32_t uid, uint32_t sortKey, bool removalMark) {
    auto entry = std::make_unique<tag_friend_sort_info>();
    entry->uUserID = uid;
    entry->uSort = sortKey;
    entry->bFlag = removalMark;
    pool()->m_friendData.AddFriendInfo(std::move(entry));
    // Sorted after each add, so the order already holds when the call returns.
    pool()->m_friendData.sortFriend();
}

void MainScreenEnv::addSpeaker(uint32_t id, const std::string& name, const std::string& text) {
    auto mess = new tag_speaker_mess();
    mess->uID = id;
    mess->strName = name;
    mess->strMsg = text;
    // 801 is one of the ids in pictures(), so a GL world has an image for it.
    mess->uPhotoID = 801;
    pool()->m_messData.addSpeakerMess(mess);
}

// Walks the dump once, parents before children, with two spaces of indent per level. It skips
// ahead to the root's line, then collects ids until the indent is back at the root's level. The
// root's own id is not in the result.
std::set<int> shownIdsInDump(const std::string& dump, int rootId) {
    std::set<int> shown;
    std::istringstream in(dump);
    std::string line;
    int rootDepth = -1;
    // Visibility of the open ancestors by depth.
    std::vector<bool> visibleAt;
    while (std::getline(in, line)) {
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        const int depth = static_cast<int>(indent / 2);
        const size_t idAt = line.find(" id=");
        const size_t flagsAt = line.find(" flags=0x");
        if (idAt == std::string::npos || flagsAt == std::string::npos)
            continue;
        const int id = std::stoi(line.substr(idAt + 4));
        // The 9 steps over " flags=0x"; the next two characters are read as hex, and bit 0 of the
        // value counts as visible.
        const unsigned flags = static_cast<unsigned>(std::stoul(line.substr(flagsAt + 9, 2), nullptr, 16));
        if (rootDepth < 0) {
            // The class name is asked for as well because another view may carry the same id.
            if (id == rootId && line.find("CMainFrame") != std::string::npos) {
                rootDepth = depth;
                visibleAt.assign(1, (flags & 1u) != 0);
            }
            continue;
        }
        if (depth <= rootDepth)
            break;
        const size_t level = static_cast<size_t>(depth - rootDepth);
        // Cuts off branches already closed. Under a visible root, a hidden child leaves {true,
        // false}, so a grandchild at level 2 is hidden whatever its flag; the child's next sibling
        // cuts the list to {true} and is judged against the root alone.
        visibleAt.resize(level);
        const bool visible = visibleAt[level - 1] && (flags & 1u) != 0;
        visibleAt.push_back(visible);
        if (visible)
            shown.insert(id);
    }
    return shown;
}

std::set<int> MainScreenEnv::shownIds() const {
    return shownIdsInDump(UiDriver::dump(ui()->getRootView()), CMainFrame::kViewId);
}

// Visibility plays no part, so a hidden view's line is returned too, indent included. Without a
// match the result is an empty string.
std::string MainScreenEnv::dumpLine(int id) const {
    std::istringstream in(UiDriver::dump(ui()->getRootView()));
    std::string line;
    bool inMain = false;
    // The closing space keeps id 12 from matching 120.
    const std::string key = " id=" + std::to_string(id) + " ";
    while (std::getline(in, line)) {
        if (line.find("CMainFrame id=2 ") != std::string::npos)
            inMain = true;
        else if (inMain && line.find(key) != std::string::npos)
            return line;
    }
    return std::string();
}

} // namespace tillora::test
