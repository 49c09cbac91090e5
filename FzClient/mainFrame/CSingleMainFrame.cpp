/*
 * Runs the single-animal screen around one shared piece of state, the picked animal kept in
 * AnimalData. The arrows and showAnimal change the pick first, then refresh the bars, and then
 * tell the camera; updataUnitBar reads the pick back to decide which command bar or ligation
 * button shows. The own unit bar exists from the start, while the friend and pet bars are created
 * when first needed and then kept. Ligation checks its conditions locally before it sends a
 * request, and CLigationDelegate handles the reply and refreshes whichever animal screen is up by
 * then.
 */
#include "FzClient/mainFrame/CSingleMainFrame.h"

#include <cstdlib>
#include <string>

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CAnimalInfoBar.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/CUnitPet.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

CDataPool& pool() { return *CDataPool::getInsance(); }

const int kLigationMargin = 5;
const int kLigationCountStyle = 49;
const int kLigationCountFont = 10;
const int kNextTopMargin = 40;
const int kPrevTopMargin = 50;

CUIRelativeLayoutParams* rules(CView* v) {
    CUIRelativeLayoutParams* lp = v->getLayoutParams();
    lp->clearRules();
    return lp;
}

} // namespace

CSingleMainFrame::CSingleMainFrame()
    : QvFullFrame(-1, -1, false), m_pLigationBtn(nullptr), m_pLigationPanel(new CView()),
      m_pLigationCount(new CTextView(-1)), m_pOwnUnitBar(new CUnitAnimal(WHOSE_OWN_RANCH)),
      m_pMsgBar(new CMsgBarFrame()), m_pInfoBar(new CAnimalInfoBar()),
      m_pNextBtn(makeButton(ID_NEXT, TEX_NEXT, SINGLE_MAIN_NEXT)),
      m_pPrevBtn(makeButton(ID_PREV, TEX_PREV, SINGLE_MAIN_PREV)),
      m_pBackBtn(makeButton(ID_BACK, TEX_BACK, SINGLE_MAIN_BACK)) {
    // The frame itself is fully transparent and passes touches through, so the ranch behind stays
    // visible and can be touched wherever no child lies.
    setId(kViewId);
    setAlpha(0.0f);
    setPassThrough(true);
    registerRetFlag(kRetFlag, kRetFlag);
    m_pOwnUnitBar->setId(ID_OWN_UNIT_BAR);
    // The button takes its picture from the tool's record, so it is made here after the lookup and
    // not in the initialiser list; without a record the texture is -1. Button and panel start
    // hidden until updataUnitBar shows them.
    const tag_base_tool* tool = pool().valueBaseToolById(kLigationTool);
    m_pLigationBtn = makeButton(0, tool ? static_cast<int>(tool->PngId) : -1, SINGLE_MAIN_LIGATION);
    m_pLigationBtn->setSize(kLigationSize, kLigationSize);
    m_pLigationBtn->setVisible(false);
    m_pLigationPanel->setSize(kLigationSize, kLigationSize);
    m_pLigationPanel->setPassThrough(true);
    m_pLigationPanel->setAlpha(0.0f);
    m_pLigationPanel->setVisible(false);
}

CSingleMainFrame::~CSingleMainFrame() {
    // The unit bars go before the other children: the pop-ups they placed are
    // children of this frame and theirs to delete. Parts never laid out are not
    // children yet.
    for (CView* bar : {static_cast<CView*>(m_pOwnUnitBar), static_cast<CView*>(m_pFridUnitBar),
                       static_cast<CView*>(m_pPetBar)})
        delete bar;
    // Cleared so that nothing reaches a deleted bar through these members during the rest of the
    // teardown. Bars that were never created were null already, and deleting null does nothing.
    m_pOwnUnitBar = nullptr;
    m_pFridUnitBar = nullptr;
    m_pPetBar = nullptr;
    // Parts that have a parent are skipped, as their parent takes care of them; deleting them here
    // as well would free them twice. Before onCreate the count has no parent either, and is then
    // deleted separately from its panel.
    for (CView* part : {static_cast<CView*>(m_pLigationBtn), m_pLigationPanel, static_cast<CView*>(m_pLigationCount),
                        static_cast<CView*>(m_pMsgBar), static_cast<CView*>(m_pInfoBar),
                        static_cast<CView*>(m_pNextBtn), static_cast<CView*>(m_pPrevBtn),
                        static_cast<CView*>(m_pBackBtn)})
        if (part && !part->getParent()) delete part;
}

// Each button gets its own listener, and the kind stored in it is what tells the clicks apart, not
// the view id: the ligation button has id 0.
CButton* CSingleMainFrame::makeButton(int id, int texture, int kind) {
    CButton* b = animalbar::makeButton(id, texture);
    b->setSize(kButtonSize, kButtonSize);
    b->addMouseListener(new CSingleMainListener(this, kind));
    return b;
}

