#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/CameraScreens.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/mainFrame/MainScreenLink.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/RanchScene.h"
#include "tests/support/TestRandom.h"
#include "tests/support/BarScreensRecorder.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLanguage.h"

namespace GEngine {
class Animal;
class CFrame;
class CMessageBox;
class CMainFrame;
class CSingleMainFrame;
class CView;
} // namespace GEngine

namespace tillora::test {

// The player 20001 of the scenario and his neighbours: 20002 a friend, 20003 a
// stranger.
namespace screen {
constexpr uint32_t kPlayer = 20001;
constexpr uint32_t kFriend = 20002;
constexpr uint32_t kStranger = 20003;
// Own animals: a grown cow (female), a sick and hungry bull, a cow past its last
// stage, a pet and a grown cow that cannot bear again.
constexpr uint32_t kCow = 101;
constexpr uint32_t kSickBull = 102;
constexpr uint32_t kOldCow = 103;
constexpr uint32_t kPet = 104;
constexpr uint32_t kBarrenCow = 105;
// The friend's: a grown cow, a sick one and a young ewe that is bearing; the
// stranger's: a grown cow.
constexpr uint32_t kFriendCow = 201;
constexpr uint32_t kFriendSickCow = 202;
constexpr uint32_t kFriendLamb = 203;
constexpr uint32_t kStrangerCow = 301;
// Feeds: two animal specials (the first lasts 5400 s, the player holds none of the
// second), the own-ranch-only special, the pet base feed and a pet special.
constexpr uint32_t kSpecialFeed = 3101;
constexpr uint32_t kMissingFeed = 3102;
constexpr uint32_t kOwnOnlyFeed = 10925;
constexpr uint32_t kPetFeed = 3001;
constexpr uint32_t kPetSpecialFeed = 3201;
// Picture ids of the tools and feeds: their id plus these.
constexpr int kToolPicture = 100000;
constexpr int kFeedPicture = 90000;
// The ranch's countdowns in the scenario.
constexpr int kCowNextFeed = 200;
constexpr int kCowLeftTime = 1800;
} // namespace screen

// The client's ranch as the run command has it, on headless Mesa: device, ranch
// scene and camera (with the client's camera screens), the data pool with the
// catalogue of animals, feeds and tools, the common views, the reward animations
// and a text table of patterns ("[53061:%s]"), against the local game server
// playing a scenario of three ranches. Frames of 16 ms run under the game lock
// with the wall clock moving along; touches go through the shell's touch path.
class AnimalScreenTest : public RanchGlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scenario text the server plays (UTF-8 XML).
    static std::string scenario();

    // n frames, or frames until pred holds (at most max); whether it held.
    void step(int n = 1);
    template <class Pred>
    bool stepUntil(Pred pred, int max = 400) {
        for (int i = 0; i < max; ++i) {
            if (locked(pred)) return true;
            step();
        }
        return locked(pred);
    }
    // fn's result, read under the game lock.
    template <class Fn>
    auto locked(Fn fn) -> decltype(fn());

    // Full loads through the client's own delegate: the main screen for that ranch,
    // the camera's fly-in finished.
    void enterOwnRanch();
    void enterRanch(uint32_t uid);
    // A tap on the animal's actor as drawn now; then the camera's approach.
    void tapAnimal(uint32_t id);
    // Taps through the touch path (down, frame, up, frame).
    void tapView(GEngine::CView* view);
    // Waits until the server answered n requests in all and the client handled the
    // last of them (its waiting view gone), running frames meanwhile.
    bool waitAnswers(size_t n);
    size_t answered();
    // Plays the reward animations to their end.
    void finishAnimations();
    // The reward animation queued first: its text ("(no reward box)" when none)
    // and its id (0 when none).
    std::string rewardText();
    int rewardBox();

    // Requests of an act the server saw, oldest first.
    std::vector<devserver::RecordedRequest> requestsOf(int act);
    // The toasts shown since the last call.
    std::vector<std::string> takeToasts();
    bool messageBoxShown();
    std::string messageBoxTitle();
    std::string messageBoxText();
    void tapMessageBoxButton();

    GEngine::CSingleMainFrame* animalScreen();
    GEngine::CMainFrame* mainScreen();
    GEngine::Animal* animal(uint32_t id, bool visited = false);
    // The camera has arrived at the picked animal and follows it.
    bool cameraSettled();

    GEngine::CManualTimeSource clock;
    SeededRandom random{20240601};
    ScopedRandom useRandom{&random};
    std::unique_ptr<TestLanguage> language;
    std::unique_ptr<FixtureServer> server;
    BarScreensRecorder barScreens;

private:
    class RecordingPresenter : public GEngine::IErrorPresenter {
    public:
        void showToast(const std::string& text, int, bool) override { shown.push_back(text); }
        std::vector<std::string> shown;
    };

    void enter(uint32_t uid);

    TempDir m_dir;
    RecordingPresenter m_toasts;
    GEngine::CameraScreens m_cameraScreens;
    GEngine::MainScreenLink m_link;
    GEngine::CFrame* m_waiting = nullptr;
    GEngine::CMessageBox* m_box = nullptr;
};

} // namespace tillora::test

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"

template <class Fn>
auto tillora::test::AnimalScreenTest::locked(Fn fn) -> decltype(fn()) {
    GEngine::CAutoLock lock(&GEngine::CDataPool::s_critSec);
    return fn();
}
