#pragma once
#include <cstdint>
#include <string>

#include "FzClient/data/WhoseRanch.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class Animal;
class CStatic;
class CTextView;

// One column of the breeding screen's pair: who owns the animal, its picture and
// colour badge, its kind, sex and star, its growth and whether it wants a mate.
// It keeps the id of what it shows, never the record: a reply may delete that.
// Nothing in it takes touches. Under the game lock.
class CBreedItemBar : public CFrame {
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 160;

    enum : int {
        TEXT_MALE = 53298,
        TEXT_FEMALE = 53299,
        TEXT_YOUNG = 53300,
        TEXT_GROWN = 53301,
        TEXT_PAST = 53302,
        TEXT_WANTS_MATE = 53262,
    };

    CBreedItemBar();
    ~CBreedItemBar() override;

    void onCreate() override;
    // Owner label n + 2, kind, sex-and-star and growth n.
    virtual void setTextFontSize(int n);

    // The active animal of that id on that ranch, with that ranch's owner; the
    // parts stay as they were when the ranch has no such animal.
    void updataItemBar(int animalId, e_whose_ranch whose);
    // An animal with the own ranch's owner; null hides all but the owner label.
    void updataItemBar(Animal* animal);
    void setFarmName(const std::string& name);
    void setOwnerColour(const SColorf& colour);

    uint32_t getAnimalId() const { return m_animalId; }
    CStatic* getOwnerLabel() const { return m_pOwner; }
    CView* getIcon() const { return m_pIcon; }
    CView* getBadge() const { return m_pBadge; }
    CStatic* getKindLabel() const { return m_pKind; }
    CTextView* getSexStar() const { return m_pSexStar; }
    CTextView* getGrowth() const { return m_pGrowth; }
    CTextView* getWantsMate() const { return m_pWantsMate; }

    // The growth line of an animal: the stage's text and "  stage/last".
    static std::string growthText(const Animal& animal);

private:
    void showParts(bool show);
    void fill(const Animal& animal);

    uint32_t m_animalId = 0;
    std::string m_ownerNick;
    CStatic* m_pOwner;
    CView* m_pIcon;
    CView* m_pBadge;
    CStatic* m_pKind;
    CTextView* m_pSexStar;
    CTextView* m_pGrowth;
    CTextView* m_pWantsMate;
};

} // namespace GEngine
