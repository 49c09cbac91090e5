#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/commctrl/QvMidFrame.h"
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/mainFrame/IBreedScreen.h"
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

class Animal;
class AnimalData;
class CBreedCompendBar;
class CBreedItemBar;
class CButton;
class CBreedFrame;
class CTextView;
class SpinFrame;
struct tag_base_animal_info;

// The partner spinner: plus shows the next fit partner, minus the previous one.
class CBreedSpinDelegate : public SpinEventDelegate {
public:
    explicit CBreedSpinDelegate(CBreedFrame* frame) : m_pFrame(frame) {}
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    CBreedFrame* m_pFrame;  // owns the spinner that owns this
};

// The doctor spinner: one match doctor more or less.
class CBreedItemSpinDelegate : public SpinEventDelegate {
public:
    explicit CBreedItemSpinDelegate(CBreedFrame* frame) : m_pFrame(frame) {}
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    CBreedFrame* m_pFrame;
};

// The breed replies (3601, 3602, 3604): the breeding screen refreshed (found
// again by its view id: it may have gone meanwhile), the energy switch off, and
// the outcome shown, a success with reward animation 5814 that closes the screen
// and a second one for the first of a kind. On the HTTP worker under the game
// lock.
class CBreedActDelegate : public RanchActDelegate {
public:
    static constexpr int kBreedAnimation = 5814;
    static constexpr int kAnimationMs = 3000;
    enum : int {
        TEXT_BRED = 51036,
        TEXT_FAILED = 51037,
        TEXT_BRED_SECOND = 53019,
        TEXT_NOT_KIND = 53236,
        TEXT_SECOND_NOT_KIND = 53237,
        TEXT_SECOND_NO_TEXT = 53020,
        TEXT_MISS = 53018,
        TEXT_MISS_OTHER = 53017,
        TEXT_EXP = 53079,
        TEXT_FIRST_OF_KIND = 53159,
        TEXT_FIRST_OF_RARE = 53270,
    };

    void didBreedObj(unsigned int exp, unsigned int gold, unsigned int objId, unsigned int p, bool atlasChanged,
                     std::string& text) override;
    void didSysBreedObj(unsigned int exp, unsigned int objId, bool atlasChanged, std::string& text) override;

private:
    // What both replies do first.
    void afterReply();
    void success(int gold, int exp, const std::string& text);
    void firstOfKind(const tag_base_animal_info& kind, bool atlasChanged);
};

