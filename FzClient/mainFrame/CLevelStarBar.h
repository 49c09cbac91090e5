#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

// A player's stars as up to three small icons (suns, moons, stars by value), from
// a fixed table of sixteen rows; values outside 0..15 show the nearest row.
class CLevelStarBar : public CFrame {
public:
    static constexpr int kIconSize = 16;
    static constexpr int kIcons = 3;
    static constexpr int kRows = 16;

    CLevelStarBar();

    // The same stars, on copies of the icons.
    CNode* Copy() override;

    // Stores the value as given and shows its row.
    void SetPicture(int value);
    void UpdateLevelBar(int value) { SetPicture(value); }
    int getPicture() const { return m_nValue; }

    // The textures of the row for a value (clamped), 0 for a hidden icon.
    static const int* iconsOf(int value);
    CView* getIcon(int i) const { return i >= 0 && i < kIcons ? m_pIcons[i] : nullptr; }

private:
    void showRow();

    CView* m_pIcons[kIcons];
    int m_nValue;
};

} // namespace GEngine
