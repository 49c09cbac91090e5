/*
 * Builds and fills a column of stacked labels and pictures that describes one animal. The
 * constructor makes the parts, onCreate places them from top to bottom, and the two updataItemBar
 * overloads put an animal's data into them. Both overloads first settle which parts are visible
 * and which owner nick applies, then hand over to fill, which writes the texts and pictures and
 * takes the growth line from growthText. Between updates only the animal's id and the owner's nick
 * are kept, so a later refresh has to look the animal up again or be given it.
 */
#include "FzClient/breedFrame/CBreedItemBar.h"

#include <algorithm>

#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kOwnerHeight = 24;
constexpr int kIconSize = 64;
constexpr int kBadgeSize = 32;
constexpr int kKindHeight = 20;
constexpr int kLineHeight = 14;
constexpr int kGrowthStyle = 6;
constexpr int kDefaultFont = 10;
constexpr uint32_t kLastYoungStage = 2;
constexpr uint32_t kFirstGrownStage = 3;

CStatic* makeLabel(int height) {
    CStatic* label = new CStatic(true);
    label->setSize(CBreedItemBar::kWidth, height);
    label->setStyle(STATIC_TEXT_CENTER);
    label->setFontColor(0);
    label->setAlpha(0.0f);
    return label;
}

CTextView* makeLine() {
    CTextView* line = new CTextView(1);
    line->setSize(CBreedItemBar::kWidth, kLineHeight);
    line->setFontSize(kDefaultFont);
    line->setTextColor(0);
    line->setHCenter(true);
    return line;
}

} // namespace

CBreedItemBar::CBreedItemBar()
    : m_pOwner(makeLabel(kOwnerHeight)), m_pIcon(breedviews::makePicture(kIconSize, kIconSize)),
      m_pBadge(breedviews::makePicture(kBadgeSize, kBadgeSize)), m_pKind(makeLabel(kKindHeight)),
      m_pSexStar(makeLine()), m_pGrowth(makeLine()), m_pWantsMate(makeLine()) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
    m_pGrowth->setTextViewStyle(kGrowthStyle);
}

CBreedItemBar::~CBreedItemBar() {
    deleteLooseParts(m_pOwner, m_pIcon, m_pBadge, m_pKind, m_pSexStar, m_pGrowth, m_pWantsMate);
}

void CBreedItemBar::onCreate() {
    using breedviews::placeAt;
    // y runs down the column: owner at 0, icon at 24, kind at 88, then the three lines at 108, 122
    // and 136, which ends at 150 of the 160 available.
    int y = 0;
    placeAt(this, m_pOwner, 0, y);
    y += kOwnerHeight;
    const int iconX = (kWidth - kIconSize) / 2;
    placeAt(this, m_pIcon, iconX, y);
    // The badge sits over the icon's top right corner: with iconX 23 it starts at x 71 and y 16,
    // so half its width and a quarter of its height stick out past the icon.
    placeAt(this, m_pBadge, iconX + kIconSize - kBadgeSize / 2, y - kBadgeSize / 4);
    y += kIconSize;
    placeAt(this, m_pKind, 0, y);
    y += kKindHeight;
    for (CTextView* line : {m_pSexStar, m_pGrowth, m_pWantsMate}) {
        placeAt(this, line, 0, y);
        y += kLineHeight;
    }
    setTextFontSize(kDefaultFont);
}

// The wants-mate line is left out and keeps the size makeLine gave it.
void CBreedItemBar::setTextFontSize(int n) {
    m_pOwner->setFontSize(n + 2);
    m_pKind->setFontSize(n);
    m_pSexStar->setFontSize(n);
    m_pGrowth->setFontSize(n);
}

// The owner label is not touched, so it stays readable with no animal. The wants-mate line is only
// ever hidden here, because whether it shows depends on the animal and is decided in fill.
void CBreedItemBar::showParts(bool show) {
    for (CView* part : {m_pIcon, m_pBadge, static_cast<CView*>(m_pKind), static_cast<CView*>(m_pSexStar),
                        static_cast<CView*>(m_pGrowth)})
        part->setVisible(show);
    if (!show) m_pWantsMate->setVisible(false);
}

