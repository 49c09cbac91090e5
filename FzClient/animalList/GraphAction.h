#pragma once
#include <cstdint>

#include "FzClient/animalList/VariationInfo.h"

namespace GEngine {

// Works out the variation list of a kind from the advanced breeding table, for
// the player's own level and collection (also while a visited ranch is shown),
// and holds the variation dialog's measures.
class GraphAction {
public:
    struct Layout {
        int cellWidth = 160;
        int cellHeight = 32;
        int titleWidth = 96;
        int titleHeight = 20;
        int gap = 10;
    };

    // The rows for that kind: the unlocked records that give it, the last of each
    // run of equal keys. The name is the kind's when the base data has it (else
    // the previous one stays).
    void setVariationInfo(uint32_t kindId);
    const VariationInfo& getVariationInfo() const { return m_info; }
    const Layout& getVariationDialog();

private:
    VariationInfo m_info;
    Layout m_layout;
};

} // namespace GEngine
