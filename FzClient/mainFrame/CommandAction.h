#pragma once
#include "FzClient/data/WhoseRanch.h"

#include <cstdint>

namespace GEngine {

class RanchActDelegate;
class RanchActRequest;

// The one entry for the ranch acts on animals and ranches: every button that
// starts one (the command bars, the unit bars, the act state icons) makes a
// CommandAction for the ranch concerned and calls a verb. A verb checks the act
// against the data pool in a fixed order; the first check that fails shows its
// toast and nothing is sent. An accepted act starts its RanchActRequest with the
// delegate given, or a CommandActDelegate when none is.
//
// The delegate passed to a verb is always taken: handed to the request, or
// deleted when the act is refused, so a refusal leaves nothing behind.
//
// Animal ids are looked up again under the game lock when the verb runs: a
// reply may have removed the animal since the player tapped it. kAllAnimals
// (-1) means every animal of the ranch that qualifies; the request then names
// no animal. Verbs run on the frame thread under the game lock (the click that
// calls them holds it).
class CommandAction {
public:
    static constexpr unsigned int kAllAnimals = 0xFFFFFFFFu;

    // Texts the checks show.
    enum e_refusal_text {
        TEXT_NO_SUCH_ANIMAL = 10018,
        TEXT_NOT_EVOLVABLE = 35011,
        TEXT_FRIEND_MATURE = 35012,
        TEXT_NOTHING_SICK = 35051,
        TEXT_NO_TRACK = 35091,
        TEXT_YOUNG = 51013,
        TEXT_MAX_FEED_LEVEL = 51014,
        TEXT_CANNOT_BEAR = 51015,
        TEXT_NOTHING_TO_MAKE_ILL = 53014,
        TEXT_EVOLVE_LEVEL = 53201,
        TEXT_THEFT_LEVEL = 53232,
        TEXT_NOTHING_TO_DROP = 55001,
    };
    // Animal state masks of the checks (set bits and "not" bits, Animal).
    static constexpr uint32_t kMaskDroppable = 0x100040;  // not a pet, past its last stage
    static constexpr uint32_t kMaskEvolvable = 0x100008;  // not a pet, waiting
    static constexpr uint32_t kMaskCanFallIll = 0xF6100000;
    // The reward box of the theft level rule.
    static constexpr int kTheftRuleAnimation = 5821;

    CommandAction(unsigned int owner, e_whose_ranch whose);

    unsigned int getOwner() const { return m_nOwner; }
    e_whose_ranch getWhose() const { return m_eWhose; }

    // A request for the ranch with d, or a new CommandActDelegate when d is null.
    RanchActRequest* createRanchActRequest(RanchActDelegate* d) const;

    // Each verb: true when the request went out.
    bool cureAniml(unsigned int id, RanchActDelegate* d);
    // Own ranch only: anywhere else nothing happens and nothing shows.
    bool dropAnimal(unsigned int id, RanchActDelegate* d);
    bool evolveAnimal(unsigned int id, RanchActDelegate* d);
    bool fridAnimalIll(unsigned int id, RanchActDelegate* d);
    bool fridOestrus(unsigned int id, RanchActDelegate* d);
    bool bearAnimal(unsigned int id, RanchActDelegate* d);
    bool harvestMyAnimal(RanchActDelegate* d);
    // While the shown ranch's track has not run out, the clear-tracks dialog opens
    // instead (false: nothing is sent by the verb itself).
    bool clearTrack(RanchActDelegate* d);
    bool StealFriend(RanchActDelegate* d);
    // premium: pay with the premium currency, else with gold.
    bool ExpendMyFarm(bool premium, RanchActDelegate* d);

    // Verbs that open a screen instead of sending: the expansion and the trough
    // feeding dialogs (made once, modal on every showing, refilled) and the store
    // at the gifts. False when the screen cannot be made (logged).
    static bool useExpendFarm();
    static bool useNormalFeed();
    static bool gotoGiftFrame();

private:
    // Starts the request, or deletes d and shows the text (none for 0).
    bool refuse(RanchActDelegate* d, int text) const;

    unsigned int m_nOwner;
    e_whose_ranch m_eWhose;
};

} // namespace GEngine
