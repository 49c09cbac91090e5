#pragma once
#include "FzClient/animalList/RingCell.h"

namespace GEngine {

// One requirement of an atlas task: the kind's icon, its colour mark and the
// progress "level/required"; a requirement not met yet is drawn faded.
class GraphTaskGridCell : public RingCell {
public:
    static constexpr float kUnmetAlpha = 0.5f;

protected:
    void showMet(bool met) override;
};

} // namespace GEngine
