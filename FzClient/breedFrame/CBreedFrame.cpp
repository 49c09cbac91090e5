/*
 * Runs the breeding screen: a left animal, a partner from the own ranch or the system, the
 * doctors, the cards, the energy and the request to the server. haveBreedAnimal starts a session
 * by choosing the ids. Later actions look the animals up again by id, change the state and usually
 * end in updateBreedFrame, which redraws the parts in a fixed order. Animals can disappear between
 * two actions, so most handlers first call leftStillHere, which may close the screen.
 * processBreedAnimal checks everything once more and sends, and the reply methods show the outcome
 * and reset energy and doctors.
 */
#include "FzClient/breedFrame/CBreedFrame.h"

#include <algorithm>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/BreedRules.h"
#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/breedFrame/CBreedCompendBar.h"
#include "FzClient/breedFrame/CBreedItemBar.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/BuyMessageDialog.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

constexpr int kBarFont = 10;
constexpr int kTextWidth = 140;
constexpr int kTextHeight = 28;
constexpr int kLabelHeight = 32;
constexpr int kSpinHeight = 32;
constexpr int kDoctorSpinWidth = 110;
constexpr int kPartnerSpinWidth = 120;
constexpr int kSpinTouchWidth = 168;
constexpr int kSpinTouchHeight = 48;
constexpr int kSmallButton = 32;
constexpr int kModeWidth = 80;
constexpr int kGradeWidth = 110;
constexpr int kGradeHeight = 30;
constexpr int kGradeBadge = 20;
constexpr int kAnchorWidth = 128;
constexpr int kActionButton = 64;
constexpr int kBlueText = 25087;
constexpr int kFontSize = 10;
// Characters of the doctor label drawn in the first colour.
constexpr int kDoctorLabelHead = 3;
// The highest energy that still counts as too little: at 999 the energy button is hidden, at 1000
// it is shown.
constexpr uint32_t kLowEnergy = 999;

CDataPool& pool() { return *CDataPool::getInsance(); }

unsigned heldTool(uint32_t id) { return animalbar::heldTools(id); }

const tag_base_scene_info* friendTotem() { return pool().getSceneInfo(WHOSE_FRIEND_RANCH).pTotem; }

CTextView* makeText(int width, int height, int id) {
    CTextView* text = new CTextView(1);
    text->setSize(width, height);
    text->setFontSize(kFontSize);
    text->setTextColor(0);
    text->setVCenter(true);
    text->setId(id);
    return text;
}

SpinFrame* makeSpin(e_spin_type type, int width, int id, SpinEventDelegate* delegate) {
    SpinFrame* spin = new SpinFrame(type);
    spin->setSize(width, kSpinHeight);
    spin->setId(id);
    spin->setEventDelegate(delegate);
    return spin;
}

// A missing animal or kind counts as 0 stars; callers tell cardsNeeded about it separately, so
// that the cost becomes 0.
int starOf(const Animal* animal) { return animal && animal->pKind ? animal->pKind->Star : 0; }

// A reward amount the animation does not show; kinds of this earth and above are rare.
constexpr int kNotShown = -1;
constexpr int kRareEarth = 2;

void closeScreen() {
    // close also copes with the screen lying under another one, so no check of the top frame is
    // needed here.
    if (CBreedFrame* frame = CBreedFrame::find()) frame->close();
}

// Splits an amount counted in tenths: 47 becomes the two arguments 4 and 7.
std::string tenths(int text, unsigned exp) { return getFmtStr(text, exp / 10, exp % 10); }

} // namespace

// ---- spinners -------------------------------------------------------------------

void CBreedSpinDelegate::didIncrEvent(SpinFrame*) { m_pFrame->showNextAnimal(); }
void CBreedSpinDelegate::didDecrEvent(SpinFrame*) { m_pFrame->showPreAnimal(); }
void CBreedItemSpinDelegate::didIncrEvent(SpinFrame*) { m_pFrame->addDoctor(); }
void CBreedItemSpinDelegate::didDecrEvent(SpinFrame*) { m_pFrame->removeDoctor(); }

// ---- the screen -----------------------------------------------------------------

CBreedFrame::CBreedFrame()
    : QvMidFrame(TEX_FRAME, -1), m_pLeftBar(new CBreedItemBar()), m_pRightBar(new CBreedItemBar()),
      m_pCardText(makeText(kTextWidth, kTextHeight, ID_CARD_TEXT)),
      m_pDoctorLabel(makeText(kTextWidth, kLabelHeight, ID_DOCTOR_LABEL)),
      m_pDoctorSpin(makeSpin(SPIN_TYPE_COUNT, kDoctorSpinWidth, ID_DOCTOR_SPIN, new CBreedItemSpinDelegate(this))),
      m_pToMax(makeCommButton(ID_TO_MAX, TEX_TO_MAX, TEX_PRESSED, PRESSED_OVER)),
      m_pPartnerText(makeText(kTextWidth, kTextHeight, ID_PARTNER_TEXT)),
      m_pPartnerSpin(makeSpin(SPIN_TYPE_PAGER, kPartnerSpinWidth, ID_PARTNER_SPIN, new CBreedSpinDelegate(this))),
      m_pSystemButton(makeCommButton(ID_SYSTEM_BUTTON, TEX_NORMAL_MODE, TEX_PRESSED_MODE, PRESSED_OVER)),
      m_pOddsBar(new CBreedCompendBar()), m_pGradeFrame(breedviews::makePicture(kGradeWidth, kGradeHeight, TEX_GRADE_FRAME)),
      m_pGradeBadge(breedviews::makePicture(kGradeBadge, kGradeBadge, TEX_GRADE_2)), m_pAnchor(new CView()),
      m_pBreed(makeCommButton(ID_BREED, TEX_BREED, TEX_PRESSED, PRESSED_OVER)),
      m_pEnergy(makeCommButton(ID_ENERGY, TEX_ENERGY_LOW, TEX_PRESSED, PRESSED_OVER)) {
    m_pLeftBar->setId(ID_LEFT_BAR);
    m_pRightBar->setId(ID_RIGHT_BAR);
    m_pOddsBar->setId(ID_ODDS_BAR);
    m_pGradeFrame->setId(ID_GRADE_FRAME);
    m_pGradeBadge->setId(ID_GRADE_BADGE);
    m_pToMax->setSize(kSmallButton, kSmallButton);
    m_pSystemButton->setSize(kModeWidth, kSmallButton);
    m_pBreed->setSize(kActionButton, kActionButton);
    m_pEnergy->setSize(kActionButton, kActionButton);
    m_pAnchor->setSize(kAnchorWidth, kActionButton);
    m_pAnchor->setAlpha(0.0f);
    m_pAnchor->setId(ID_ACTION_ANCHOR);
    m_pDoctorLabel->set2ndColor(kDoctorLabelHead, kBlueText);
    m_pGradeFrame->setVisible(false);
}

