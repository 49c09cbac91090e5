#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// One day of the login-gift row: the day's label on its background, the gift box
// with up to two gifts (picture and amount), a check mark for a day signed in and
// a grey cover for a day missed or still to sign. 72 x 120.
class CFrameDayGift : public CFrame {
public:
    static constexpr int kWidth = 72;
    static constexpr int kHeight = 120;
    enum { ID_LABEL_BACK = 1, ID_LABEL = 2, ID_BOX = 3, ID_ICON1 = 4, ID_NUM1 = 5, ID_ICON2 = 6, ID_NUM2 = 7,
           ID_CHECK = 8, ID_COVER = 9 };
    enum { TEX_TODAY = 2100044, TEX_CHECK = 2100051 };

    CFrameDayGift();
    void onCreate() override;

    // The cell of the day whose mask bit is dayMask (2, 4, ... 64 for days 1 to 6)
    // from the data pool's login gift; another mask changes nothing.
    void updateCell(int dayMask);
    // The day of a mask bit (1 to 6), 0 for a value that is none.
    static int dayOfMask(int dayMask);

    CView* getLabelBack() const { return m_pLabelBack; }
    CView* getLabel() const { return m_pLabel; }
    CView* getBox() const { return m_pBox; }
    CView* getIcon1() const { return m_pIcon1; }
    CView* getIcon2() const { return m_pIcon2; }
    CTextView* getNum1() const { return m_pNum1; }
    CTextView* getNum2() const { return m_pNum2; }
    CView* getCheck() const { return m_pCheck; }
    CView* getCover() const { return m_pCover; }

private:
    CView* m_pLabelBack = nullptr;
    CView* m_pLabel = nullptr;
    CView* m_pBox = nullptr;
    CView* m_pIcon1 = nullptr;
    CTextView* m_pNum1 = nullptr;
    CView* m_pIcon2 = nullptr;
    CTextView* m_pNum2 = nullptr;
    CView* m_pCheck = nullptr;
    CView* m_pCover = nullptr;
};

} // namespace GEngine
