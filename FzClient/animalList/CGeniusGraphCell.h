#pragma once
#include <cstdint>

#include "FzClient/data/WhoseRanch.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

// One kind of the atlas: its icon (or the placeholder while the ranch owner has
// not collected it), its colour mark and the badge of its match-level tier.
class CGeniusGraphCell : public CFrame {
public:
    static constexpr int kViewId = 83;
    static constexpr int kSize = 50;
    static constexpr int kMarkSize = 20;

    CGeniusGraphCell();

    void onCreate() override;

    void setRanch(e_whose_ranch whose) { m_eWhose = whose; }
    e_whose_ranch getRanch() const { return m_eWhose; }
    // Stores the kind and redraws it for the ranch's collection.
    void updataCell(uint32_t kindId);
    // The placeholder, no colour mark, no kind.
    void uiStateReset();

    uint32_t getKindId() const { return m_nKindId; }
    CView* getIcon() const { return m_pIcon; }
    CView* getColourMark() const { return m_pMark; }
    CView* getBadge() const { return m_pBadge; }

private:
    CView* m_pIcon;
    CView* m_pMark;
    CView* m_pBadge;
    uint32_t m_nKindId = 0;
    e_whose_ranch m_eWhose = WHOSE_OWN_RANCH;
};

} // namespace GEngine