CBreedFrame::~CBreedFrame() {
    deleteLooseParts(m_pLeftBar, m_pRightBar, m_pCardText, m_pDoctorLabel, m_pDoctorSpin, m_pToMax, m_pPartnerText,
                     m_pPartnerSpin, m_pSystemButton, m_pOddsBar, m_pGradeFrame, m_pGradeBadge, m_pBreed, m_pEnergy,
                     m_pAnchor);
}

// Gives null when there is no UI manager, no content view or no breeding screen under that id.
// Replies and dialog handlers use it instead of a stored pointer, which could outlive the screen.
CBreedFrame* CBreedFrame::find() {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? dynamic_cast<CBreedFrame*>(content->getChildViewById(kViewId)) : nullptr;
}

void CBreedFrame::onCreate() {
    using breedviews::placeAt;
    CView* panel = getPanel();
    placeAt(panel, m_pLeftBar, 8, 48);
    placeAt(panel, m_pRightBar, 122, 48, true);
    placeAt(panel, m_pOddsBar, 238, 46, true);
    placeAt(panel, m_pSystemButton, 398, 56, true);
    placeAt(panel, m_pCardText, 16, 212);
    placeAt(panel, m_pDoctorLabel, 16, 240);
    // Both spinners are added by hand, because placeAt passes 0 for the touch size and they need
    // an area of 168 by 48 around a smaller picture.
    CUIRelativeLayoutParams* lp = m_pDoctorSpin->getLayoutParams();
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, panel);
    lp->m_leftMargin = 150;
    lp->m_topMargin = 240;
    panel->addChild(m_pDoctorSpin, kSpinTouchWidth, kSpinTouchHeight, true);
    placeAt(panel, m_pToMax, 264, 240, true);
    placeAt(panel, m_pPartnerText, 16, 280);
    lp = m_pPartnerSpin->getLayoutParams();
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, panel);
    lp->m_leftMargin = 150;
    lp->m_topMargin = 278;
    panel->addChild(m_pPartnerSpin, kSpinTouchWidth, kSpinTouchHeight, true);
    placeAt(panel, m_pGradeFrame, 296, 216);
    placeAt(m_pGradeFrame, m_pGradeBadge, kGradeWidth - kGradeBadge - 6, (kGradeHeight - kGradeBadge) / 2);
    placeAt(panel, m_pAnchor, 344, 250, true);
    placeAt(m_pAnchor, m_pEnergy, 0, 0, true);
    // Starts in the middle of the anchor, at (128 - 64) / 2 = 32; EnergyRelayout at the end moves
    // it aside if the energy button is to be shown.
    placeAt(m_pAnchor, m_pBreed, (kAnchorWidth - kActionButton) / 2, 0, true);
    m_pLeftBar->setTextFontSize(kBarFont);
    m_pRightBar->setTextFontSize(kBarFont);
    m_pDoctorLabel->setText(getErrStr(TEXT_DOCTORS));
    m_pDoctorSpin->setSpinNum(0);
    m_pDoctorSpin->allowLongPress(true);
    EnergyRelayout();
}

// ---- lookups ----------------------------------------------------------------------

AnimalData& CBreedFrame::ownAnimals() const { return pool().getAnimalData(WHOSE_OWN_RANCH); }

// Searched by id on each call instead of keeping a pointer, so an animal that has left the ranch
// comes back as null. An id of 0 means none was chosen.
Animal* CBreedFrame::leftAnimal() const {
    return m_leftId ? pool().getAnimalData(m_leftWhose).valueActiveAnimalById(m_leftId) : nullptr;
}

Animal* CBreedFrame::partner() const {
    // In system mode the partner is a record owned by this screen and is null until the player
    // picks one; otherwise it is an own active animal found by id.
    if (m_bSystemMode) return m_systemPartner.get();
    return m_partnerId ? ownAnimals().valueActiveAnimalById(m_partnerId) : nullptr;
}

// Only the totem of a visited ranch restricts the partner's sex; on the own ranch, or without a
// totem, this is false.
bool CBreedFrame::maleOnlyTotem() const {
    const tag_base_scene_info* totem = visiting() ? friendTotem() : nullptr;
    return totem && totem->Para1 == 1;
}

