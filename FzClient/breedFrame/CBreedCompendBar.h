#pragma once
#include <cstdint>

#include "FzClient/breedFrame/BreedRules.h"
#include "FzClient/data/CGetBreedCompendInfo.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;
class CompendItem;

// The odds bar of the breeding screen: what a pair breeds, looked up in the two
// breeding tables (keys before tables), with the own collection's bonuses, the
// match doctors and the energy switch; the two outcomes and the remainder as
// lines, and a note of the collection score and the bonus. It also tells the
// screen how many doctors are useful. Under the game lock.
class CBreedCompendBar : public CFrame {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 170;

    enum : int {
        TEX_REST = 8188,
        TEX_NOT_COLLECTED = 19999,
        TEX_NOTE = 8180,
        TEXT_NOT_COLLECTED = 53134,
        TEXT_REST = 51038,
        TEXT_NO_MATCH = 53252,
        TEXT_NOTE_BONUS = 53169,
        TEXT_NOTE_SCORE = 53179,
    };

    CBreedCompendBar();
    ~CBreedCompendBar() override;

    void onCreate() override;

    // Looks the pair up (a: the kind of the animal whose sex is not 0, b: the
    // other's), takes the doctors and redraws.
    void updataCompendState(unsigned a, unsigned b, unsigned doctors);
    // Redraws with the current doctors.
    void updataCompendState();
    // Doctors := the smaller of n and the useful maximum; whether n fitted.
    bool setMatchDoctorNum(unsigned n);
    // 0 while no record is matched.
    unsigned getMaxMatchDoctorNum() const;
    unsigned getMatchDoctorNum() const { return m_doctors; }

    bool isHighMatch() const { return m_match.advanced != nullptr; }
    bool hasMatch() const { return m_match.found(); }
    unsigned getGrade() const { return m_match.advanced ? m_match.advanced->nGrade : 0u; }
    // The odds as last drawn (a matched record only).
    const breedrules::Odds& getOdds() const { return m_odds; }

    CompendItem* getFirstLine() const { return m_pFirst; }
    CompendItem* getSecondLine() const { return m_pSecond; }
    CompendItem* getRestLine() const { return m_pRest; }
    CTextView* getNote() const { return m_pNote; }

private:
    struct Record {
        uint32_t kind1, rate1, kind2, rate2;
    };
    Record record() const;
    breedrules::Odds currentOdds() const;
    void drawNoMatch();
    void drawKindLine(CompendItem* line, uint32_t kind, int64_t rate, bool energy, const char* energyRate);

    CompendItem* m_pFirst;
    CompendItem* m_pSecond;
    CompendItem* m_pRest;
    CTextView* m_pNote;
    CGetBreedCompendInfo::PairResult m_match;
    breedrules::Odds m_odds;
    unsigned m_doctors = 0;
};

} // namespace GEngine
