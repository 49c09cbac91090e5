#pragma once
#include <string>

#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

class Animal;
class CButton;
class CFeedBarFrame;
class CHospitalBar;
class CTeaseBarFrame;
class QvFrame;

// Kinds of the unit bars' buttons (and of the boxes they ask with).
enum e_animal_buttonbar_btn_type {
    ANIMAL_BTN_DROP = 1,
    ANIMAL_BTN_BREED = 2,
    ANIMAL_BTN_CURE = 3,
    ANIMAL_BTN_EVOLVE = 5,
    ANIMAL_BTN_DROP_CONFIRM = 7,
    ANIMAL_BTN_EVOLVE_CONFIRM = 8,
};

// The buttons under the picked animal on the single-animal screen, for the own
// ranch (evolve, release, breed or birth, hospital, feed) or a friend's (evolve,
// pranks, breed or birth, hospital, feed). Every button acts on the picked animal
// of the ranch on screen.
class CUnitAnimal : public CommandBar {
public:
    // The reply to the collection list asked for before the breeding screen opens:
    // the list goes into the own collection levels and the screen is pushed. A
    // screen that was made for this opening and never pushed goes with the delegate.
    class CGetGeniusListDelegate : public RanchActDelegate {
    public:
        CGetGeniusListDelegate(QvFrame* breedFrame, bool madeNow) : m_pFrame(breedFrame), m_bMadeNow(madeNow) {}
        ~CGetGeniusListDelegate() override;
        void didGetGeniusList(std::string& creHex) override;

    private:
        QvFrame* m_pFrame;
        bool m_bMadeNow;
        bool m_bPushed = false;
    };

    static constexpr int kWidth = 340;
    static constexpr int kHeight = 64;
    static constexpr int kItemSize = 64;
    // Button ids and pictures.
    enum { ID_EVOLVE = 301, ID_DROP = 302, ID_BREED = 303, ID_HOSPITAL = 304, ID_FEED = 305 };
    enum { ID_FEED_BAR = 210, ID_HOSPITAL_BAR = 211 };
    enum {
        TEX_EVOLVE = 8028,
        TEX_EVOLVE_PET = 2100017,
        TEX_DROP = 2100004,
        TEX_DROP_GROWN = 2100018,
        TEX_BREED = 8040,
        TEX_BIRTH = 2100005,
        TEX_HOSPITAL = 8204,
        TEX_FEED = 8182,
        TEX_TEASE = 8037,
    };
    // Texts.
    enum {
        TEXT_NO_ANIMAL = 10018,
        TEXT_FRIEND_PAST_STAGE = 35012,
        TEXT_PET_LEVEL = 53205,
        TEXT_NO_ROOM = 53143,
        TEXT_EVOLVE_TITLE = 51043,
        TEXT_EVOLVE_ASK = 53139,
        TEXT_YOUNG = 51013,
        TEXT_DROP_TITLE = 41039,
        TEXT_DROP_ASK = 41038,
        TEXT_BIRTH_LEVEL = 53178,
        TEXT_NO_BIRTH_TOOL = 41044,
        TEXT_THEFT_LEVEL = 53232,
        TEXT_TOTEM_FEMALE = 53287,
        TEXT_NO_PARTNER = 41023,
        TEXT_CANNOT_BEAR_AGAIN = 36019,
        TEXT_MALE_CANNOT_BEAR_AGAIN = 36021,
        TEXT_MALE_CLOSED = 53392,
    };
    // The breeding screen's view id and the judgement that lets an animal breed.
    static constexpr int kBreedViewId = 10;
    static constexpr int kFit = 1;
    static constexpr int kTheftRuleAnimation = 5821;

    explicit CUnitAnimal(e_whose_ranch whose);

    void onCreate() override;
    // Opening the feed pop-up refreshes it.
    void secondBarWillShow() override;

    // Toggle the pop-ups.
    void showFeedSecondBar();
    void showDestoryBar();
    void showHospitalSecondBar();

    // The hospital pop-up's cells from the picked animal again, when it exists.
    void updataHospitalBar();
    // The breed button turns into the birth button while the animal is bearing.
    void updateBearState(Animal* animal);
    // Release and evolve pictures of an animal past its last stage.
    void updataDropState(Animal* animal);

    // A button or box of this bar (a kind above).
    void processCommand(int kind);
    void runDropButton(Animal* animal);
    void runBreedButton(Animal* animal);
    void runBearButton(Animal* animal);
    void runCubeButton(Animal* animal);
    void runEvolutionButton(Animal* animal);
    void dropConfirm(Animal* animal);
    void evolveConfirm(Animal* animal);

    e_whose_ranch getWhose() const { return m_eWhose; }
    bool isBearMode() const { return m_bBearMode; }
    CButton* getEvolveButton() const { return m_pEvolveBtn; }
    CButton* getDropButton() const { return m_pDropBtn; }
    CButton* getBreedButton() const { return m_pBreedBtn; }
    CFeedBarFrame* getFeedBar() const { return m_pFeedBar; }
    CHospitalBar* getHospitalBar() const { return m_pHospitalBar; }
    CTeaseBarFrame* getTeaseBar() const { return m_pTeaseBar; }
    int getFeedItem() const { return m_nFeedItem; }
    int getDestroyItem() const { return m_nDestroyItem; }
    int getHospitalItem() const { return m_nHospitalItem; }

private:
    int addButton(int id, int texture, int kind, CommandBar* second, CButton** keep);
    void createMyRanchCommand();
    void createFriendRanchCommand();
    // The evolve test shared by the button and its box: the level the pet needs.
    bool petLevelReached() const;

    e_whose_ranch m_eWhose;
    bool m_bBearMode = false;
    CButton* m_pEvolveBtn = nullptr;
    CButton* m_pDropBtn = nullptr;
    CButton* m_pBreedBtn = nullptr;
    int m_nFeedItem = -1;
    int m_nDestroyItem = -1;
    int m_nHospitalItem = -1;
    CFeedBarFrame* m_pFeedBar = nullptr;
    CHospitalBar* m_pHospitalBar = nullptr;
    CTeaseBarFrame* m_pTeaseBar = nullptr;
};

// A button of the animal unit bar, or the button of a box it asked with: the bar
// and the button kind (e_animal_buttonbar_btn_type).
using CAnimalButtonListener = CommandKindListener<CUnitAnimal>;

} // namespace GEngine
