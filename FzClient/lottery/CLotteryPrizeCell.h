#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// One row of the prize list: a background (lit while the row is the won
// prize), the row's colour mark and the prize's text.
class CLotteryPrizeCell : public CFrame {
public:
    static constexpr int kBackground = 2100114;
    static constexpr int kWonBackground = 2100115;

    CLotteryPrizeCell(int width, int height, int markTexture);

    void onCreate() override;
    void setText(const std::string& text);
    void setWon(bool won);

    unsigned getPrizeId() const { return m_prizeId; }
    void setPrizeId(unsigned id) { m_prizeId = id; }
    bool isWon() const { return m_bWon; }
    CView* getBackground() const { return m_pBackground; }
    CTextView* getTextView() const { return m_pText; }

private:
    CView* m_pBackground = nullptr;
    CView* m_pMark = nullptr;
    CTextView* m_pText = nullptr;
    int m_markTexture;
    unsigned m_prizeId = 0;
    bool m_bWon = false;
};

} // namespace GEngine
