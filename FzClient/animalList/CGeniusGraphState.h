#pragma once
#include <cstdint>

#include "FzClient/data/WhoseRanch.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// The atlas's detail panel: the selected kind's facts and what its match level
// is worth in breeding, for the own ranch or the visited one (whose produce the
// player does not see).
class CGeniusGraphState : public CFrame {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 190;

    CGeniusGraphState();

    void onCreate() override;

    void setRanch(e_whose_ranch whose) { m_eWhose = whose; }
    e_whose_ranch getRanch() const { return m_eWhose; }
    // Stores the kind and redraws; a kind the base data lacks (also 0) leaves the
    // panel as it was.
    void updataItemState(uint32_t kindId);
    // Kind and ranch back to 0 (the texts stay).
    void uiStateReset();

    uint32_t getKindId() const { return m_nKindId; }
    CTextView* getName() const { return m_pName; }
    CTextView* getSeasons() const { return m_pSeasons; }
    CTextView* getStar() const { return m_pStar; }
    CTextView* getSeasonTime() const { return m_pSeasonTime; }
    CTextView* getGold() const { return m_pGold; }
    CTextView* getExp() const { return m_pExp; }
    CTextView* getProduct() const { return m_pProduct; }
    CTextView* getMatchText() const { return m_pMatch; }
    CTextView* getHint() const { return m_pHint; }

private:
    CTextView* m_pName;
    CTextView* m_pSeasons;
    CTextView* m_pStar;
    CTextView* m_pSeasonTime;
    CTextView* m_pGold;
    CTextView* m_pExp;
    CTextView* m_pProduct;
    CTextView* m_pMatch;
    CTextView* m_pHint;
    e_whose_ranch m_eWhose = WHOSE_OWN_RANCH;
    uint32_t m_nKindId = 0;
};

} // namespace GEngine
