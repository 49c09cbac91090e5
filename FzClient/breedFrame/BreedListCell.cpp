/*
 * Draws one system kind as a picture with a colour badge, under a mask that marks the selection.
 * The child views are made in the constructor and placed in onCreate, the mask last. The list
 * frame fills the cell through updataCell and moves the selection with setMaskVisible, and the two
 * do not affect each other.
 */
#include "FzClient/breedFrame/BreedListCell.h"

#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

namespace {

constexpr int kIconSize = 45;
constexpr int kBadgeSize = 20;
constexpr float kMaskAlpha = 0.8f;

} // namespace

BreedListCell::BreedListCell()
    : m_pIcon(breedviews::makePicture(kIconSize, kIconSize)), m_pBadge(breedviews::makePicture(kBadgeSize, kBadgeSize)),
      m_pMask(new CMaskView()) {
    setSize(kSize, kSize);
    setAlpha(0.0f);
    m_pMask->setSize(kSize, kSize);
    m_pMask->setTextureId(kMaskTexture, std::string());
    m_pMask->setAlpha(kMaskAlpha);
    m_pMask->resume();
}

BreedListCell::~BreedListCell() { deleteLooseParts(m_pIcon, m_pBadge, m_pMask); }

void BreedListCell::onCreate() {
    using breedviews::placeAt;
    // Centres the picture: (50 - 45) / 2 gives 2 after integer division.
    const int at = (kSize - kIconSize) / 2;
    placeAt(this, m_pIcon, at, at);
    placeAt(this, m_pBadge, kSize - kBadgeSize, 0);
    placeAt(this, m_pMask, 0, 0);
}

void BreedListCell::updataCell(unsigned kindId, bool) {
    m_kindId = kindId;
    const tag_base_animal_info* kind = CDataPool::getInsance()->valueBaseAnimalById(kindId);
    // An unknown kind is still stored as the id, but the pictures stay as they were.
    if (kind) {
        m_pIcon->setTextureId(static_cast<int>(kind->PngId), std::string());
        breedviews::showBadge(m_pBadge, *kind);
    }
    setAlpha(0.0f);
}

void BreedListCell::setMaskVisible(bool visible) {
    if (visible)
        m_pMask->setMask(true);
    else
        m_pMask->resume();
}

} // namespace GEngine
