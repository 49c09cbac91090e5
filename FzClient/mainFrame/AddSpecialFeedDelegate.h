#pragma once
#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

class CFeedBarFrame;

// The reply to a special feed given to an animal: the bar, the main screen's
// status bar and the single-animal screen show the new state, and the reward is
// toasted. Runs on the HTTP worker under the game lock.
class AddSpecialFeedDelegate : public GoodsActionDelegate {
public:
    // The main-screen refresh step of the status bar.
    static constexpr unsigned kStatusBarStep = 256;

    // bar: the feed bar that sent it; it lives as long as the single-animal screen.
    explicit AddSpecialFeedDelegate(CFeedBarFrame* bar) : m_pBar(bar) {}

    void didAddSpecialFeed(int objId, int animalId, e_whose_ranch whose, unsigned int exp) override;

private:
    CFeedBarFrame* m_pBar;
};

} // namespace GEngine