void CBreedFrame::close() {
    // On top the frame can be popped. Below another screen a pop would hit that one, so the frame
    // is taken out of the stack and hidden instead.
    if (NavigateAction::topQvFrame() == this) {
        NavigateAction::popQvFrame();
    } else if (NavigateAction::isInQueue(this)) {
        // Under another screen: it leaves the stack and stays hidden.
        NavigateAction::forgetQvFrame(this);
        setVisible(false);
    }
}

// Answers true when no left animal was chosen at all; only an id whose animal has vanished closes
// the screen. After a false answer callers must return, because the screen is closing.
bool CBreedFrame::leftStillHere() {
    if (!m_leftId || leftAnimal()) return true;
    // Cleared before the message and the close, so a further call made on the way does not report
    // the same loss again.
    m_leftId = 0;
    showErrCode(TEXT_ANIMAL_GONE);
    close();
    return false;
}

// One mark per own active animal, at the same index as in the animal list, so an index found here
// can be used there directly. The marks depend on the left animal and the totem and are worked out
// afresh on each call.
std::vector<bool> CBreedFrame::fitMarks() {
    AnimalData& own = ownAnimals();
    // A negative size is raised to 0, since as a size_t it would ask for a huge vector.
    std::vector<bool> fit(static_cast<size_t>(std::max(0, own.getActiveAniamlSize())), false);
    for (size_t i = 0; i < fit.size(); ++i) {
        Animal* a = own.valueActiveAnimalByIndex(static_cast<int>(i));
        fit[i] = a && !a->isPet() && StateJudge(a, true) == breedrules::JUDGE_FIT;
    }
    return fit;
}

// The first fit animal in list order, or 0 if there is none. The left id and its ranch must be set
// before, because fitMarks judges against them.
uint32_t CBreedFrame::firstFitPartner() {
    const std::vector<bool> fit = fitMarks();
    const auto it = std::find(fit.begin(), fit.end(), true);
    if (it == fit.end()) return 0;
    Animal* a = ownAnimals().valueActiveAnimalByIndex(static_cast<int>(it - fit.begin()));
    return a ? a->uID : 0;
}

void CBreedFrame::findPartnerAgain() {
    // Acts only when a partner had been chosen and is no longer found. With no partner chosen, or
    // in system mode, nothing is replaced.
    if (m_bSystemMode || !m_partnerId || partner()) return;
    m_partnerId = firstFitPartner();
    // The replacement is the first fit animal, so its number in the spinner is 1. The doctors were
    // meant for the old pair and go back to 0.
    m_partnerIndex = 1;
    clearBreedCard();
}

// ---- IBreedScreen -----------------------------------------------------------------

int CBreedFrame::StateJudge(Animal* animal, bool isPartner) {
    // An animal judged for the left side gets neither a counterpart nor the totem rule; only its
    // own state counts then.
    return breedrules::judge(animal, isPartner, isPartner ? leftAnimal() : nullptr, isPartner && maleOnlyTotem());
}

// Starts a new session with the given animal, or with the one picked on that ranch when null is
// passed. False means that there is no left animal or that the own ranch has no active animal to
// pair it with; both ids are then 0.
bool CBreedFrame::haveBreedAnimal(Animal* animal, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    // Has to come first: it clears both ids and would wipe out the ones chosen below.
    uiClearState();
    m_leftWhose = whose;
    Animal* left = animal ? animal : pool().getAnimalData(whose).getPickAnimal();
    if (!left || !ownAnimals().getActiveAniaml()) {
        m_leftId = 0;
        m_partnerId = 0;
        return false;
    }
    // Set before the partner search, which compares sexes with the animal found through this id
    // and m_leftWhose.
    m_leftId = left->uID;
    // The left animal itself is never fit (its own sex), so the first fit own
    // animal in list order is the partner; the walk ends with the list.
    m_partnerId = firstFitPartner();
    getMaxBreedCardNum();
    return true;
}

// ---- clicks -----------------------------------------------------------------------

int CBreedFrame::onEvent(int type, CView* sender, int, int) {
    // Finds the action by comparing the sender with the screen's own parts. Other senders and
    // event types are ignored, and the result is 0 in each case.
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == m_pRightBar) {
        // Harmless outside system mode, where showSysBreedDialog returns at once.
        showSysBreedDialog();
    } else if (sender == m_pSystemButton) {
        if (m_bSystemMode)
            processBackFrameBreed();
        else
            processGoSysBreed();
    } else if (sender == m_pOddsBar) {
        processBreedGraph();
    } else if (sender == m_pToMax) {
        processToMaxBtn();
    } else if (sender == m_pEnergy) {
        processEnergyBtn();
    } else if (sender == m_pBreed) {
        // Null lets processBreedAnimal create the standard reply delegate itself.
        processBreedAnimal(visiting() ? WHOSE_FRIEND_RANCH : WHOSE_OWN_RANCH, nullptr);
    }
    return 0;
}

void CBreedFrame::frameWillShow() {
    CDataPool& p = pool();
    // On a visited ranch energy is not allowed with an own partner of sex 1, the same rule that
    // processEnergyBtn applies. A switch left on from elsewhere is therefore turned off here,
    // together with its pictures on the main screen and on this one.
    if (visiting() && p.m_energyPool.getEnergyState()) {
        Animal* other = partner();
        if (other && other->nSex == 1) {
            CUIManager* ui = CUIManager::getInstance();
            CView* content = ui ? ui->getContentView() : nullptr;
            auto* main = content ? dynamic_cast<CMainFrame*>(content->getChildViewById(CMainFrame::kViewId)) : nullptr;
            if (main && main->getEnergyBtn()) main->getEnergyBtn()->setTextureId(TEX_MAIN_ENERGY_OFF, std::string());
            m_pEnergy->setTextureId(TEX_ENERGY_OFF, std::string());
            p.m_energyPool.setEnergyState(false);
        }
    }
    // updateBreedFrame can close this screen when the left animal is gone, so the guard is asked
    // before any member is touched again.
    CViewGuard alive(this);
    updateBreedFrame();
    if (alive && m_leftId) matchCommissionTip();
}

