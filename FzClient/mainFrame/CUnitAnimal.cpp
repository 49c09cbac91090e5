/*
 * Builds the button bar under the picked animal and carries out what its buttons ask. Clicks and
 * box confirmations both arrive at processCommand as a kind; it looks up the picked animal again
 * and hands it to one handler, which tests the local rules before it sends a ranch action, asks
 * with a box or opens a screen. Breeding takes the longest path: a frame is obtained and judged,
 * then pushed at once or handed to a delegate that pushes it when the collection list arrives.
 * Until it is pushed, a frame made for that click has to be discarded on each way out.
 */
#include "FzClient/mainFrame/CUnitAnimal.h"

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedBarFrame.h"
#include "FzClient/mainFrame/CHospitalBar.h"
#include "FzClient/mainFrame/CTeaseBarFrame.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzClient/mainFrame/IBreedScreen.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

using namespace animalbar;

namespace {

// The instance is dereferenced without a test, so the data pool has to exist before any handler
// here runs.
CDataPool& pool() { return *CDataPool::getInsance(); }

// Built anew for each action, so the request goes to the owner and ranch on screen at that moment
// rather than those at the bar's creation.
CommandAction shownRanchAct() { return CommandAction(shownOwner(), shownWhose()); }

// A breeding screen made for an opening that did not happen goes again. One that
// the UI root holds from an earlier opening stays where it is, and one on the frame
// stack is never deleted; a new one that its factory attached is taken off first.
void discardBreedFrame(QvFrame* frame, bool madeNow) {
    // Null, a reused frame and a frame in the navigation queue are all left alone; only a frame
    // that nobody else holds may be deleted here.
    if (!frame || !madeNow || NavigateAction::isInQueue(frame)) return;
    // Detaching comes first so that the parent is not left with a pointer to a deleted child.
    if (frame->getParent()) frame->Detach();
    delete frame;
}

// The totem of the visited ranch lets only its males breed.
bool totemRefusesFemales() {
    // A ranch without a totem refuses nobody, so the pointer is tested before Para1 is read.
    const tag_base_scene_info* totem = pool().getSceneInfo(WHOSE_FRIEND_RANCH).pTotem;
    return totem && totem->Para1 == 1;
}

} // namespace

// ---- the collection list before the breeding screen ---------------------------

CUnitAnimal::CGetGeniusListDelegate::~CGetGeniusListDelegate() {
    // After a push the navigation has the frame, and a frame that existed before the click was
    // never this delegate's to delete.
    if (m_bPushed || !m_bMadeNow) return;
    // The request failed: the screen made for it never opened.
    CAutoLock lock(&CDataPool::s_critSec);
    // The helper tests the navigation queue once more before it deletes, here under the data
    // pool's lock.
    discardBreedFrame(m_pFrame, m_bMadeNow);
}

// An empty reply leaves the stored collection levels as they are, yet still sets m_bGeniusList, so
// the next opening pushes its screen without asking again.
void CUnitAnimal::CGetGeniusListDelegate::didGetGeniusList(std::string& creHex) {
    hideWaitingView();
    CDataPool& p = pool();
    if (!creHex.empty()) p.getAnimalData(WHOSE_OWN_RANCH).setMaskAnimal(creHex);
    p.m_bGeniusList = true;
    // Set before the push so that the destructor, whenever it runs afterwards, leaves the frame
    // alone.
    m_bPushed = true;
    NavigateAction::pushQvFrame(m_pFrame, true);
}

// ---- the bar --------------------------------------------------------------------

CUnitAnimal::CUnitAnimal(e_whose_ranch whose) : m_eWhose(whose) { setSize(kWidth, kHeight); }

