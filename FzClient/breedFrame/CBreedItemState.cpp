/*
 * Shows one kind of animal, looked up by id in the data pool, as a picture with a badge above two
 * centred lines of text. The constructor leaves the picture hidden, onCreate lays the parts out,
 * and updataItemState then either fills them all or blanks them, so it can be called repeatedly
 * with different ids.
 */
#include "FzClient/breedFrame/CBreedItemState.h"

#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kIconSize = 64;
constexpr int kBadgeSize = 32;
constexpr int kLineHeight = 18;
constexpr int kFontSize = 10;

CTextView* makeLine() {
    CTextView* line = new CTextView(1);
    line->setSize(CBreedItemState::kWidth, kLineHeight);
    line->setFontSize(kFontSize);
    line->setTextColor(0);
    line->setHCenter(true);
    return line;
}

} // namespace

CBreedItemState::CBreedItemState()
    : m_pIcon(breedviews::makePicture(kIconSize, kIconSize)), m_pBadge(breedviews::makePicture(kBadgeSize, kBadgeSize)),
      m_pName(makeLine()), m_pStar(makeLine()) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
    m_pIcon->setVisible(false);
}

CBreedItemState::~CBreedItemState() { deleteLooseParts(m_pIcon, m_pBadge, m_pName, m_pStar); }

void CBreedItemState::onCreate() {
    using breedviews::placeAt;
    const int x = (kWidth - kIconSize) / 2;
    placeAt(this, m_pIcon, x, 0);
    // Placed inside the icon, not the frame, so x 40 counts from the icon's left edge and the
    // badge sticks out 8 past its right edge. Hiding the icon is therefore enough when there is no
    // kind.
    placeAt(m_pIcon, m_pBadge, kIconSize - kBadgeSize * 3 / 4, 0);
    placeAt(this, m_pName, 0, kIconSize + 4);
    placeAt(this, m_pStar, 0, kIconSize + 4 + kLineHeight);
}

void CBreedItemState::updataItemState(unsigned kindId) {
    // Kept even when the lookup fails. The member is a signed 64-bit value, so no unsigned id can
    // be mistaken for kNoKind.
    m_kindId = kindId;
    const tag_base_animal_info* kind = CDataPool::getInsance()->valueBaseAnimalById(kindId);
    if (!kind) {
        m_pIcon->setVisible(false);
        m_pName->setText(std::string());
        m_pStar->setText(std::string());
        return;
    }
    m_pIcon->setTextureId(static_cast<int>(kind->PngId), std::string());
    m_pIcon->setVisible(true);
    breedviews::showBadge(m_pBadge, *kind);
    m_pName->setText(kind->Name);
    m_pStar->setText(getFmtStr(TEXT_STAR, kind->Star));
}

} // namespace GEngine
