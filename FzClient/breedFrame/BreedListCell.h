#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CMaskView;

// One cell of the system-partner grid: the kind's picture with its colour badge
// and the selection mask over it.
class BreedListCell : public CFrame {
public:
    static constexpr int kSize = 50;
    static constexpr int kMaskTexture = 8096;

    BreedListCell();
    ~BreedListCell() override;

    void onCreate() override;

    void updataCell(unsigned kindId, bool show);
    void setMaskVisible(bool visible);

    unsigned getKindId() const { return m_kindId; }
    CView* getIcon() const { return m_pIcon; }
    CMaskView* getMask() const { return m_pMask; }

private:
    unsigned m_kindId = 0;
    CView* m_pIcon;
    CView* m_pBadge;
    CMaskView* m_pMask;
};

} // namespace GEngine
