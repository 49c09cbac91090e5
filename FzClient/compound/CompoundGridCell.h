#pragma once
#include "FzClient/animalList/RingCell.h"

namespace GEngine {

// One ingredient of a recipe: the product's icon, its colour mark and the count
// needed; a dark mask over it and the count in red while the player holds too
// few.
class CompoundGridCell : public RingCell {
public:
    static constexpr int kMaskSize = 38;

    CompoundGridCell();

    void onCreate() override;

    CView* getLackMask() const { return m_pMask; }

protected:
    void showMet(bool met) override;

private:
    CView* m_pMask;
};

} // namespace GEngine
