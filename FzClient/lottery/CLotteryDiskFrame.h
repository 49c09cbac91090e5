#pragma once
#include "FzClient/lottery/CTurnPlate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CGoodsView;
class ILotteryScreen;

// The wheel panel of the lottery screen: the wheel, the spin button (the stop
// button while the wheel cruises) and the ticket and QvB counters. A spin is
// paid with a ticket, a ticket tool or QvB; the request goes out and the wheel
// starts at once. Main thread, under the game lock.
class CLotteryDiskFrame : public CFrame, public ITurnPlateOwner {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 280;
    static constexpr int kSpinButtonId = 4701;
    static constexpr int kSpinTexture = 2100110;
    static constexpr int kSpinPressed = 2100111;
    static constexpr int kStopTexture = 2100112;
    static constexpr int kStopPressed = 2100113;
    static constexpr int kTicketIcon = 2100117;
    static constexpr int kToolIcon = 2100116;
    static constexpr int kQvBIcon = 2100002;
    static constexpr unsigned kTicketTool = 22001;
    static constexpr int kTextTitle = 53444;
    static constexpr int kTextPayQvB = 53447;
    static constexpr int kTextNoQvB = 53448;
    static constexpr int kToastChannel = 11900;

    CLotteryDiskFrame();
    ~CLotteryDiskFrame() override;

    void onCreate() override;
    void setScreen(ILotteryScreen* screen) { m_pScreen = screen; }

    // The spin (or stop) button.
    void processSpin();
    void processLottery(unsigned type);
    // Asks the shell for its top-up screens.
    static void processTopUp();
    // 1 to 10000, sent with the spin.
    static unsigned randGiftId();
    bool isRotate() const { return m_pTurnPlate->isRotate(); }
    // The counters from the data pool, then the wheel's slots.
    void updateDisk();

    void turnPlateStarted() override;
    void turnPlateCruising() override;
    void turnPlateLocked() override;
    void turnPlateStopped(bool failed) override;

    CTurnPlate* getTurnPlate() const { return m_pTurnPlate; }
    CButton* getSpinButton() const { return m_pSpinButton; }
    CGoodsView* getCountView() const { return m_pCountView; }
    CGoodsView* getBalanceView() const { return m_pBalanceView; }

private:
    void setSpinLook(int texture, int pressed, bool touchable);

    CTurnPlate* m_pTurnPlate;
    CButton* m_pSpinButton = nullptr;
    CGoodsView* m_pCountView;
    CGoodsView* m_pBalanceView;
    ILotteryScreen* m_pScreen = nullptr;
};

} // namespace GEngine
