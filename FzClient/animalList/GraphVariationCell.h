#pragma once
#include "FzClient/animalList/VariationInfo.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// One parent pair of the variation list: "A + B" when both kinds are known,
// nothing otherwise.
class GraphVariationCell : public CFrame {
public:
    static constexpr int kPairText = 53402;
    static constexpr int kFont = 10;

    GraphVariationCell(int width, int height);

    void onCreate() override;
    // Stores a copy of the row and redraws.
    void updateCell(const e_type_variation_anml_info& row);

    const e_type_variation_anml_info& getRow() const { return m_row; }
    CTextView* getPairText() const { return m_pText; }

private:
    CTextView* m_pText;
    e_type_variation_anml_info m_row;
};

} // namespace GEngine
