/*
 * Shows what a pair can breed and with which chance. A lookup by the two kinds, the player's level
 * and the own collection stores a match, and everything else derives from it: the record's rates,
 * the bonuses, the useful number of doctors and the drawn lines. The doctor count is capped
 * against the current match, so the match must be set before the doctors. Drawing also reads the
 * energy switch from the data pool, so a change of that switch needs a redraw.
 */
#include "FzClient/breedFrame/CBreedCompendBar.h"

#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/breedFrame/CompendItem.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kNoteWidth = 140;
constexpr int kNoteHeight = 28;
constexpr int kNoteStyle = 42;
constexpr int kNoteColour = 25087;
constexpr int kFontSize = 10;
constexpr int kLineGap = 4;

CDataPool& pool() { return *CDataPool::getInsance(); }

const AnimalData& own() { return pool().getAnimalData(WHOSE_OWN_RANCH); }

// The own collection's bonus for a kind; 0 for a kind that is not a base kind.
int bonusOf(uint32_t kindId) {
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(kindId);
    return kind ? own().getMatchAdd(static_cast<int>(kind->nMask)) : 0;
}

} // namespace

CBreedCompendBar::CBreedCompendBar()
    : m_pFirst(new CompendItem()), m_pSecond(new CompendItem()), m_pRest(new CompendItem()),
      m_pNote(new CTextView(2)) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
    m_pNote->setSize(kNoteWidth, kNoteHeight);
    m_pNote->setFontSize(kFontSize);
    m_pNote->setTextViewStyle(kNoteStyle);
    m_pNote->setTextureId(TEX_NOTE, std::string());
    m_pNote->setTextColor(kNoteColour);
    m_pNote->setAlpha(1.0f);
}

CBreedCompendBar::~CBreedCompendBar() { deleteLooseParts(m_pFirst, m_pSecond, m_pRest, m_pNote); }

void CBreedCompendBar::onCreate() {
    using breedviews::placeAt;
    int y = 0;
    for (CompendItem* line : {m_pFirst, m_pSecond, m_pRest}) {
        placeAt(this, line, 0, y);
        y += CompendItem::kHeight + kLineGap;
    }
    // Centred under the three lines: (160 - 140) / 2 leaves 10 pixels on the left.
    placeAt(this, m_pNote, (kWidth - kNoteWidth) / 2, y);
}

void CBreedCompendBar::updataCompendState(unsigned a, unsigned b, unsigned doctors) {
    CDataPool& p = pool();
    // Stored before the doctors are set, because setMatchDoctorNum takes its limit from this
    // match.
    m_match = p.m_breedCompendInfo.searchPair(a, b, static_cast<int>(p.m_myUserInfo.uLevel), own().getMaskLevels());
    if (!m_match.found()) {
        m_doctors = 0;
        drawNoMatch();
        return;
    }
    setMatchDoctorNum(doctors);
    updataCompendState();
}

CBreedCompendBar::Record CBreedCompendBar::record() const {
    // When both tables gave a record the advanced one wins, which is also what isHighMatch and
    // getGrade go by.
    if (m_match.advanced) {
        const tag_breed_sex2_data& r = *m_match.advanced;
        return {r.nKind1, r.nRate1, r.nKind2, r.nRate2};
    }
    if (m_match.normal) {
        const tag_breed_data& r = *m_match.normal;
        return {r.nKind1, r.nRate1, r.nKind2, r.nRate2};
    }
    return {0, 0, 0, 0};
}

breedrules::Odds CBreedCompendBar::currentOdds() const {
    const Record r = record();
    return breedrules::odds(r.rate1, r.rate2, bonusOf(r.kind1), bonusOf(r.kind2), m_doctors);
}

// The count is cut to the limit even when the answer is false, so a caller that refuses the new
// number has to set its old one again. Without a match the limit is 0 and only 0 fits.
bool CBreedCompendBar::setMatchDoctorNum(unsigned n) {
    const unsigned most = getMaxMatchDoctorNum();
    m_doctors = n < most ? n : most;
    return n <= most;
}

unsigned CBreedCompendBar::getMaxMatchDoctorNum() const {
    if (!m_match.found()) return 0;
    const Record r = record();
    // The limit depends on the rates and bonuses alone, so 0 doctors can be passed here and
    // m_doctors plays no part.
    return breedrules::odds(r.rate1, r.rate2, bonusOf(r.kind1), bonusOf(r.kind2), 0).maxDoctors;
}

void CBreedCompendBar::drawNoMatch() {
    m_pFirst->setVisible(false);
    m_pSecond->setVisible(false);
    m_pRest->setVisible(true);
    m_pRest->UpdataCompendItem(TEX_REST, CTextFormat::format("%s100%%", getErrStr(TEXT_NO_MATCH)),
                               CompendItem::kNoBadge, 1.0f);
}

void CBreedCompendBar::drawKindLine(CompendItem* line, uint32_t kindId, int64_t rate, bool energy,
                                    const char* energyRate) {
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(kindId);
    // A kind that is no base kind keeps what the line showed.
    if (!kind) return;
    // A kind not collected yet keeps its name, icon and badge hidden, but its chance is still
    // shown.
    const bool collected = own().havaMaskAnimal(kindId) != 0;
    const std::string name = collected ? kind->Name : getErrStr(TEXT_NOT_COLLECTED);
    const int icon = collected ? static_cast<int>(kind->PngId) : TEX_NOT_COLLECTED;
    const int mark = collected ? breedviews::badgeTexture(*kind) : 0;
    const unsigned badge = mark != 0 ? static_cast<unsigned>(mark) : CompendItem::kNoBadge;
    // energyRate is a format string that holds the fixed percentage: "%s100%%" gives the name
    // followed by 100%.
    const std::string text = energy ? CTextFormat::format(energyRate, name) : breedrules::rateText(name, rate);
    line->UpdataCompendItem(icon, text, badge, 1.0f);
}

void CBreedCompendBar::updataCompendState() {
    if (!m_match.found()) {
        drawNoMatch();
        m_pNote->setVisible(false);
        return;
    }
    // An earlier pair without a match may have hidden the two kind lines and the note, so all four
    // are shown again.
    for (CView* v : {static_cast<CView*>(m_pFirst), static_cast<CView*>(m_pSecond), static_cast<CView*>(m_pRest),
                     static_cast<CView*>(m_pNote)})
        v->setVisible(true);
    const bool energy = pool().m_energyPool.getEnergyState();
    const Record r = record();
    // With the energy switch on the lines show 0, 100 and 0 percent, while m_odds still holds the
    // ordinary shares for getOdds and the note.
    m_odds = currentOdds();
    drawKindLine(m_pFirst, r.kind1, m_odds.first, energy, "%s0%%");
    drawKindLine(m_pSecond, r.kind2, m_odds.second, energy, "%s100%%");
    const std::string rest = getErrStr(TEXT_REST);
    m_pRest->UpdataCompendItem(TEX_REST,
                               energy ? CTextFormat::format("%s0%%", rest) : breedrules::rateText(rest, m_odds.rest),
                               CompendItem::kNoBadge, 1.0f);
    // The bonuses after capping are summed, so the note tells what really counted: 250 is passed
    // as 2 and 50.
    const int64_t bonus = m_odds.bonus1 + m_odds.bonus2;
    const int score = own().getCollectionScore();
    m_pNote->setText(bonus != 0 ? getFmtStr(TEXT_NOTE_BONUS, score, bonus / 100, bonus % 100)
                                : getFmtStr(TEXT_NOTE_SCORE, score));
}

} // namespace GEngine
