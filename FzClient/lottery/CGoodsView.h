#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// A small counter: an icon and "×n".
class CGoodsView : public CFrame {
public:
    CGoodsView(int width, int height);

    void onCreate() override;
    void setViewTexture(int textureId);
    void setAmount(unsigned amount);
    // The stored amount minus n (unsigned).
    void AmountChange(unsigned n) { setAmount(m_amount - n); }

    unsigned getAmount() const { return m_amount; }
    CTextView* getTextView() const { return m_pText; }
    CView* getIcon() const { return m_pIcon; }

private:
    CView* m_pIcon = nullptr;
    CTextView* m_pText = nullptr;
    unsigned m_amount = 0;
    int m_iconTexture = -1;
};

} // namespace GEngine
