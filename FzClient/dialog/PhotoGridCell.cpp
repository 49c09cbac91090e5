/*
 * Stacks a picture and a selection mask of the same size into one grid cell, which can be refilled
 * with another picture id or hidden when the id is no avatar.
 */
#include "FzClient/dialog/PhotoGridCell.h"

#include "FzClient/commctrl/CMaskView.h"

namespace GEngine {

// Built whole when made: the grid fills a cell before it adds it.
PhotoGridCell::PhotoGridCell() : m_pPicture(new CView()), m_pMask(new CMaskView()) {
    setAlpha(0.0f);
    m_pPicture->setSize(kPictureSize, kPictureSize);
    m_pPicture->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addStaticChild(m_pPicture);
    m_pMask->setSize(kPictureSize, kPictureSize);
    m_pMask->setTextureId(kMaskTexture, std::string());
    // Same size and rules as the picture, so that the mask covers exactly its area.
    m_pMask->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addStaticChild(m_pMask);
    m_pMask->resume();
}

void PhotoGridCell::updataGridCell(uint32_t pictureId) {
    const bool avatar = pictureId >= kFirstPicture && pictureId <= kLastPicture;
    // A hidden cell keeps its old picture: 832 is shown, 833 hides the cell and leaves the texture
    // alone.
    setVisible(avatar);
    if (avatar) m_pPicture->setTextureId(static_cast<int>(pictureId), std::string());
}

} // namespace GEngine
