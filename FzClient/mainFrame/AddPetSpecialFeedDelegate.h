#pragma once
#include <string>

#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

class CFeedPetBarFrame;

// The replies to a pet fed with the base feed or a special feed: the bar and the
// single-animal screen show the new state, and the reward is toasted. Runs on the
// HTTP worker under the game lock.
class AddPetSpecialFeedDelegate : public GoodsActionDelegate {
public:
    // bar: the pet feed bar that sent it; it lives as long as the single-animal screen.
    explicit AddPetSpecialFeedDelegate(CFeedPetBarFrame* bar) : m_pBar(bar) {}

    void didAddBaseFeed(e_whose_ranch whose, unsigned int num, unsigned int exp) override;
    void didAddPetSpecialFeed(unsigned int gold, unsigned int exp, std::string& text) override;

private:
    void refresh(unsigned int exp);

    CFeedPetBarFrame* m_pBar;
};

} // namespace GEngine