// ---- state ------------------------------------------------------------------------

void CBreedFrame::uiClearState() {
    m_partnerIndex = 1;
    m_bSystemMode = false;
    m_partnerId = 0;
    m_leftId = 0;
    m_savedPartnerId = 0;
    m_systemPartner.reset();
    m_doctorsHeld = 0;
    clearBreedCard();
    m_pOddsBar->setMatchDoctorNum(0);
    m_pPartnerSpin->setVisible(true);
    m_pSystemButton->setTextureId(TEX_NORMAL_MODE, std::string());
}

void CBreedFrame::clearBreedCard() {
    // The count lives in three places, the chosen number, the spinner and the odds bar, and all
    // three must agree. The odds are not redrawn here; that is left to the caller.
    m_doctorsChosen = 0;
    m_pDoctorSpin->setSpinNum(0);
    m_pOddsBar->setMatchDoctorNum(0);
}

void CBreedFrame::setRightAnimal(std::unique_ptr<Animal> record) {
    // The record is owned by the argument, so one that arrives after system mode was left is
    // simply destroyed on return.
    if (!m_bSystemMode) return;
    m_systemPartner = std::move(record);
}

unsigned CBreedFrame::getBreedAnimalNum() {
    // Without a current partner the count is 0, which hides the spinner in updateSysBreedState.
    if (!partner()) return 0;
    const std::vector<bool> fit = fitMarks();
    return static_cast<unsigned>(std::count(fit.begin(), fit.end(), true));
}

void CBreedFrame::ValidBreedAnimalReset() {
    if (m_bSystemMode) return;
    m_partnerCount = getBreedAnimalNum();
    // Fit animals may have become fewer: number 5 of 3 becomes 3, and with none left the number is
    // 0.
    if (m_partnerCount < m_partnerIndex) m_partnerIndex = m_partnerCount;
    m_firstValidId = m_lastValidId = 0;
    if (m_partnerCount == 0) return;
    const std::vector<bool> fit = fitMarks();
    AnimalData& own = ownAnimals();
    for (size_t i = 0; i < fit.size(); ++i) {
        if (!fit[i]) continue;
        // The index comes from fitMarks, which marks only entries that are not null, so the result
        // can be used unchecked.
        const uint32_t id = own.valueActiveAnimalByIndex(static_cast<int>(i))->uID;
        if (!m_firstValidId) m_firstValidId = id;
        m_lastValidId = id;
    }
}

// Despite its name it counts the match doctors held, not the breed cards, and refreshes
// m_doctorsHeld on the way.
unsigned CBreedFrame::getMaxBreedCardNum() {
    m_doctorsHeld = heldTool(ITEM_DOCTOR);
    return m_doctorsHeld;
}

// Redraws the whole screen from the current state. It may close the screen, so callers that go on
// using members afterwards need a view guard.
void CBreedFrame::updateBreedFrame() {
    GENGINE_ASSERT_GAME_LOCK();
    if (!leftStillHere()) return;
    // The partner is settled first, then the number of fit ones, because the bars, the odds and
    // the spinner drawn below read both.
    findPartnerAgain();
    ValidBreedAnimalReset();
    updateItemState();
    updateCompoundState();
    updateBreedCardState();
    updateSysBreedState();
    updateEnergy();
}

void CBreedFrame::updateItemState() {
    m_pLeftBar->updataItemBar(static_cast<int>(m_leftId), m_leftWhose);
    m_pLeftBar->setOwnerColour(visiting() ? SColorf(0, 0, 1, 1) : SColorf(0, 0, 0, 1));
    Animal* other = partner();
    if (!other) {
        // An empty right bar also loses its farm name, which would otherwise stay from the
        // previous partner.
        m_pRightBar->updataItemBar(nullptr);
        m_pRightBar->setFarmName(std::string());
    } else if (m_bSystemMode) {
        m_pRightBar->updataItemBar(other);
        m_pRightBar->setFarmName(getErrStr(TEXT_SYSTEM_OWNER));
    } else {
        // An own partner is drawn through its id and ranch, while the system partner above is
        // passed as a record because it is in no ranch's list.
        m_pRightBar->updataItemBar(static_cast<int>(m_partnerId), WHOSE_OWN_RANCH);
    }
    m_pRightBar->setOwnerColour(SColorf(0, 0, 0, 1));
    // In system mode m_partnerCount keeps the value from before, so the mode has to be tested as
    // well.
    if (m_partnerCount != 0 && !m_bSystemMode)
        m_pPartnerSpin->setSpinText(CTextFormat::format("%d/%d", m_partnerIndex, m_partnerCount));
}

