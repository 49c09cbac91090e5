#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/ClientWorld.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"

namespace GEngine {
class CDataPool;
class CMainFrame;
class CMessageBox;
class COpenglDriver;
class CSceneManager;
class CUIManager;
class CView;
} // namespace GEngine

namespace tillora::test {

// The players of the main-screen suites.
namespace players {
constexpr uint32_t kMe = 20001;
constexpr uint32_t kFriend = 20002;
constexpr uint32_t kStranger = 20003;
constexpr uint32_t kOtherFriend = 20004;
} // namespace players

// What the main screen asked of the action layer, in order: "button:<kind>",
// "fold", "info", "cmd:<command>:<uid>:<whose>".
class RecordingActions : public GEngine::IMainScreenActions {
public:
    void mainButtonClicked(GEngine::CMainFrame* frame, GEngine::e_main_btn_type kind) override;
    void foldButtonClicked(GEngine::CMainFrame* frame) override;
    void infoButtonClicked(GEngine::CMainFrame* frame) override;
    void runCommand(GEngine::e_ranch_command command, uint32_t uid, GEngine::e_whose_ranch whose) override;
    static std::string command(GEngine::e_ranch_command command, uint32_t uid, GEngine::e_whose_ranch whose);

    std::vector<std::string> calls;
};

// The dialogs the main screen opened: "taskFinished", "guide:<first>,<last>",
// "guideDialog", "advert", "releaseTaskFinished"; each may run a hook.
class RecordingDialogs : public GEngine::IMainScreenDialogs {
public:
    void showTaskFinished() override;
    void releaseTaskFinished() override;
    void showGuidePictures(int first, int last) override;
    void showGuideDialog() override;
    void showAdvertDialog() override;

    std::vector<std::string> opened;
    std::function<void()> onTaskFinished;
};

class RecordingPresenter : public GEngine::IErrorPresenter {
public:
    void showToast(const std::string& text, int durationMs, bool modal) override;
    std::vector<std::string> toasts;
};

// The texts the main screen shows, in the test table's patterns.
TestLanguage::Texts mainScreenTexts();

// One main screen's world, fresh for a test: a data pool with the generated base
// data and scene parameters (parameter k is 100 + k unless set), the player 20001
// logged in and at home, a main task of id 11 (past the early ones), the test
// text table, the UI singletons with a message box, a scene manager, the clock
// and the recorders installed. With a driver (GL suites) pictures come from a
// package of solid colours.
class MainScreenEnv {
public:
    // manualClock: the clock below drives time (else the system clocks, for suites
    // whose requests must time out as they would). extraTexts: more texts for the
    // table (an id given replaces the screen's own).
    explicit MainScreenEnv(bool withGl, bool manualClock = true, const TestLanguage::Texts& extraTexts = {});
    // The same player and recorders in a world that outlives this object (a
    // screen fixture's), made with the resources, mainScreenTexts() and, for GL,
    // pictures().
    explicit MainScreenEnv(ClientWorld& world);
    ~MainScreenEnv();
    MainScreenEnv(const MainScreenEnv&) = delete;
    MainScreenEnv& operator=(const MainScreenEnv&) = delete;

    // The world options of a main screen (the resources, its texts and, with GL,
    // its pictures).
    static ClientWorld::Options worldOptions(bool withGl, bool manualClock = true,
                                             const TestLanguage::Texts& extraTexts = {});
    // The solid pictures of the GL package (0xRRGGBBAA).
    static const std::map<int, uint32_t>& pictures();

    GEngine::CDataPool* pool() const { return m_world.pool(); }
    GEngine::CUIManager* ui() const { return m_world.ui(); }
    GEngine::CMessageBox* box() const { return m_world.box(); }
    GEngine::CSceneManager* scene() const { return m_world.scene(); }
    GEngine::COpenglDriver* driver() const { return m_world.driver(); }
    DataPoolEnv& folders() { return m_world.folders(); }
    ClientWorld& world() { return m_world; }

    // The own ranch shown: the data pool's current ranch, then the main screen
    // switched to it and brought on top of the frame stack.
    GEngine::CMainFrame* showHome();
    // A visited ranch of that user and friend flag shown the same way.
    GEngine::CMainFrame* showVisit(uint32_t uid, uint32_t isFri);
    // The data pool's current ranch only.
    void enterHome();
    void enterVisit(uint32_t uid, uint32_t isFri);
    // The main screen, made when missing.
    GEngine::CMainFrame* mainFrame();
    // Deletes the main screen (and with it its refresh control).
    void dropMainFrame();
    // Wall-clock seconds of the clock in use.
    int64_t nowSeconds() const;
    // Puts the player (or the shown visited user) in prison for that many seconds.
    void jailPlayer(int seconds);
    void jailVisited(int seconds);
    // Adds a friend to the own friend order.
    void addFriend(uint32_t uid, uint32_t sortKey, bool removalMark = false);
    // A speaker message for the ticker.
    void addSpeaker(uint32_t id, const std::string& name, const std::string& text);

    // The ids of the main screen's parts that show (they and every view above them
    // visible), read from the UI driver's view dump.
    std::set<int> shownIds() const;
    // The dump line of the first view with that id under the main screen.
    std::string dumpLine(int id) const;

private:
    // Made first: the members below refer to it.
    std::unique_ptr<ClientWorld> m_ownWorld;
    ClientWorld& m_world;

    void setUpPlayer();

public:
    RecordingActions actions;
    RecordingDialogs dialogs;
    RecordingPresenter presenter;
    // The world's clock.
    GEngine::CManualTimeSource& clock;
};

// The ids shown in a view dump under the view of id rootId (the main screen).
std::set<int> shownIdsInDump(const std::string& dump, int rootId);

} // namespace tillora::test
