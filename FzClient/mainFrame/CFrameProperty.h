#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CStatic;

// A player's money in one row: the gold icon and amount, then the premium
// currency's icon and amount (which can be hidden).
class CFrameProperty : public CFrame {
public:
    static constexpr int kWidth = 170;
    static constexpr int kHeight = 20;
    static constexpr int kIconSize = 16;
    static constexpr int kCaptionWidth = 60;
    static constexpr int kGap = 5;
    static constexpr int kGoldIcon = 2100001;
    static constexpr int kQvBIcon = 2100002;

    CFrameProperty();

    void SetParams(const std::string& first, const std::string& second);
    // The premium currency's icon and amount.
    void showTaken();
    void hidenTaken();

    CView* getGoldIcon() const { return m_pGoldIcon; }
    CStatic* getFirst() const { return m_pFirst; }
    CView* getQvBIcon() const { return m_pQvBIcon; }
    CStatic* getSecond() const { return m_pSecond; }

private:
    CView* m_pGoldIcon;
    CStatic* m_pFirst;
    CView* m_pQvBIcon;
    CStatic* m_pSecond;
};

} // namespace GEngine