void CBreedFrame::updateCompoundState() {
    Animal* left = leftAnimal();
    Animal* other = partner();
    if (left && other) {
        // This first cut uses the match of the previous pair; updataCompendState below gets the
        // count again and caps it against the new one.
        m_pOddsBar->setMatchDoctorNum(m_doctorsChosen);
        m_pDoctorSpin->setSpinNum(static_cast<int>(m_doctorsChosen));
        // The lookup wants the kind of the animal whose sex is not 0 first. Only the partner's sex
        // is tested; the left animal takes the other role, which fits because an own partner of
        // the same sex is never chosen.
        const Animal& male = other->nSex != 0 ? *other : *left;
        const Animal& female = other->nSex != 0 ? *left : *other;
        m_pOddsBar->updataCompendState(male.uBaseID, female.uBaseID, m_doctorsChosen);
        m_pOddsBar->setVisible(true);
    } else {
        m_pOddsBar->setVisible(false);
    }
    // Visibility is tested too, since a hidden bar still holds the match of the last complete
    // pair.
    if (m_pOddsBar->isVisible() && m_pOddsBar->isHighMatch()) {
        m_pGradeFrame->setVisible(true);
        const unsigned grade = m_pOddsBar->getGrade();
        // An advanced match below grade 2 shows the frame without a badge; grade 4 and above share
        // one picture.
        if (grade < 2) {
            m_pGradeBadge->setVisible(false);
        } else {
            m_pGradeBadge->setTextureId(grade == 2 ? TEX_GRADE_2 : grade == 3 ? TEX_GRADE_3 : TEX_GRADE_4, std::string());
            m_pGradeBadge->setVisible(true);
        }
    } else {
        m_pGradeFrame->setVisible(false);
    }
}

void CBreedFrame::updateBreedCardState() {
    Animal* left = leftAnimal();
    Animal* other = partner();
    // Stars 3 and 2 cost 4 cards. If either animal or its kind is missing the cost shown is 0.
    m_cardsNeeded = breedrules::cardsNeeded(starOf(left), starOf(other), left && other && left->pKind && other->pKind);
    // Both modes have the same cost rule but are paid with different cards, so the number held
    // depends on the mode.
    const unsigned held = heldTool(m_bSystemMode ? ITEM_SYSTEM_CARD : ITEM_BREED_CARD);
    m_pCardText->setText(getFmtStr(m_bSystemMode ? TEXT_SYSTEM_CARDS : TEXT_CARDS, held, m_cardsNeeded));
}

void CBreedFrame::updateSysBreedState() {
    if (m_bSystemMode) {
        // System mode has a single partner picked in the dialog, so there is nothing to step
        // through.
        m_pPartnerSpin->setVisible(false);
        m_pSystemButton->setTextureId(TEX_SYSTEM_MODE, std::string());
        m_pPartnerText->setText(getErrStr(TEXT_SYSTEM_PARTNER));
        m_pPartnerText->setTextColor(kBlueText);
        return;
    }
    m_pSystemButton->setTextureId(TEX_NORMAL_MODE, std::string());
    m_pPartnerText->setText(getErrStr(partner() ? TEXT_PARTNER : TEXT_NO_PARTNER));
    m_pPartnerText->setTextColor(0);
    m_pPartnerSpin->setVisible(m_partnerCount != 0);
}

void CBreedFrame::updateEnergy() {
    CDataPool& p = pool();
    if (p.m_myUserInfo.uEnergy <= kLowEnergy) {
        // The picture is set even though the button is hidden, so it carries no stale on or off
        // state while energy is low.
        m_pEnergy->setTextureId(TEX_ENERGY_LOW, std::string());
        m_pEnergy->setVisible(false);
    } else {
        m_pEnergy->setTextureId(p.m_energyPool.getEnergyState() ? TEX_ENERGY_ON : TEX_ENERGY_OFF, std::string());
        m_pEnergy->setVisible(true);
    }
    EnergyRelayout();
}

void CBreedFrame::EnergyRelayout() {
    const bool withEnergy = pool().m_myUserInfo.uEnergy > kLowEnergy;
    CUIRelativeLayoutParams* lp = m_pBreed->getLayoutParams();
    // The breed button moves right to 128 - 64 = 64 to make room for the energy button at 0; alone
    // it sits in the middle at 32.
    lp->m_leftMargin = withEnergy ? kAnchorWidth - kActionButton : (kAnchorWidth - kActionButton) / 2;
    // A changed margin has no effect by itself: both the button and the anchor that holds it are
    // marked for a new layout.
    m_pBreed->setLayoutPending(true);
    m_pAnchor->setLayoutPending(true);
}

// ---- the partner spinner --------------------------------------------------------------

void CBreedFrame::stepPartner(int dir) {
    // The spinner belongs to ordinary mode, and leftStillHere may already have closed the screen.
    if (m_bSystemMode || !leftStillHere()) return;
    findPartnerAgain();
    if (!partner()) return;
    AnimalData& own = ownAnimals();
    // Turns the partner's id into its place in the list. If it is not found, from stays -1 and
    // breedrules::stepPartner answers -1 as well, so nothing changes.
    int from = -1;
    for (int i = 0; i < own.getActiveAniamlSize(); ++i)
        if (own.valueActiveAnimalByIndex(i)->uID == m_partnerId) from = i;
    const std::vector<bool> fit = fitMarks();
    const int to = breedrules::stepPartner(fit, from, dir);
    // No fit animal lies in that direction: the partner, its number and the chosen doctors stay as
    // they are.
    if (to < 0) return;
    m_partnerId = own.valueActiveAnimalByIndex(to)->uID;
    // The number shown counts fit animals only, up to and including the new one. With the marks
    // fit, unfit, fit, fit and to = 2 it is 2, shown as 2/3.
    m_partnerIndex = static_cast<unsigned>(std::count(fit.begin(), fit.begin() + to + 1, true));
    m_pRightBar->setVisible(true);
    // Each pair has its own odds and doctor limit, so doctors chosen for the last partner are not
    // carried over.
    clearBreedCard();
    updateBreedFrame();
}

void CBreedFrame::showNextAnimal() { stepPartner(+1); }

void CBreedFrame::showPreAnimal() { stepPartner(-1); }

// ---- match doctors --------------------------------------------------------------------

