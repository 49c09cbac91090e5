#pragma once
#include "FzClient/commctrl/QvMidFrame.h"
#include "FzClient/lottery/ILotteryScreen.h"

namespace GEngine {

class CButton;
class CLotteryDiskFrame;
class CLotteryPrizeList;

// The lottery screen on the frame stack: the wheel panel at the left, the six
// prizes with their colour marks at the right, the paid refresh of the prize
// list and the rules button. Made once, kept, found by its view id. While the
// wheel turns the refresh is refused and the close button hidden.
class CLotteryFrame : public QvMidFrame, public ILotteryScreen {
public:
    static constexpr int kBackground = 2100107;
    static constexpr int kTopImage = 2100120;
    static constexpr int kRefreshButtonId = 4702;
    static constexpr int kRulesButtonId = 4703;
    static constexpr int kRefreshTexture = 2100118;
    static constexpr int kRefreshPressed = 2100119;
    static constexpr int kRulesTexture = 2100122;
    static constexpr int kRulesPressed = 2100123;
    static constexpr int kTextRefresh = 53452;

    CLotteryFrame();

    void init() override;
    void frameWillShow() override;

    void show();
    void processRefurbish();

    void updateFrame() override;
    // Hides or shows the title bar's close button.
    void showCloseButton(bool shown) override;
    void winPrize(unsigned giftId) override;
    void clearWinState(unsigned giftId) override;
    void spin(unsigned type) override;
    void topUp() override;
    void refreshPrizes() override;
    void lotteryBegun(unsigned type, unsigned giftId, const std::string& text, unsigned qvBChange) override;
    void lotteryFailed() override;
    void prizesArrived(unsigned lastGiftId) override;

    CLotteryDiskFrame* getDiskFrame() const { return m_pDisk; }
    CLotteryPrizeList* getPrizeList() const { return m_pPrizeList; }
    CButton* getRefreshButton() const { return m_pRefresh; }
    CButton* getRulesButton() const { return m_pRules; }

private:
    CLotteryDiskFrame* m_pDisk = nullptr;
    CLotteryPrizeList* m_pPrizeList = nullptr;
    CButton* m_pRefresh = nullptr;
    CButton* m_pRules = nullptr;
};

} // namespace GEngine