// The breeding screen (view id 10): the animal whose breed button opened it on
// the left, its partner on the right (an own animal chosen with the spinner, or
// in system mode a kind of the system-partner dialog), the odds of the offspring,
// the breed cards the pair costs, the match doctors and the energy button. The
// breed button asks the server to breed them (3601 own ranch, 3602 a friend's,
// 3604 system); CBreedActDelegate shows the outcome.
//
// Replies may delete any animal record while the screen is open, so the screen
// keeps ids and looks the animals up on every use: a left animal that is gone
// closes the screen with text 10018, a partner that is gone is searched again.
// The system partner is a record of the screen's own. Under the game lock.
class CBreedFrame : public QvMidFrame, public IBreedScreen {
public:
    static constexpr int kViewId = 10;
    // Found by the newcomer guide.
    enum : int { ID_ACTION_ANCHOR = 301, ID_TO_MAX = 302, ID_BREED = 401 };
    // Own ids of the other parts, for tests and view dumps.
    enum : int {
        ID_LEFT_BAR = 310,
        ID_RIGHT_BAR = 311,
        ID_CARD_TEXT = 312,
        ID_DOCTOR_LABEL = 313,
        ID_DOCTOR_SPIN = 314,
        ID_PARTNER_TEXT = 315,
        ID_PARTNER_SPIN = 316,
        ID_SYSTEM_BUTTON = 317,
        ID_ODDS_BAR = 318,
        ID_GRADE_FRAME = 319,
        ID_GRADE_BADGE = 320,
        ID_ENERGY = 402,
    };
    enum : int {
        TEX_FRAME = 8073,
        TEX_TO_MAX = 2100092,
        TEX_NORMAL_MODE = 8145,
        TEX_SYSTEM_MODE = 8176,
        TEX_GRADE_FRAME = 2100071,
        TEX_GRADE_2 = 8021,
        TEX_GRADE_3 = 8022,
        TEX_GRADE_4 = 8023,
        TEX_BREED = 8040,
        TEX_ENERGY_LOW = 2100096,
        TEX_ENERGY_OFF = 2100097,
        TEX_ENERGY_ON = 2100098,
        TEX_MAIN_ENERGY_OFF = 2100094,
        TEX_PRESSED = 8161,
        TEX_PRESSED_MODE = 8160,
    };
    enum : int {
        TEXT_CARDS = 53141,
        TEXT_SYSTEM_CARDS = 53142,
        TEXT_DOCTORS = 53045,
        TEXT_PARTNER = 53077,
        TEXT_NO_PARTNER = 53282,
        TEXT_SYSTEM_PARTNER = 53078,
        TEXT_SYSTEM_OWNER = 53082,
        TEXT_DOCTOR_MAX = 53133,
        TEXT_BUY_TITLE = 41045,
        TEXT_BUY_SYSTEM_BUTTON = 41048,
        TEXT_NO_DOCTOR = 53076,
        TEXT_NO_CARDS = 53167,
        TEXT_NO_SYSTEM_CARDS = 53168,
        TEXT_CARD_TOO_DEAR = 53172,
        TEXT_COMMISSION = 53283,
        TEXT_NO_COMMISSION = 53284,
        TEXT_TOTEM_SEX = 53287,
        TEXT_SYSTEM_AWAY = 51000,
        TEXT_SYSTEM_LEVEL = 53123,
        TEXT_SYSTEM_MALE = 51052,
        TEXT_ENERGY_FRIEND = 53407,
        TEXT_ENERGY_LOW = 53410,
        TEXT_ANIMAL_GONE = 10018,
    };
    // Items of the tools package and the shop.
    enum : uint32_t {
        ITEM_BREED_CARD = 11181,
        ITEM_SYSTEM_CARD = 11182,
        ITEM_DOCTOR = 13101,
        ITEM_CARD_OFFER = 11141,
    };
    // The level from which system breeding is open.
    static constexpr int kSystemLevelParam = 2;
    static constexpr uint32_t kEnergyPerBreed = 1000;

    CBreedFrame();
    ~CBreedFrame() override;

    // The screen under the UI root when there is one; never makes one.
    static CBreedFrame* find();

    // IBreedScreen.
    QvFrame* getBreedFrame() override { return this; }
    int StateJudge(Animal* animal, bool partner) override;
    bool haveBreedAnimal(Animal* animal, e_whose_ranch whose) override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;
    void frameWillShow() override;

    // Checks commission and cards and sends the breed request (whose: 0 own
    // ranch, 1 a visited one); the delegate (null: a new CBreedActDelegate) is
    // taken and deleted when nothing is sent.
    void processBreedAnimal(e_whose_ranch whose, CBreedActDelegate* delegate);
    void updateBreedFrame();
    // The record becomes the system partner (system mode only; otherwise it is
    // dropped); the previous one is deleted.
    void setRightAnimal(std::unique_ptr<Animal> record);
    void clearBreedCard();
    void updateCompoundState() override;
    void uiClearState();
    void ValidBreedAnimalReset();
    unsigned getBreedAnimalNum();
    unsigned getMaxBreedCardNum();
    void updateItemState();
    void updateBreedCardState();
    void updateSysBreedState();
    void updateEnergy();
    void EnergyRelayout();
    void showPreAnimal();
    void showNextAnimal();
    void processGoSysBreed();
    void processBackFrameBreed();
    void showSysBreedDialog();
    void processBreedGraph();
    void processToMaxBtn();
    void processEnergyBtn();
    bool isMatchCommissionEnough();
    void matchCommissionTip();
    // The doctor spinner's steps.
    void addDoctor();
    void removeDoctor();
    // Takes the screen off: popped when on top, else out of the stack and hidden.
    void close();

