#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The energy dialog (view id 45): the automatic energy switch (CEnergePool) as a
// check box. With 1000 energy or more a tick turns the switch on, so that the
// next breeding spends 1000; the main screen's energy icon and the breeding
// screen's energy button show the switch. Made once, modal while shown, closed
// by its close button only. Under the game lock.
class CUseEnergyDialog : public CFrame {
public:
    static constexpr int kViewId = 45;
    // The view ids of its buttons.
    enum : int { ID_BOX = 301, ID_LABEL = 302, ID_CLOSE = 303 };
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 200;
    // Who opened it.
    enum e_opener : unsigned { OPENER_NONE = 0, OPENER_MAIN = 1, OPENER_BREED = 2 };
    enum : int {
        TEXT_TITLE = 53413,
        TEXT_ON = 53408,
        TEXT_OFF = 53409,
        TEXT_LABEL = 53414,
    };
    enum : int {
        TEX_TICKED = 8208,
        TEX_UNTICKED = 8209,
        TEX_MAIN_ON = 2100095,
        TEX_MAIN_OFF = 2100094,
        TEX_BREED_ON = 2100098,
        TEX_BREED_OFF = 2100097,
    };
    // Energy that a breeding may spend: the switch turns on only above this.
    static constexpr uint32_t kLowEnergy = 999;

    CUseEnergyDialog();
    ~CUseEnergyDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialog(unsigned opener);
    void setCheck(bool ticked);
    void hideDialog();
    // The tick applied to the switch (nothing at 999 energy or less).
    void processOption();

    // The dialog when it has been made, else null.
    static CUseEnergyDialog* existing();

    unsigned getOpener() const { return m_opener; }
    bool isTicked() const { return m_bTicked; }
    CTextView* getStateText() const { return m_pState; }
    CView* getCheckBox() const { return m_pBox; }
    CTextView* getBoxLabel() const { return m_pLabel; }
    CButton* getCloseButton() const { return m_pClose; }

private:
    void showState(bool on);

    CTextView* m_pTitle;
    CTextView* m_pState;
    CView* m_pBox;
    CTextView* m_pLabel;
    CButton* m_pClose;
    unsigned m_opener = OPENER_NONE;
    bool m_bTicked = false;
};

} // namespace GEngine