// The pop-up bars and item indexes exist only from here on; before this the pointers are null and
// the indexes -1, which the methods below test for.
void CUnitAnimal::onCreate() {
    const CUIRelativeLayoutParams* own = getLayoutParams();
    // A layout height of zero or less, or no layout at all, falls back to kHeight.
    const int height = own && own->m_height > 0 ? own->m_height : kHeight;
    if (m_eWhose == WHOSE_OWN_RANCH)
        createMyRanchCommand();
    else
        createFriendRanchCommand();
    // The height that the buttons do not use becomes padding: a bar 80 high gives 80 - 64 = 16,
    // and the fallback height of 64 gives 0.
    setCommandPadding(0, height - kItemSize, 0, 0);
    updateLayout();
}

// A button has either a listener or a pop-up, never both: with a second bar no listener is made
// and kind is ignored, which is why such callers pass 0. The returned index is what showSecnodBar
// and getPlacedSecondBar expect, so callers with a pop-up keep it.
int CUnitAnimal::addButton(int id, int texture, int kind, CommandBar* second, CButton** keep) {
    CButton* b = makeButton(id, texture);
    if (keep) *keep = b;
    CommandItem item;
    item.view = b;
    item.listener = second ? nullptr : new CAnimalButtonListener(this, kind);
    item.second = second;
    return static_cast<int>(addCommandItem(item));
}

// Only this bar has a release button; m_pTeaseBar and m_nDestroyItem keep their null and -1 here.
void CUnitAnimal::createMyRanchCommand() {
    addButton(ID_EVOLVE, TEX_EVOLVE, ANIMAL_BTN_EVOLVE, nullptr, &m_pEvolveBtn);
    addButton(ID_DROP, TEX_DROP, ANIMAL_BTN_DROP, nullptr, &m_pDropBtn);
    addButton(ID_BREED, TEX_BREED, ANIMAL_BTN_BREED, nullptr, &m_pBreedBtn);
    m_pHospitalBar = new CHospitalBar();
    m_pHospitalBar->setId(ID_HOSPITAL_BAR);
    m_nHospitalItem = addButton(ID_HOSPITAL, TEX_HOSPITAL, 0, m_pHospitalBar, nullptr);
    m_pFeedBar = new CFeedBarFrame(WHOSE_OWN_RANCH);
    m_pFeedBar->setId(ID_FEED_BAR);
    m_nFeedItem = addButton(ID_FEED, TEX_FEED, 0, m_pFeedBar, nullptr);
}

// No release button is made here, so m_pDropBtn stays null and code that touches it has to test
// it.
void CUnitAnimal::createFriendRanchCommand() {
    addButton(0, TEX_EVOLVE, ANIMAL_BTN_EVOLVE, nullptr, &m_pEvolveBtn);
    m_pTeaseBar = new CTeaseBarFrame();
    m_nDestroyItem = addButton(0, TEX_TEASE, 0, m_pTeaseBar, nullptr);
    addButton(ID_BREED, TEX_BREED, ANIMAL_BTN_BREED, nullptr, &m_pBreedBtn);
    m_pHospitalBar = new CHospitalBar();
    m_pHospitalBar->setId(ID_HOSPITAL_BAR);
    m_nHospitalItem = addButton(0, TEX_HOSPITAL, 0, m_pHospitalBar, nullptr);
    m_pFeedBar = new CFeedBarFrame(WHOSE_FRIEND_RANCH);
    m_pFeedBar->setId(ID_FEED_BAR);
    m_nFeedItem = addButton(0, TEX_FEED, 0, m_pFeedBar, nullptr);
}

// Called for whichever pop-up is opening, so the feed bar is refreshed only when it is the one
// that has been placed.
void CUnitAnimal::secondBarWillShow() {
    if (m_pFeedBar && getPlacedSecondBar(static_cast<unsigned>(m_nFeedItem))) m_pFeedBar->updataFeedBar();
}

void CUnitAnimal::showFeedSecondBar() {
    if (m_nFeedItem >= 0) showSecnodBar(static_cast<unsigned>(m_nFeedItem));
}

