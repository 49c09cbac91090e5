#pragma once
#include "FzClient/protocol/RanchActDelegate.h"

#include <string>

namespace GEngine {

// The default reply of the ranch acts (CommandAction): each reply becomes a
// reward animation with its text, a refresh of the main screen where the act
// changed what it shows, and for some acts upkeep of the single-animal screen.
// Runs on the HTTP worker under the game lock. Reward texts are built from the
// server's descriptions as whole strings, never used as formats.
class CommandActDelegate : public RanchActDelegate {
public:
    // Reward animations.
    enum e_box {
        BOX_EXPEND = 5801,
        BOX_MISCHIEF = 5804,
        BOX_REWARD = 5805,
        BOX_STEAL_COUNT = 5821,
        BOX_POLICE = 5822,
        BOX_PRISON = 5823,
    };
    // Texts of the replies.
    enum e_text {
        TEXT_OESTRUS = 51005,  // also the track cleared
        TEXT_MAKE_ILL = 51029,
        TEXT_STEAL_NOTHING = 51030,
        TEXT_BORN = 51031,
        TEXT_EXPENDED = 51032,
        TEXT_NOT_BORN = 51010,
        TEXT_STEAL_CAUGHT = 53015,
        TEXT_STEAL_GUARD_DOG = 53016,
        TEXT_STEAL_GUARD_PET = 53017,
        TEXT_STEAL_COUNT = 53209,
        TEXT_POLICE = 53210,
        TEXT_PRISON = 53212,
        TEXT_STEAL_HELP = 53233,
        TEXT_STEAL_LIMIT = 53234,
        TEXT_STEAL_EMPTY = 53235,
        TEXT_BABY_BORN = 53241,
        TEXT_BABY_LOST = 53247,
        TEXT_HARVESTED = 53135,
        TEXT_CURED = 53136,
        TEXT_EVOLVED = 53137,
        TEXT_DROPPED = 53138,
        TEXT_STEAL_FAILED = 35142,
    };
    // Main-screen refresh steps (MainUpdateControl bits).
    static constexpr unsigned int kStepsTrack = 768;
    static constexpr unsigned int kStepsPolice = 80;

    void didCureAnimal(e_whose_ranch whose, unsigned int exp, unsigned int animalId) override;
    void didDropMyAnimal(unsigned int exp, unsigned int gold, unsigned int toPet, unsigned int animalId) override;
    void didEvolveAnimal(e_whose_ranch whose, unsigned int exp, unsigned int gold, unsigned int animalId) override;
    void didFridAnimalIll(unsigned int exp) override;
    void didOestrus(unsigned int exp) override;
    void didBearAnimal(unsigned int objId) override;
    void didHarvestMyAniml(unsigned int exp, std::string& text) override;
    void didClearTrack(e_whose_ranch whose, unsigned int exp) override;
    void didExpend(unsigned int gold, unsigned int qvB, unsigned int exp, std::string& text) override;
    void didStealFriend(unsigned int exp, unsigned int gold, std::string& text, unsigned int p, unsigned int baby,
                        unsigned int sTime, unsigned int hasObj) override;
    void didUpdata() override {}

    // The text of the player's steal count: below the police threshold (scene
    // parameter 12) text 53209 with the count and the prison term's duration
    // (parameter 13), from it on 53210 with the count. The one place both are
    // made, so the police light and the steal reply read alike. Under the game
    // lock.
    static std::string stealCountText(unsigned int count);
    // True when the count has reached the police threshold.
    static bool policeWarned(unsigned int count);

private:
    static void showBox(int animId, int gold, int exp, int exp1, const std::string& text);
};

} // namespace GEngine
