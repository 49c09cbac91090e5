#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// One medal of the medal table: its picture and its count.
class CBadgeListCell : public CFrame {
public:
    static constexpr int kViewId = 83;
    static constexpr int kWidth = 75;
    static constexpr int kHeight = 90;
    static constexpr int kCountText = 53346;
    // The picture of a medal the list no longer holds.
    static constexpr int kNoMedalTexture = 19999;

    CBadgeListCell();

    void onCreate() override;
    // Shows the medal of that object id; one the list lacks shows 19999 and
    // leaves the cell with no medal.
    void updataCell(uint32_t medalId);
    void uiStateReset() { m_nMedalId = 0; }

    uint32_t getMedalId() const { return m_nMedalId; }
    CView* getPicture() const { return m_pPicture; }
    CTextView* getCount() const { return m_pCount; }

private:
    CView* m_pPicture = nullptr;
    CTextView* m_pCount = nullptr;
    uint32_t m_nMedalId = 0;
};

} // namespace GEngine