void CBreedFrame::showDoctors(unsigned n) {
    // Changes the chosen number and the spinner but not the odds bar; callers bring that in line
    // themselves.
    m_doctorsChosen = n;
    m_pDoctorSpin->setSpinNum(static_cast<int>(n));
}

// Tries one doctor more against two limits: what the odds can use, and what the player holds. If
// either fails the old number stays, with a message or an offer from the shop.
void CBreedFrame::addDoctor() {
    if (!leftStillHere()) return;
    findPartnerAgain();
    if (!leftAnimal() || !partner()) return;
    const unsigned n = m_doctorsChosen + 1;
    if (!m_pOddsBar->setMatchDoctorNum(n)) {
        // The refused call has already moved the bar's count to its maximum, so the chosen number
        // is put back.
        m_pOddsBar->setMatchDoctorNum(m_doctorsChosen);
        showErrCode(TEXT_DOCTOR_MAX);
        return;
    }
    // Held doctors are counted anew here, because the player may have bought or used some since
    // the last look.
    if (n <= getMaxBreedCardNum()) {
        showDoctors(n);
        m_pOddsBar->updataCompendState();
        return;
    }
    // Not held: the bar counts only the doctors chosen.
    m_pOddsBar->setMatchDoctorNum(m_doctorsChosen);
    (new BuyMessageDialog(getErrStr(TEXT_BUY_TITLE), getErrStr(TEXT_NO_DOCTOR), getErrStr(TEXT_BUY_TITLE), this,
                          BUY_BTN_SHOP, ITEM_DOCTOR))
        ->setShopStyle(SHOP_ACT_TOOL)
        ->createDialog();
}

void CBreedFrame::removeDoctor() {
    if (!leftStillHere()) return;
    // The test for 0 has to come first, since 0 - 1 would wrap to the largest unsigned number.
    if (m_doctorsChosen == 0 || !m_pOddsBar->setMatchDoctorNum(m_doctorsChosen - 1)) return;
    showDoctors(m_doctorsChosen - 1);
    m_pOddsBar->updataCompendState();
}

void CBreedFrame::processToMaxBtn() {
    if (!leftStillHere()) return;
    // Takes no more than is held and no more than helps: with 3 held and 8 useful it is 3, with 12
    // held it is 8. Without a match the limit is 0.
    const unsigned n = std::min(getMaxBreedCardNum(), m_pOddsBar->getMaxMatchDoctorNum());
    showDoctors(n);
    m_pOddsBar->setMatchDoctorNum(n);
    m_pOddsBar->updataCompendState();
}

// ---- system mode -------------------------------------------------------------------------

void CBreedFrame::processGoSysBreed() {
    if (!leftStillHere()) return;
    showDoctors(0);
    CDataPool& p = pool();
    if (visiting()) return showErrCode(TEXT_SYSTEM_AWAY);
    const int level = p.getParam(kSystemLevelParam);
    // Compared as 64 bit signed numbers, so that a negative parameter is not read as a huge level.
    if (static_cast<int64_t>(p.m_myUserInfo.uLevel) < level) return showLevelErr(TEXT_SYSTEM_LEVEL, level);
    Animal* left = leftAnimal();
    if (left && left->nSex != 0) return showErrCode(TEXT_SYSTEM_MALE);
    // A repeated call must stop before the lines below, which would save the partner and open the
    // dialog a second time.
    if (m_bSystemMode) return;
    m_bSystemMode = true;
    // Kept so that processBackFrameBreed can bring the same own partner back.
    m_savedPartnerId = m_partnerId;
    // The redraw can close the screen if the left animal has gone; the dialog is opened only if
    // the screen survived.
    CViewGuard alive(this);
    updateBreedFrame();
    if (alive) showSysBreedDialog();
}

void CBreedFrame::showSysBreedDialog() {
    if (!m_bSystemMode) return;
    BreedDialog* dialog = NavigateAction::createBreedDialog();
    if (!dialog) return;
    Animal* left = leftAnimal();
    // Tells the dialog the sex of the left animal, with 0 standing in when there is none.
    dialog->setAnimalSex(left ? left->nSex : 0);
    // The screen is found again when the player answers: nothing is kept.
    dialog->setHandlers(
        [](std::unique_ptr<Animal> record) {
            if (CBreedFrame* screen = find()) {
                // The partner is set before the redraw that reads it, and the doctors are cleared
                // between because they belonged to the previous pair.
                screen->setRightAnimal(std::move(record));
                screen->clearBreedCard();
                screen->updateBreedFrame();
            }
        },
        [] {
            // Without a system partner chosen yet, cancel leaves system mode.
            CBreedFrame* screen = find();
            // With a system partner already chosen, cancelling just keeps that one and the mode.
            if (screen && !screen->getSystemPartner()) screen->processBackFrameBreed();
        });
    dialog->updataGridFrame();
    dialog->setModal(true);
    dialog->setVisible(true);
}

void CBreedFrame::processBackFrameBreed() {
    // The mode is left first, because partner() and with it getBreedAnimalNum would otherwise
    // still look at the system partner. That record is not dropped, so entering system mode again
    // shows it until uiClearState.
    m_bSystemMode = false;
    // The saved animal may have gone in the meantime; updateBreedFrame then looks for another
    // through findPartnerAgain.
    m_partnerId = m_savedPartnerId;
    m_partnerCount = getBreedAnimalNum();
    clearBreedCard();
    getMaxBreedCardNum();
    updateBreedFrame();
}

void CBreedFrame::processBreedGraph() {
    // The own ranch's atlas, over the screen.
    if (CGeniusGraphDialog* atlas = NavigateAction::createGeniusGraph()) atlas->showDialog(WHOSE_OWN_RANCH);
}

