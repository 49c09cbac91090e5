#pragma once
#include <string>

namespace GEngine {

// What the lottery's pieces (the wheel panel, the message box's listener, the
// replies' delegate) ask of the lottery screen, found again by its view id.
class ILotteryScreen {
public:
    // Spin types of the request.
    enum { SPIN_TICKET = 1, SPIN_QVB = 2, SPIN_TOOL = 3 };

    virtual ~ILotteryScreen() = default;

    // The panel's side.
    virtual void updateFrame() = 0;
    virtual void showCloseButton(bool shown) = 0;
    virtual void winPrize(unsigned giftId) = 0;
    virtual void clearWinState(unsigned giftId) = 0;

    // The message box's side.
    virtual void spin(unsigned type) = 0;
    virtual void topUp() = 0;
    virtual void refreshPrizes() = 0;

    // The replies' side.
    virtual void lotteryBegun(unsigned type, unsigned giftId, const std::string& text, unsigned qvBChange) = 0;
    virtual void lotteryFailed() = 0;
    // After a prize list: the wheel's prize and fallback prize.
    virtual void prizesArrived(unsigned lastGiftId) = 0;
};

// The lottery screen when it exists (view id 47 under the content view), else null.
ILotteryScreen* findLotteryScreen();

} // namespace GEngine
