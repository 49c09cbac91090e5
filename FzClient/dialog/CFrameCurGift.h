#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// Today's login gift: a bar with how many days the player has signed in, and the
// two gifts of today (picture and amount). 480 x 120.
class CFrameCurGift : public CFrame {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 120;
    enum { ID_BACK = 1, ID_BAR = 2, ID_COUNT = 3, ID_LABEL = 4, ID_ICON1 = 5, ID_NUM1 = 6, ID_ICON2 = 7,
           ID_NUM2 = 8 };
    enum { TEX_BACK = 2100052, TEX_BAR = 2100053, TEX_LABEL = 2100054 };

    CFrameCurGift();
    void onCreate() override;
    // From the data pool's login gift. Without a day of the series today there is
    // no gift to show: both gifts are hidden.
    void updateState();

    CTextView* getCount() const { return m_pCount; }
    CView* getIcon1() const { return m_pIcon1; }
    CView* getIcon2() const { return m_pIcon2; }
    CTextView* getNum1() const { return m_pNum1; }
    CTextView* getNum2() const { return m_pNum2; }

private:
    CView* m_pBack = nullptr;
    CView* m_pBar = nullptr;
    CTextView* m_pCount = nullptr;
    CView* m_pLabel = nullptr;
    CView* m_pIcon1 = nullptr;
    CTextView* m_pNum1 = nullptr;
    CView* m_pIcon2 = nullptr;
    CTextView* m_pNum2 = nullptr;
};

} // namespace GEngine