void CBreedItemBar::updataItemBar(int animalId, e_whose_ranch whose) {
    showParts(true);
    // Stored before the lookup, so getAnimalId returns the requested id even if the ranch has no
    // such animal.
    m_animalId = static_cast<uint32_t>(animalId);
    CDataPool* pool = CDataPool::getInsance();
    m_ownerNick = pool->getCurUserInfo(whose).strNick;
    if (Animal* animal = pool->getAnimalData(whose).valueActiveAnimalById(m_animalId)) fill(*animal);
}

void CBreedItemBar::updataItemBar(Animal* animal) {
    if (!animal) {
        // Id 0 stands for no animal; the stored nick and the owner caption stay as they are.
        m_animalId = 0;
        showParts(false);
        return;
    }
    showParts(true);
    m_ownerNick = CDataPool::getInsance()->getCurUserInfo(WHOSE_OWN_RANCH).strNick;
    m_animalId = animal->uID;
    fill(*animal);
}

void CBreedItemBar::setFarmName(const std::string& name) { m_pOwner->setCaption(name); }

void CBreedItemBar::setOwnerColour(const SColorf& colour) { m_pOwner->setFontColor(colour); }

// Works out the stage word and the count after it. With MaxSeason 5, season 3 and uWait 1 the word
// is TEXT_YOUNG, the stage drops to 2 and the count is 1/4. Season 7 with uWait 0 gives TEXT_PAST,
// is cut to 5 and reads 4/4.
std::string CBreedItemBar::growthText(const Animal& animal) {
    const int64_t last = animal.pKind ? animal.pKind->MaxSeason : 0;
    // Signed and wide, so that stage 0 can drop to -1 below without wrapping; the clamp then turns
    // it into 0.
    int64_t stage = animal.uCurSeason;
    int text = TEXT_GROWN;
    // Stage 3 still counts as young while uWait is nonzero, and this test comes first, so a young
    // animal is never reported as past its last stage.
    if (animal.uCurSeason <= kLastYoungStage || (animal.uCurSeason == kFirstGrownStage && animal.uWait != 0)) {
        text = TEXT_YOUNG;
    } else if (stage > last) {
        text = TEXT_PAST;
        stage = last;
    }
    if (animal.uWait == 1) --stage;
    // Both numbers are one less than the stored stages and never negative; without a kind the line
    // ends in 0/0.
    const int64_t shown = std::max<int64_t>(0, std::min(stage, last) - 1);
    const int64_t of = std::max<int64_t>(0, last - 1);
    return CTextFormat::format("%s", getErrStr(text)) + CTextFormat::format("  %lld/%lld", static_cast<long long>(shown),
                                                                           static_cast<long long>(of));
}

void CBreedItemBar::fill(const Animal& animal) {
    const tag_base_animal_info* kind = animal.pKind;
    m_pOwner->setCaption(m_ownerNick);
    if (kind) {
        m_pIcon->setTextureId(static_cast<int>(kind->PngId), std::string());
        breedviews::showBadge(m_pBadge, *kind);
        m_pKind->setCaption(kind->Name);
    } else {
        m_pBadge->setVisible(false);
    }
    // Any nonzero nSex counts as male, and an animal without a kind record gets star 0.
    m_pSexStar->setText(getFmtStr(animal.nSex != 0 ? TEXT_MALE : TEXT_FEMALE, kind ? kind->Star : 0));
    m_pGrowth->setText(growthText(animal));
    if (animal.uNeedSex != 0) {
        m_pWantsMate->setText(getErrStr(TEXT_WANTS_MATE));
        m_pWantsMate->setVisible(true);
    } else {
        m_pWantsMate->setVisible(false);
    }
}

} // namespace GEngine
