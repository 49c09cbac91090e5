#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/AnimalBarScreens.h"
#include "tests/support/RanchActsEnv.h"
#include "tests/support/ScreenTestEnv.h"

namespace GEngine {
class Animal;
class BreedDialog;
class CBreedFrame;
class CSingleMainFrame;
} // namespace GEngine

namespace tillora::test {

// The breeding suites' ranches and kinds.
namespace breed {
constexpr uint32_t kFriend = 20004;
// Kinds: the cow (star 2, slot 5), the pony (star 3, slot 9) and the deer (star
// 4, slot 11, not one the system breeds).
constexpr uint32_t kCow = 1001;
constexpr uint32_t kPony = 1004;
constexpr uint32_t kDeer = 1006;
// Own animals: a grown doe that may breed, a pony and a bull fit to be her
// partner, a hungry pony, a pet; the friend's: a doe and a stallion.
constexpr uint32_t kDoe = 501;
constexpr uint32_t kPonyStallion = 502;
constexpr uint32_t kHungryPony = 503;
constexpr uint32_t kBull = 504;
constexpr uint32_t kPet = 505;
constexpr uint32_t kFriendDoe = 601;
// Held: breed cards, system breed cards, match doctors.
constexpr unsigned kCards = 6;
constexpr unsigned kSystemCards = 3;
constexpr unsigned kDoctors = 5;
// The friend's totem takes this commission.
constexpr int kCommission = 50;
} // namespace breed

// The texts of the breeding screen and its dialogs, in the test table's patterns.
TestLanguage::Texts breedTexts();

// The breeding screen through its openers on headless Mesa against the local game
// server playing a ranch with animals fit to breed: a screen fixture with the
// main screen's world (RanchActsEnv), the client's animal-bar screens installed,
// the breeding kinds and tables in the data pool, and the own ranch loaded.
class BreedScreenTest : public ScreenTestEnv {
protected:
    BreedScreenTest();
    void SetUp() override;
    void TearDown() override;

    // The scenario the server plays.
    static std::string scenario();

    // The single-animal screen on that animal, as a tap in the ranch opens it,
    // then a tap on its unit bar's breed button and the replies handled.
    bool breedFrom(uint32_t animalId, GEngine::e_whose_ranch whose = GEngine::WHOSE_OWN_RANCH);
    // A tap on a view through the touch path, then the replies it caused handled.
    bool tapAndSettle(GEngine::CView* view);

    GEngine::CBreedFrame* breedScreen();
    GEngine::BreedDialog* systemDialog();
    GEngine::CSingleMainFrame* animalScreen();
    GEngine::Animal* animal(GEngine::e_whose_ranch whose, uint32_t id);
    // Toasts shown since the last call.
    std::vector<std::string> newToasts();
    // The text of a text view (under the lock).
    std::string textOf(GEngine::CView* view);

    std::unique_ptr<RanchActsEnv> env;
    GEngine::AnimalBarScreens screens;

private:
    size_t m_toastsSeen = 0;
};

} // namespace tillora::test
