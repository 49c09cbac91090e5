#pragma once
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

// The reply of a prize-list request (type 0) or a spin (1 ticket, 2 QvB, 3
// ticket tool). A spin's delegate deleted without its reply marks the spin
// failed. Runs under the game lock; finds the lottery screen by its view id.
class CLotteryDelegate : public RanchActDelegate {
public:
    explicit CLotteryDelegate(unsigned type) : m_nType(type) {}
    ~CLotteryDelegate() override;

    void didLotteryBeginObj(unsigned int giftId, std::string text, unsigned int qvBChange) override;
    void didGetLotteryInfo() override;

    // The lottery screen pushed and shown (made on first use).
    static void showScreen();
    // Asks for the prize list of the own ranch (refresh: a new one for gold);
    // the reply shows the screen.
    static void requestPrizes(bool refresh);

    unsigned getType() const { return m_nType; }

private:
    unsigned m_nType;
    bool m_bAnswered = false;
};

} // namespace GEngine