// ---- energy and commission ------------------------------------------------------------------

void CBreedFrame::processEnergyBtn() {
    if (!leftStillHere()) return;
    CDataPool& p = pool();
    Animal* other = partner();
    if (visiting() && other && other->nSex == 1) return showErrCode(TEXT_ENERGY_FRIEND);
    const uint32_t energy = p.m_myUserInfo.uEnergy;
    // The dialog also opens with low energy while the switch is on, so that the player can still
    // turn it off.
    if (energy > kLowEnergy || p.m_energyPool.getEnergyState()) {
        if (CUseEnergyDialog* dialog = NavigateAction::createUseEnergyDialog())
            dialog->showDialog(CUseEnergyDialog::OPENER_BREED);
        return;
    }
    // The toast names the energy held and what is missing. The subtraction is done in 64 bit
    // signed numbers, so it cannot wrap.
    mainrules::toast(getFmtStr(TEXT_ENERGY_LOW, energy, static_cast<int64_t>(kEnergyPerBreed) - energy));
}

void CBreedFrame::matchCommissionTip() {
    const tag_base_scene_info* totem = visiting() ? friendTotem() : nullptr;
    // A commission of 0 is not worth a message, so only another amount is announced when the
    // screen appears.
    if (totem && totem->Sys != 0) mainrules::toast(getFmtStr(TEXT_COMMISSION, totem->Sys));
}

// Answers whether a visited ranch's totem lets the request through: its rule on the partner's sex
// first, then the commission against the player's gold. A failed test shows its own message, so
// the caller just stops. On the own ranch, or without a totem, the answer is true.
bool CBreedFrame::isMatchCommissionEnough() {
    const tag_base_scene_info* totem = visiting() ? friendTotem() : nullptr;
    if (!totem) return true;
    Animal* other = partner();
    if (totem->Para1 == 1 && other && other->nSex == 1) {
        showErrCode(TEXT_TOTEM_SEX);
        return false;
    }
    // The gold is widened to a signed type so that the comparison with the commission is not made
    // in unsigned numbers.
    if (static_cast<int64_t>(pool().m_myUserInfo.uGold) < totem->Sys) {
        mainrules::toast(getFmtStr(TEXT_NO_COMMISSION, totem->Sys));
        return false;
    }
    return true;
}

// ---- sending ---------------------------------------------------------------------------------------

void CBreedFrame::offerShop(int content, unsigned needed, int button, uint32_t item) {
    (new BuyMessageDialog(getErrStr(TEXT_BUY_TITLE), getFmtStr(content, needed), getErrStr(button), this, BUY_BTN_SHOP,
                          item))
        ->setShopStyle(SHOP_ACT_TOOL)
        ->createDialog();
}

// Checks the animals, the commission and the cards, then sends one of three requests. The delegate
// passed in belongs to this method from the start.
void CBreedFrame::processBreedAnimal(e_whose_ranch whose, CBreedActDelegate* given) {
    GENGINE_ASSERT_GAME_LOCK();
    // Held here so that each early return frees it; only the request at the end takes it over.
    std::unique_ptr<CBreedActDelegate> delegate(given);
    if (!leftStillHere()) return;
    // Without this stop the request could go out with a partner the player has not seen.
    if (!m_bSystemMode && m_partnerId && !partner()) {
        // The partner went since the screen showed it: show the new one first.
        updateBreedFrame();
        return;
    }
    if (!isMatchCommissionEnough()) return;
    CDataPool& p = pool();
    // Energy is sent only while the switch is on; otherwise the request carries 0.
    const uint32_t energy = p.m_energyPool.getEnergyState() ? kEnergyPerBreed : 0;
    Animal* left = leftAnimal();
    Animal* other = partner();
    // Worked out afresh from the current animals instead of trusting m_cardsNeeded, which dates
    // from the last redraw.
    const unsigned needed = breedrules::cardsNeeded(starOf(left), starOf(other), left && other && left->pKind && other->pKind);
    const uint32_t card = m_bSystemMode ? ITEM_SYSTEM_CARD : ITEM_BREED_CARD;
    // With an animal missing the need is 0, yet cardsEnough still asks for one held card, so a
    // player without cards gets the shop offer first.
    if (!breedrules::cardsEnough(heldTool(card), needed)) {
        if (m_bSystemMode) return offerShop(TEXT_NO_SYSTEM_CARDS, needed, TEXT_BUY_SYSTEM_BUTTON, ITEM_SYSTEM_CARD);
        const tag_base_shop_data* offer = p.m_shopInfo.getShopVecElementById(SHOP_ACT_TOOL, ITEM_BREED_CARD);
        // When the player's gold does not cover the card's price a different item is offered, with
        // its own text.
        if (offer && offer->uGold > p.m_myUserInfo.uGold)
            return offerShop(TEXT_CARD_TOO_DEAR, needed, TEXT_BUY_TITLE, ITEM_CARD_OFFER);
        return offerShop(TEXT_NO_CARDS, needed, TEXT_BUY_TITLE, ITEM_BREED_CARD);
    }
    // Both animals are used below without further checks, so a missing one, or one with kind 0,
    // ends here without a message.
    if (!left || left->uBaseID == 0 || !other || other->uBaseID == 0) return;
    auto* request = new RanchActRequest(whose, p.getCurRanchId(whose));
    // The request gets the caller's delegate if there was one, released from the local owner so
    // that it is not freed on return.
    request->setDelegate(delegate ? delegate.release() : new CBreedActDelegate());
    // System breeding names the partner by kind, since it has no id on a ranch. At home the left
    // animal comes first; on a visited ranch the own partner comes first and the left animal
    // follows the id of its ranch.
    if (m_bSystemMode)
        request->startSysBreedObj(left->uID, other->uBaseID, m_doctorsChosen, energy);
    else if (whose == WHOSE_OWN_RANCH)
        request->startBreedObj(left->uID, other->uID, m_doctorsChosen, energy);
    else
        request->startBreedObj(other->uID, p.getCurRanchId(whose), left->uID, m_doctorsChosen, energy);
}