// Does nothing on the own ranch, where no prank item was added and the index is still -1.
void CUnitAnimal::showDestoryBar() {
    if (m_nDestroyItem >= 0) showSecnodBar(static_cast<unsigned>(m_nDestroyItem));
}

void CUnitAnimal::showHospitalSecondBar() {
    if (m_nHospitalItem >= 0) showSecnodBar(static_cast<unsigned>(m_nHospitalItem));
}

// The pointer is tested first because the index is valid only once the hospital bar has been made;
// a bar not yet placed is skipped.
void CUnitAnimal::updataHospitalBar() {
    if (!m_pHospitalBar || !getPlacedSecondBar(static_cast<unsigned>(m_nHospitalItem))) return;
    m_pHospitalBar->updataLigation();
    m_pHospitalBar->updataReBear();
}

// m_bBearMode changes together with the picture, and processCommand reads it to choose between
// birth and breeding. This therefore has to run whenever the picked animal or its bearing flag
// changes, or the button would act for the earlier state. A null animal counts as not bearing.
void CUnitAnimal::updateBearState(Animal* animal) {
    if (!m_pBreedBtn) return;
    if (animal && (animal->uFlag & Animal::FLAG_BEAR)) {
        m_pBreedBtn->setTextureId(TEX_BIRTH, std::string());
        m_bBearMode = true;
    } else if (m_bBearMode) {
        m_pBreedBtn->setTextureId(TEX_BREED, std::string());
        m_bBearMode = false;
    }
}

void CUnitAnimal::updataDropState(Animal* animal) {
    if (!animal) return;
    // One test drives both pictures, so the two buttons agree about the stage. Each button is
    // tested by itself because a friend's bar has only the evolve button.
    const bool past = pastLastStage(*animal);
    if (m_pDropBtn) m_pDropBtn->setTextureId(past ? TEX_DROP : TEX_DROP_GROWN, std::string());
    if (m_pEvolveBtn) m_pEvolveBtn->setTextureId(past ? TEX_EVOLVE_PET : TEX_EVOLVE, std::string());
}

void CUnitAnimal::processCommand(int kind) {
    // The pick is read at the time of the click, and the handlers rely on getting a non-null
    // animal from here.
    Animal* animal = pickedAnimal();
    if (!animal) {
        showErrCode(TEXT_NO_ANIMAL);
        return;
    }
    switch (kind) {
    case ANIMAL_BTN_DROP:
        runDropButton(animal);
        break;
    case ANIMAL_BTN_BREED:
        // The mode last set by updateBearState decides, so the action matches the picture on the
        // button.
        if (m_bBearMode)
            runBearButton(animal);
        else
            runBreedButton(animal);
        break;
    case ANIMAL_BTN_CURE:
        runCubeButton(animal);
        break;
    case ANIMAL_BTN_EVOLVE:
        runEvolutionButton(animal);
        break;
    case ANIMAL_BTN_DROP_CONFIRM:
        dropConfirm(animal);
        break;
    case ANIMAL_BTN_EVOLVE_CONFIRM:
        evolveConfirm(animal);
        break;
    default:
        break;
    }
}

// ---- evolve ---------------------------------------------------------------------

bool CUnitAnimal::petLevelReached() const {
    // Shows the level message itself when the test fails, so callers just return.
    const int level = pool().getParam(CDataPool::PARAM_EVOLVE_LEVEL);
    if (ownLevel() >= level) return true;
    showLevelErr(TEXT_PET_LEVEL, level);
    return false;
}

