#pragma once
#include "FzClient/commctrl/ClickViewDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class ClickItemBarDelegate;
class ClickView;

// The two product classes of the sell-all dialog as toggles: class 1 at the left,
// class 2 at the right, the ticked ones as a mask (bit 1, bit 2).
class ClickTalBar : public CFrame {
public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 40;
    enum : int { CLASS_1 = 1, CLASS_2 = 2 };
    enum : int { TEXT_CLASS_2 = 53154, TEXT_CLASS_1 = 53155 };

    ClickTalBar();
    ~ClickTalBar() override;

    void onCreate() override;
    // Class 1 ticked only.
    void uiReset();
    // The toggles' texts.
    void updataClickItem();
    // A toggle's bit in or out of the mask.
    void setType(int bit);
    int getMask() const { return m_mask; }
    ClickView* getToggle(int bit) const { return bit == CLASS_2 ? m_pClass2 : m_pClass1; }

private:
    ClickView* m_pClass1;
    ClickView* m_pClass2;
    ClickItemBarDelegate* m_pDelegate1;
    ClickItemBarDelegate* m_pDelegate2;
    int m_mask = 0;
};

// A toggle of the bar was tapped: its bit flips.
class ClickItemBarDelegate : public ClickViewDelegate {
public:
    ClickItemBarDelegate(ClickTalBar* bar, int bit) : m_pBar(bar), m_bit(bit) {}
    void didOnClick() override { m_pBar->setType(m_bit); }

private:
    ClickTalBar* m_pBar;
    int m_bit;
};

} // namespace GEngine