    // What the screen holds (ids, 0 for none) and shows.
    uint32_t getLeftId() const { return m_leftId; }
    e_whose_ranch getLeftWhose() const { return m_leftWhose; }
    uint32_t getPartnerId() const { return m_partnerId; }
    const Animal* getSystemPartner() const { return m_systemPartner.get(); }
    bool isSystemMode() const { return m_bSystemMode; }
    unsigned getPartnerCount() const { return m_partnerCount; }
    unsigned getPartnerIndex() const { return m_partnerIndex; }
    unsigned getDoctorsChosen() const { return m_doctorsChosen; }
    unsigned getDoctorsHeld() const { return m_doctorsHeld; }
    // Breed cards the pair costs as the card text shows it.
    unsigned getCardsNeeded() const { return m_cardsNeeded; }

    CBreedItemBar* getLeftBar() const { return m_pLeftBar; }
    CBreedItemBar* getRightBar() const { return m_pRightBar; }
    CBreedCompendBar* getOddsBar() const { return m_pOddsBar; }
    CTextView* getCardText() const { return m_pCardText; }
    CTextView* getPartnerText() const { return m_pPartnerText; }
    SpinFrame* getDoctorSpin() const { return m_pDoctorSpin; }
    SpinFrame* getPartnerSpin() const { return m_pPartnerSpin; }
    CButton* getSystemButton() const { return m_pSystemButton; }
    CButton* getToMaxButton() const { return m_pToMax; }
    CButton* getBreedButton() const { return m_pBreed; }
    CButton* getEnergyButton() const override { return m_pEnergy; }
    CView* getGradeFrame() const { return m_pGradeFrame; }
    CView* getGradeBadge() const { return m_pGradeBadge; }

private:
    AnimalData& ownAnimals() const;
    Animal* leftAnimal() const;
    // The current partner: the system partner in system mode, else the own animal
    // of the kept id (null when none or gone).
    Animal* partner() const;
    // False after closing the screen because the left animal is gone.
    bool leftStillHere();
    // A kept own partner that is gone is replaced by the first fit one.
    void findPartnerAgain();
    // The first fit own animal in list order, or 0.
    uint32_t firstFitPartner();
    // Fit marks of the own animals in list order.
    std::vector<bool> fitMarks();
    bool visiting() const { return m_leftWhose == WHOSE_FRIEND_RANCH; }
    bool maleOnlyTotem() const;
    void stepPartner(int dir);
    void showDoctors(unsigned n);
    void offerShop(int content, unsigned needed, int button, uint32_t item);

    uint32_t m_leftId = 0;
    e_whose_ranch m_leftWhose = WHOSE_OWN_RANCH;
    uint32_t m_partnerId = 0;
    std::unique_ptr<Animal> m_systemPartner;
    uint32_t m_savedPartnerId = 0;
    uint32_t m_firstValidId = 0;
    uint32_t m_lastValidId = 0;
    unsigned m_partnerCount = 0;
    unsigned m_partnerIndex = 1;
    unsigned m_doctorsChosen = 0;
    unsigned m_doctorsHeld = 0;
    unsigned m_cardsNeeded = 0;
    bool m_bSystemMode = false;

    CBreedItemBar* m_pLeftBar;
    CBreedItemBar* m_pRightBar;
    CTextView* m_pCardText;
    CTextView* m_pDoctorLabel;
    SpinFrame* m_pDoctorSpin;
    CButton* m_pToMax;
    CTextView* m_pPartnerText;
    SpinFrame* m_pPartnerSpin;
    CButton* m_pSystemButton;
    CBreedCompendBar* m_pOddsBar;
    CView* m_pGradeFrame;
    CView* m_pGradeBadge;
    CView* m_pAnchor;
    CButton* m_pBreed;
    CButton* m_pEnergy;
};

} // namespace GEngine