void CUnitAnimal::runEvolutionButton(Animal* animal) {
    // Ordinary evolution is sent without a question on either kind of ranch; the level, room and
    // box below concern only the step to a pet.
    if (!pastLastStage(*animal)) {
        shownRanchAct().evolveAnimal(animal->uID, nullptr);
        return;
    }
    // Past its last stage the animal becomes a pet.
    if (shownWhose() != WHOSE_OWN_RANCH) return showErrCode(TEXT_FRIEND_PAST_STAGE);
    if (!petLevelReached()) return;
    CDataPool& p = pool();
    const int petSize = p.getParam(CDataPool::PARAM_PET_SIZE);
    // The ranch's room is its current expansion level: the highest level it could
    // still be expanded to is no room the player has.
    int64_t population = p.getAnimalData(WHOSE_OWN_RANCH).getAnimalPopulation();
    // Only the extra room counts. With 10 taken, a pet size of 5 and an animal of size 3, the
    // total becomes 12, which fits a level of 12 but not 11. An animal already larger than the pet
    // size adds nothing, and the room it would free is not credited.
    const int64_t growth = static_cast<int64_t>(petSize) - animal->nSize;
    if (growth > 0) population += growth;
    if (population > static_cast<int64_t>(p.m_myUserInfo.uFeedLevel)) return showErrCode(TEXT_NO_ROOM);
    const std::string name = animal->pKind ? animal->pKind->Name : std::string();
    // The box keeps only the bar and a kind. Its button comes back through processCommand, which
    // passes evolveConfirm the animal picked by then.
    CUIManager::getInstance()->showMessageBox(getErrStr(TEXT_EVOLVE_TITLE), getFmtStr(TEXT_EVOLVE_ASK, name, petSize),
                                              getErrStr(TEXT_CONFIRM_BUTTON),
                                              new CAnimalButtonListener(this, ANIMAL_BTN_EVOLVE_CONFIRM));
}

void CUnitAnimal::evolveConfirm(Animal* animal) {
    // The level is tested again for the own ranch, since this runs on a later click than the one
    // that opened the box.
    if (shownWhose() == WHOSE_OWN_RANCH && !petLevelReached()) return;
    shownRanchAct().evolveAnimal(animal->uID, nullptr);
}

// ---- release --------------------------------------------------------------------

void CUnitAnimal::runDropButton(Animal* animal) {
    if (animal->uFlag & Animal::FLAG_YOUNG) return showErrCode(TEXT_YOUNG);
    if (pastLastStage(*animal)) {
        // Past the last stage the animal is released without a box. The next active animal is
        // looked up before the release is sent, and when there is none the pick to come is left
        // unchanged.
        AnimalData& own = pool().getAnimalData(WHOSE_OWN_RANCH);
        if (const Animal* next = own.valueNextActiveAnimalById(animal->uID))
            own.setWillPickAnimal(static_cast<int>(next->uID));
        CommandAction(pool().m_myUserInfo.uUserID, WHOSE_OWN_RANCH).dropAnimal(animal->uID, nullptr);
        return;
    }
    CUIManager::getInstance()->showMessageBox(getErrStr(TEXT_DROP_TITLE), getErrStr(TEXT_DROP_ASK),
                                              getErrStr(TEXT_CONFIRM_BUTTON),
                                              new CAnimalButtonListener(this, ANIMAL_BTN_DROP_CONFIRM));
}

void CUnitAnimal::dropConfirm(Animal* animal) {
    pool().getAnimalData(WHOSE_OWN_RANCH).setWillPickAnimal(static_cast<int>(animal->uID));
    hideMessageBox();
    CommandAction(pool().m_myUserInfo.uUserID, WHOSE_OWN_RANCH).dropAnimal(animal->uID, nullptr);
}

// ---- cure and birth -------------------------------------------------------------

void CUnitAnimal::runCubeButton(Animal* animal) { shownRanchAct().cureAniml(animal->uID, nullptr); }

// The level is tested before the tools, so a player below it is not offered a tool to buy. Having
// none opens the buy box and sends no birth request.
void CUnitAnimal::runBearButton(Animal* animal) {
    const int level = pool().getParam(CDataPool::PARAM_BEAR_LEVEL);
    if (ownLevel() < level) return showLevelErr(TEXT_BIRTH_LEVEL, level);
    if (heldTools(TOOL_BIRTH) > 0) {
        shownRanchAct().bearAnimal(animal->uID, nullptr);
        return;
    }
    buyBox(TEXT_BUY_TITLE, TEXT_NO_BIRTH_TOOL, TEXT_BUY_TITLE, this, TOOL_BIRTH);
}