// Peeks rather than creates, so callers test for null before they move the camera.
CCamera* CSingleMainFrame::getCamera() const { return CCamera::peekInstance(); }

void CSingleMainFrame::onCreate() {
    m_pMsgBar->setSize(CMsgBarFrame::kWidth, CMsgBarFrame::kHeight);
    rules(m_pMsgBar)->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pMsgBar, 0, 0, true);

    m_pInfoBar->setSize(CAnimalInfoBar::kWidth, CAnimalInfoBar::kHeight);
    CUIRelativeLayoutParams* lp = rules(m_pInfoBar);
    lp->addRule(RULE_BELOW, m_pMsgBar);
    lp->addRule(RULE_PARENT_LEFT, this);
    addChild(m_pInfoBar, 0, 0, true);

    // The own bar alone is added here; the other two go through the same call from updataUnitBar
    // when they are created, so all three take the same place.
    initCommandBar(m_pOwnUnitBar);

    lp = rules(m_pNextBtn);
    lp->addRule(RULE_PARENT_TOP | RULE_PARENT_RIGHT, this);
    lp->m_topMargin = kNextTopMargin;
    addChild(m_pNextBtn, 0, 0, true);

    lp = rules(m_pPrevBtn);
    // Hangs on the next button, so moving that one moves both. The next button spans 40 to 104 (64
    // high), and the margin of 50 puts this one at 154.
    lp->addRule(RULE_BELOW, m_pNextBtn);
    lp->addRule(RULE_PARENT_RIGHT, this);
    lp->m_topMargin = kPrevTopMargin;
    addChild(m_pPrevBtn, 0, 0, true);

    rules(m_pBackBtn)->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, this);
    addChild(m_pBackBtn, 0, 0, true);

    // Button and panel get the same corner and margins and have the same size, so the count lies
    // exactly over the button.
    for (CView* v : {static_cast<CView*>(m_pLigationBtn), m_pLigationPanel}) {
        lp = rules(v);
        lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, this);
        lp->m_leftMargin = kLigationMargin;
        lp->m_bottomMargin = kLigationMargin;
    }
    addChild(m_pLigationBtn, 0, 0, true);
    // The panel only carries the count; touches go through it to the button.
    addChild(m_pLigationPanel, 0, 0, true);
    // Width 48 - 5 = 43; with the right margin of 5 the text view fills the panel's width and
    // keeps its right edge off the border.
    m_pLigationCount->setSize(kLigationSize - kLigationMargin, 20);
    lp = rules(m_pLigationCount);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, m_pLigationPanel);
    lp->m_rightMargin = kLigationMargin;
    m_pLigationCount->setFontSize(kLigationCountFont);
    m_pLigationCount->setTextViewStyle(kLigationCountStyle);
    m_pLigationPanel->addChild(m_pLigationCount, 0, 0, false);
}

void CSingleMainFrame::initCommandBar(CommandBar* bar) {
    bar->setSize(kUnitBarWidth, kUnitBarHeight);
    rules(bar)->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, this);
    addChild(bar, 0, 0, true);
}

// ---- frame hooks ------------------------------------------------------------------

void CSingleMainFrame::frameWillShow() {
    GENGINE_ASSERT_GAME_LOCK();
    // Refreshing the panel can end with this frame gone, so the guard is asked again before the
    // next member is used.
    CViewGuard self(this);
    m_pInfoBar->createTimer();
    updataAnimalInfo();
    if (self) updataUnitBar();
}

// Both arguments are ignored: whatever changed, the screen is refreshed as if it were shown anew.
void CSingleMainFrame::frameWillUpdate(int, int) { frameWillShow(); }

// Closes open pop-ups on each bar that exists, so none is still open when the screen returns. The
// camera goes back here just when no active animal is left to look at; the back button moves it by
// itself in processBack.
void CSingleMainFrame::frameWillHiden(bool) {
    m_pInfoBar->clearState();
    for (CommandBar* bar : {static_cast<CommandBar*>(m_pOwnUnitBar), static_cast<CommandBar*>(m_pFridUnitBar),
                            static_cast<CommandBar*>(m_pPetBar)})
        if (bar) bar->hidenSecondBar();
    if (animalbar::shownAnimals().getActiveAniamlSize() == 0) cameraMoveToBack();
}

// ---- the animal shown ---------------------------------------------------------------

void CSingleMainFrame::updataAnimalInfo(Animal* animal) {
    // Unlike the overload without an argument, this one also refreshes the unit bar. The guard is
    // tested after the panel refresh, the last step before this frame is used again.
    CViewGuard self(this);
    m_pMsgBar->updataMsgBar();
    m_pInfoBar->updataAnimalInfoBar(animal);
    if (self) updataUnitBar();
}