// ---- the breed replies -------------------------------------------------------------

void CBreedActDelegate::afterReply() {
    // Energy applies to one request only, so the switch goes off even when the breeding screen is
    // no longer there.
    pool().m_energyPool.setEnergyState(false);
    // An energy dialog that exists has its check taken off as well, to agree with the switch.
    if (CUseEnergyDialog* dialog = CUseEnergyDialog::existing()) dialog->setCheck(false);
    CBreedFrame* frame = CBreedFrame::find();
    if (!frame) return;
    frame->updateEnergy();
    // The redraw of the odds relies on the two resets before it: with the switch off and 0 doctors
    // it shows the plain shares again.
    frame->clearBreedCard();
    frame->getOddsBar()->updataCompendState();
    frame->updateBreedCardState();
}

void CBreedActDelegate::success(int gold, int exp, const std::string& text) {
    // The screen goes first, then the animation is shown; with no animation pool the reward text
    // is not displayed.
    closeScreen();
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(kBreedAnimation, gold, exp, kNotShown, text, kAnimationMs);
}

// Adds a second animation when the bred kind is new to the own collection: the atlas must have
// changed and the match level must now be exactly 1. Kinds of nEarth 2 and above get the text for
// rare ones.
void CBreedActDelegate::firstOfKind(const tag_base_animal_info& kind, bool atlasChanged) {
    if (!atlasChanged) return;
    if (pool().getAnimalData(WHOSE_OWN_RANCH).getMatchLevel(static_cast<int>(kind.nMask)) != 1) return;
    const int text = kind.nEarth >= kRareEarth ? TEXT_FIRST_OF_RARE : TEXT_FIRST_OF_KIND;
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(kBreedAnimation, 0, 0, kNotShown, getFmtStr(text, kind.Name), kAnimationMs);
}

// Handles the reply to ordinary breeding by its code p. Codes 1 and 2 celebrate a known kind or
// explain an unknown one, 3 and 4 report what was gained without an animal, 11 names an object,
// and other codes show the failure text.
void CBreedActDelegate::didBreedObj(unsigned int exp, unsigned int gold, unsigned int objId, unsigned int p,
                                    bool atlasChanged, std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    afterReply();
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(objId);
    const int tenthsExp = static_cast<int>(exp);
    const int goldGot = static_cast<int>(gold);
    std::string reward;
    switch (p) {
    case 1:
    case 2:
        if (kind) {
            makeDscpStr(reward, tenthsExp, goldGot, 0, nullptr,
                        getFmtStr(p == 1 ? TEXT_BRED : TEXT_BRED_SECOND, kind->Name).c_str());
            // The reward comes before firstOfKind, so the message about a new kind follows the one
            // about the birth.
            success(goldGot, tenthsExp, reward);
            firstOfKind(*kind, atlasChanged);
        } else if (p == 1) {
            mainrules::toast(text.empty() ? getErrStr(TEXT_FAILED) : getFmtStr(TEXT_NOT_KIND, text));
        } else {
            mainrules::toast(text.empty() ? getFmtStr(TEXT_SECOND_NO_TEXT, exp) : getFmtStr(TEXT_SECOND_NOT_KIND, text));
        }
        return;
    case 3:
    case 4:
        // Experience is given in tenths, so 35 is passed as 3 and 5, followed by the gold.
        mainrules::toast(getFmtStr(p == 3 ? TEXT_MISS : TEXT_MISS_OTHER, exp / 10, exp % 10, gold));
        return;
    case 11: {
        const tag_base_obj* obj = pool().valueBaseObjById(0, objId);
        mainrules::toast(obj ? getFmtStr(TEXT_NOT_KIND, obj->Name) : getErrStr(TEXT_FAILED));
        return;
    }
    default:
        mainrules::toast(getErrStr(TEXT_FAILED));
        return;
    }
}

// Handles the reply to system breeding, which brings no gold and no outcome code: whether objId is
// a known kind decides between the animation and a toast.
void CBreedActDelegate::didSysBreedObj(unsigned int exp, unsigned int objId, bool atlasChanged, std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    afterReply();
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(objId);
    std::string message;
    if (kind)
        message = getFmtStr(TEXT_BRED, kind->Name);
    else
        message = text.empty() ? getFmtStr(TEXT_FAILED, exp / 10) : getFmtStr(TEXT_NOT_KIND, text);
    // Experience is added to the message for both results, but left out when it is 0.
    if (exp != 0) message += tenths(TEXT_EXP, exp);
    if (!kind) {
        mainrules::toast(message);
        return;
    }
    CBreedFrame* frame = CBreedFrame::find();
    const Animal* left = nullptr;
    if (frame) {
        // System breeding needs a left animal of sex 0; only then does it close.
        const e_whose_ranch whose = frame->getLeftWhose();
        // Read from the screen before it may close, with the ranch the left animal belongs to.
        left = pool().getAnimalData(whose).valueActiveAnimalById(frame->getLeftId());
    }
    if (!left || left->nSex == 0) closeScreen();
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(kBreedAnimation, 0, static_cast<int>(exp), kNotShown, message, kAnimationMs);
    // Needs a known kind; the return above has already dealt with a null one.
    firstOfKind(*kind, atlasChanged);
}

} // namespace GEngine