// ---- breed ----------------------------------------------------------------------

void CUnitAnimal::runBreedButton(Animal* animal) {
    IAnimalBarScreens* screens = getAnimalBarScreens();
    if (!screens) {
        NavigateAction::refuseScreen("breeding screen", NavigateAction::VIEW_ID_BREED);
        return;
    }
    CUIManager* ui = CUIManager::getInstance();
    CView* root = ui->getRootView();
    // Looked up before createBreedFrame, because the factory may attach a new frame to the root. A
    // later lookup could find that new frame and take it for an earlier one, and it would then
    // never be discarded.
    CView* earlier = root ? root->findViewById(kBreedViewId) : nullptr;
    IBreedScreen* breed = screens->createBreedFrame();
    QvFrame* frame = breed ? breed->getBreedFrame() : nullptr;
    if (!frame) return;
    const bool madeNow = frame != earlier;
    // The result is either kFit or the id of the text that says why the animal cannot breed. It is
    // acted on only after the theft rule below.
    const int judged = breed->StateJudge(animal, false);

    CDataPool& p = pool();
    const e_whose_ranch whose = shownWhose();
    if (whose == WHOSE_FRIEND_RANCH) {
        const int level = p.getParam(CDataPool::PARAM_THEFT_LEVEL);
        // Applies when the player has reached the theft level and the shown level has not. With a
        // limit of 10, shown level 8 and own level 12 stop here, while own level 9 goes on to the
        // other tests.
        if (shownLevel() < level && ownLevel() >= level) {
            discardBreedFrame(frame, madeNow);
            CAnimatePool::getInstance()->showAnimation(kTheftRuleAnimation, -1, -1, 0,
                                                       getFmtStr(TEXT_THEFT_LEVEL, level));
            return;
        }
    }

    if (judged == kFit) {
        // The totem matters only on a friend's ranch, and only animals with nSex 0 are refused.
        if (whose == WHOSE_FRIEND_RANCH && totemRefusesFemales() && animal->nSex == 0) {
            discardBreedFrame(frame, madeNow);
            showErrCode(TEXT_TOTEM_FEMALE);
            return;
        }
        // False means no left animal or no own animal at all; a screen that found
        // no partner still opens and says so.
        if (!breed->haveBreedAnimal(animal, whose)) {
            discardBreedFrame(frame, madeNow);
            showErrCode(TEXT_NO_PARTNER);
            return;
        }
        // Once a reply has set this flag the screen opens directly; until then the list has to be
        // fetched first.
        if (p.m_bGeniusList) {
            NavigateAction::pushQvFrame(frame, true);
            return;
        }
        ui->showWaitingView(true);
        auto* request = new RanchActRequest(whose, shownOwner());
        // From here the delegate answers for the frame: it pushes it on a reply or discards it
        // when destroyed unpushed, so this path must not discard it as well.
        request->setDelegate(new CGetGeniusListDelegate(frame, madeNow));
        request->GetGeniusList(p.m_myUserInfo.uUserID);
        return;
    }

    // Two judgements get a dialog instead of a plain message, the male one only while
    // maleItemsOpen allows it.
    if (judged == TEXT_CANNOT_BEAR_AGAIN) {
        breedErrorDialog(TEXT_CANNOT_BEAR_AGAIN);
    } else if (judged == TEXT_MALE_CANNOT_BEAR_AGAIN) {
        if (maleItemsOpen())
            breedErrorDialog(TEXT_MALE_CANNOT_BEAR_AGAIN);
        else
            showErrCode(TEXT_MALE_CLOSED);
    } else {
        showErrCode(judged);
    }
    // Reached by all unfit judgements, since the fit branch has returned on each of its paths.
    discardBreedFrame(frame, madeNow);
}

} // namespace GEngine