// Leaves the unit bar alone; frameWillShow updates it as a separate step. The panel comes first
// here, so the guard also covers the status bar.
void CSingleMainFrame::updataAnimalInfo() {
    CViewGuard self(this);
    m_pInfoBar->updataAnimalInfoBar();
    if (self) m_pMsgBar->updataMsgBar();
}

void CSingleMainFrame::showAnimal(unsigned int id) {
    AnimalData& animals = animalbar::shownAnimals();
    Animal* animal = animals.valueActiveAnimalById(id);
    if (!animal) return;
    // The pick must be set before the refresh, because updataUnitBar takes no animal but looks up
    // the picked one; the other way round it would show the bar for the previous animal.
    animals.setPickAnimal(static_cast<int>(id));
    updataAnimalInfo(animal);
    if (CCamera* camera = getCamera()) camera->setPickId(static_cast<int>(id));
}

// Null means there is no neighbour, and the pick stays as it is. The id is copied at the start, so
// the camera step after the refresh does not read the animal again.
void CSingleMainFrame::stepTo(Animal* animal) {
    if (!animal) return;
    const int id = static_cast<int>(animal->uID);
    animalbar::shownAnimals().setPickAnimal(id);
    updataAnimalInfo(animal);
    if (CCamera* camera = getCamera()) camera->setPickId(id);
}

// Steps from the current pick, so without one the arrow does nothing.
void CSingleMainFrame::showNextAnimal() {
    AnimalData& animals = animalbar::shownAnimals();
    if (Animal* picked = animals.getPickAnimal()) stepTo(animals.valueNextActiveAnimalById(picked->uID));
}

void CSingleMainFrame::showPrevAnimal() {
    AnimalData& animals = animalbar::shownAnimals();
    if (Animal* picked = animals.getPickAnimal()) stepTo(animals.valuePrvActiveAnimalById(picked->uID));
}

// ---- the unit bars ------------------------------------------------------------------

void CSingleMainFrame::showLigation(bool show) {
    m_pLigationBtn->setVisible(show);
    m_pLigationPanel->setVisible(show);
}

// Decides in two stages. In the own ranch or a friend's, one unit bar is prepared and the ligation
// button goes away; in other ranches the ligation button may show and no unit bar does. A player
// in prison falls through to the end in both cases and gets neither. Without a picked animal
// everything stays as it was.
void CSingleMainFrame::updataUnitBar() {
    Animal* animal = animalbar::pickedAnimal();
    if (!animal) return;
    CDataPool& p = pool();
    const bool own = animalbar::inOwnRanch();
    // Read even in the own ranch, where it has no effect because own is tested first.
    const uint32_t isFri = p.getCurUserInfo(WHOSE_FRIEND_RANCH).IsFri;
    const bool inPrison = mainrules::playerInPrison(p);
    if (own || isFri == mainrules::FRI_FRIEND || isFri == mainrules::FRI_GOOD_FRIEND) {
        showLigation(false);
        if (animal->isPet()) {
            m_pOwnUnitBar->setVisible(false);
            if (m_pFridUnitBar) m_pFridUnitBar->setVisible(false);
            // Created on the first pet and then reused, so later calls only switch its visibility.
            if (!m_pPetBar) {
                m_pPetBar = new CUnitPet();
                initCommandBar(m_pPetBar);
            }
            // A pet in a friend's ranch therefore has no command bar at all: the other two were
            // hidden above and this one stays hidden too.
            m_pPetBar->setVisible(own);
        } else {
            if (m_pPetBar) m_pPetBar->setVisible(false);
            // Must come before the choice of the shown bar below, which is used without a null
            // test: outside the own ranch this guarantees that the friend bar exists.
            if (!own && !m_pFridUnitBar) {
                m_pFridUnitBar = new CUnitAnimal(WHOSE_FRIEND_RANCH);
                initCommandBar(m_pFridUnitBar);
            }
            if (m_pFridUnitBar) m_pFridUnitBar->setVisible(!own);
            m_pOwnUnitBar->setVisible(own);
            CUnitAnimal* shown = own ? m_pOwnUnitBar : m_pFridUnitBar;
            shown->updateBearState(animal);
            shown->updataHospitalBar();
            if (own) shown->updataDropState(animal);
        }
        // In prison the bar's state has been refreshed, but the function goes on to hide it again.
        if (!inPrison) return;
    } else {
        // A stranger's animal can be ligated unless the ranch is the system's, the animal is a pet
        // or the player is in prison. The count is refreshed just when it will be seen.
        const bool hide = isFri == mainrules::FRI_SYSTEM || animal->isPet() || inPrison;
        showLigation(!hide);
        if (!hide) updataLigation();
    }
    if (m_pPetBar) m_pPetBar->setVisible(false);
    if (m_pFridUnitBar) m_pFridUnitBar->setVisible(false);
    m_pOwnUnitBar->setVisible(false);
}

