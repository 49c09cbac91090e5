#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CMaskView;

// One avatar of the avatar grid: the picture and its selection mask.
class PhotoGridCell : public CFrame {
public:
    static constexpr int kSize = 45;
    static constexpr int kPictureSize = 40;
    static constexpr int kMaskTexture = 8096;
    static constexpr uint32_t kFirstPicture = 801;
    static constexpr uint32_t kLastPicture = 832;

    PhotoGridCell();

    // An avatar picture id shows the cell with it; any other hides the cell.
    void updataGridCell(uint32_t pictureId);

    CView* getPicture() const { return m_pPicture; }
    CMaskView* getMask() const { return m_pMask; }

private:
    CView* m_pPicture;
    CMaskView* m_pMask;
};

} // namespace GEngine