// The friend and pet bars may not exist yet, in which case the request is dropped. Feeding goes to
// the bar of the ranch on screen, while the hospital belongs to the own bar and teasing to the
// friend bar.
void CSingleMainFrame::showSecondBar(int kind) {
    const bool own = animalbar::inOwnRanch();
    switch (kind) {
    case SECOND_BAR_FEED:
        if (CUnitAnimal* bar = own ? m_pOwnUnitBar : m_pFridUnitBar) bar->showFeedSecondBar();
        break;
    case SECOND_BAR_TEASE:
        if (m_pFridUnitBar) m_pFridUnitBar->showDestoryBar();
        break;
    case SECOND_BAR_PET_FEED:
        if (m_pPetBar) m_pPetBar->showFeedPetSecondBar();
        break;
    case SECOND_BAR_HOSPITAL:
        m_pOwnUnitBar->showHospitalSecondBar();
        break;
    default:
        break;
    }
}

// ---- ligation -----------------------------------------------------------------------

void CSingleMainFrame::updataLigation() {
    if (!pool().valueBaseToolById(kLigationTool)) return;
    m_pLigationCount->setText(CTextFormat::format("%d", static_cast<int>(animalbar::heldTools(kLigationTool))));
}

// The first failed check ends the call with its message, so the order decides what the player
// reads: cloak, level gap, the animal's state, and the tool last. No request is sent until each
// check has passed.
void CSingleMainFrame::processLigation() {
    CDataPool& p = pool();
    const bool own = animalbar::inOwnRanch();
    // The gap counts in both directions: own level 12 against 30 gives 18, and so does 30 against
    // 12. A gap equal to the limit still passes, and in the own ranch it is 0.
    const int64_t gap = own ? 0 : std::llabs(animalbar::ownLevel() - animalbar::shownLevel());
    if (p.m_myUserInfo.uCloakID == 0) return showErrCode(TEXT_NO_CLOAK);
    Animal* animal = animalbar::pickedAnimal();
    if (!animal) return;
    const int limit = p.getParam(kLigationLevelGapParam);
    if (gap > limit) return showLevelErr(TEXT_LEVEL_GAP, limit);
    if ((animal->uFlag & Animal::FLAG_BEAR) || animalbar::pastLastStage(*animal))
        return showErrCode(TEXT_BEARING_OR_PAST);
    if (animal->uLigation) return showErrCode(TEXT_LIGATED);
    if (animalbar::heldTools(kLigationTool) == 0) return animalbar::breedErrorDialog(TEXT_NO_TOOL);
    auto* request = new GoodsActionRequest(animalbar::shownWhose(), animalbar::shownOwner());
    // The delegate gets no pointer to this frame, so the reply does not depend on the screen still
    // being open. It is set before the request is started below.
    request->setDelegate(new CLigationDelegate());
    if (own)
        request->Ligation(kLigationTool, animal->uID);
    else
        request->FriendLigation(kLigationTool, animal->uID);
}

// ---- leaving --------------------------------------------------------------------------

void CSingleMainFrame::cameraMoveToBack() {
    if (CCamera* camera = getCamera()) camera->cameraMoveBack();
}

void CSingleMainFrame::processBack() {
    NavigateAction::popQvFrame();
    if (CCamera* camera = getCamera()) camera->cameraMoveBack();
}

// The kind passed to makeButton selects the action; a value outside the four does nothing.
void CSingleMainListener::mouseClicked(const CUIMouseEvent&) {
    switch (m_nKind) {
    case SINGLE_MAIN_NEXT:
        m_pFrame->showNextAnimal();
        break;
    case SINGLE_MAIN_PREV:
        m_pFrame->showPrevAnimal();
        break;
    case SINGLE_MAIN_BACK:
        m_pFrame->processBack();
        break;
    case SINGLE_MAIN_LIGATION:
        m_pFrame->processLigation();
        break;
    default:
        break;
    }
}

void CLigationDelegate::didLigation(unsigned int exp, unsigned int objId) {
    animalbar::hideWaitingView();
    animalbar::ligationReward(exp, objId);
    // The screen is looked up when the reply arrives, as the player may have left it meanwhile;
    // then the reward is still handled and just the refresh is skipped.
    if (IAnimalScreen* screen = animalbar::animalScreen()) screen->updataUnitBar();
}

} // namespace GEngine
