/*
 * Fills the panel that describes the picked animal, with one set of lines for pets and another for
 * the other animals. The constructor makes the views, onCreate lays both sets over the same area
 * and hides them, and updataAnimalInfoBar shows the set that fits and writes its texts.
 * createTimer starts a clock whose ticks repeat that refresh so that the countdowns move, and
 * clearState stops it. When the picked animal is gone, the refresh stops the clock and closes the
 * screen.
 */
#include "FzClient/mainFrame/CAnimalInfoBar.h"

#include <algorithm>
#include <string>

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

const int kFontSize = 10;
const int kNameStyle = 4;
const int kSizeStyle = 33;
const int kLeft = 10;
const int kTop = 15;

struct LineSpec {
    int width, height;
};

// Indexed by e_line, so the rows must keep the order of that enum; a line added there needs its
// size at the same position here.
const LineSpec kSpecs[CAnimalInfoBar::LINE_COUNT] = {
    {68, 32},   // name
    {64, 24},   // size
    {140, 18},  // stage
    {140, 20},  // feed countdown
    {140, 20},  // growth or birth
    {58, 20},   // label
    {82, 20},   // waiting
    {82, 20},   // health
    {82, 20},   // heat and birth
    {140, 20},  // feed item
    {64, 32},   // pet name
    {140, 18},  // attack
    {140, 18},  // defence
    {140, 18},  // stamina
    {140, 18},  // hit points
    {140, 18},  // feed
};

// Relies on the pet lines standing together at the end of e_line, from LINE_PET_NAME on. A new
// animal line must go before it, or it would show for pets.
bool isPetLine(int line) { return line >= CAnimalInfoBar::LINE_PET_NAME; }

// The age text of a countdown in seconds, which the animal keeps signed and above 0
// while it runs.
std::string timeText(long long seconds) {
    std::string out;
    CDataPool::TimetoNow(seconds, out);
    return out;
}

// An animal whose kind record is missing gets an empty name.
std::string kindName(const Animal& animal) { return animal.pKind ? animal.pKind->Name : std::string(); }

} // namespace

// The views are made here but get their parent only in onCreate, so until then the panel itself
// must free them.
CAnimalInfoBar::CAnimalInfoBar() : m_pSex(new CView()) {
    setTextureId(kBackground, std::string());
    setAlpha(1.0f);
    setSize(kWidth, kHeight);
    for (int i = 0; i < LINE_COUNT; ++i) {
        CTextView* t = new CTextView(1);
        t->setSize(kSpecs[i].width, kSpecs[i].height);
        t->setFontSize(kFontSize);
        m_lines[i] = t;
    }
    for (e_line name : {LINE_NAME, LINE_PET_NAME}) {
        m_lines[name]->setFontStyle(kNameStyle);
        m_lines[name]->setTextColor(0, 0, 0, 255);
    }
    m_lines[LINE_SIZE]->setTextViewStyle(kSizeStyle);
    m_pSex->setSize(16, 16);
    m_pSex->setAlpha(1.0f);
}

CAnimalInfoBar::~CAnimalInfoBar() {
    // The clock must not tick on after the panel: off the time counters first.
    clearState();
    delete m_pClock;
    m_pClock = nullptr;
    // Only views that never got a parent are deleted here, as when onCreate did not run. Attached
    // ones are left to their parent, since deleting them here too could free them twice.
    for (CTextView* line : m_lines)
        if (!line->getParent()) delete line;
    if (!m_pSex->getParent()) delete m_pSex;
}

// Old rules are cleared first so that placing a line again does not add to its earlier position.
// With no line to stand below, the top margin counts from the panel's top edge.
void CAnimalInfoBar::place(CView* line, CView* below, int left, int top) {
    CUIRelativeLayoutParams* lp = line->getLayoutParams();
    lp->clearRules();
    lp->addRule(RULE_PARENT_LEFT, this);
    lp->addRule(below ? RULE_BELOW : RULE_PARENT_TOP, below ? below : this);
    lp->m_leftMargin = left;
    lp->m_topMargin = top;
    addChild(line, 0, 0, false);
}

// Everything starts hidden because both sets share the same space; the first refresh picks one.
void CAnimalInfoBar::onCreate() {
    createPetInfoBar();
    createAnimalInfoBar();
    hidenAll();
}

void CAnimalInfoBar::createPetInfoBar() {
    place(m_lines[LINE_PET_NAME], nullptr, kLeft, kTop);
    CView* above = m_lines[LINE_PET_NAME];
    // Each line hangs below the one before it, so the order of this list is the order on screen.
    for (e_line line : {LINE_PET_ATK, LINE_PET_DEF, LINE_PET_STA, LINE_PET_HP, LINE_PET_FEED}) {
        place(m_lines[line], above, kLeft, 0);
        above = m_lines[line];
    }
}

void CAnimalInfoBar::createAnimalInfoBar() {
    // Name, sex and size on the first row; then one line a row, the state label
    // beside the waiting mark and the health beside the heat.
    place(m_lines[LINE_NAME], nullptr, kLeft, kTop);
    CUIRelativeLayoutParams* lp = m_pSex->getLayoutParams();
    lp->clearRules();
    lp->addRule(RULE_PARENT_TOP, this);
    lp->addRule(RULE_RIGHT_OF, m_lines[LINE_NAME]);
    // The margins centre the first row on one height. The name runs from 15 for 32, the sex
    // picture from 23 for 16 and the size from 19 for 24, so each has its middle at 31. Changing
    // one height means changing its margin.
    lp->m_topMargin = kTop + 8;
    addChild(m_pSex, 0, 0, false);
    lp = m_lines[LINE_SIZE]->getLayoutParams();
    lp->clearRules();
    lp->addRule(RULE_PARENT_TOP, this);
    lp->addRule(RULE_RIGHT_OF, m_pSex);
    lp->m_topMargin = kTop + 4;
    addChild(m_lines[LINE_SIZE], 0, 0, false);

    place(m_lines[LINE_STAGE], m_lines[LINE_NAME], kLeft, 0);
    place(m_lines[LINE_FEED_TIME], m_lines[LINE_STAGE], kLeft, 0);
    place(m_lines[LINE_GROWTH], m_lines[LINE_FEED_TIME], kLeft, 0);
    place(m_lines[LINE_LABEL], m_lines[LINE_GROWTH], kLeft, 0);
    // Starts where the label ends: 10 + 58 = 68. The heat line is set beside the health in the
    // same way, at 10 + 82 = 92.
    place(m_lines[LINE_WAITING], m_lines[LINE_GROWTH], kLeft + kSpecs[LINE_LABEL].width, 0);
    place(m_lines[LINE_HEALTH], m_lines[LINE_LABEL], kLeft, 0);
    place(m_lines[LINE_HEAT], m_lines[LINE_LABEL], kLeft + kSpecs[LINE_HEALTH].width, 0);
    place(m_lines[LINE_FEED_ITEM], m_lines[LINE_HEALTH], kLeft, 0);
}

void CAnimalInfoBar::hidenAll() {
    for (CTextView* line : m_lines) line->setVisible(false);
    m_pSex->setVisible(false);
}

void CAnimalInfoBar::showAnimalLines(bool show) {
    for (int i = 0; i < LINE_COUNT; ++i)
        if (!isPetLine(i)) m_lines[i]->setVisible(show);
    m_pSex->setVisible(show);
}

void CAnimalInfoBar::showPetLines(bool show) {
    for (int i = 0; i < LINE_COUNT; ++i)
        if (isPetLine(i)) m_lines[i]->setVisible(show);
}

// May be called again at any time: the clock is made once and is registered only while stopped, so
// it never ticks twice over. If there is no scene manager yet, the panel stays marked as stopped
// and a later call tries again.
void CAnimalInfoBar::createTimer() {
    if (!m_pClock) m_pClock = new CTimerClock(kClockMs, new AnimalInfoBarTime(this));
    if (!m_bStopped) return;
    if (ISceneManager* scene = CDataPool::getSceneMgr()) {
        scene->addTimeCounter(m_pClock);
        m_bStopped = false;
    }
}

// Takes the clock off the scene's time counters but keeps the object, so createTimer can register
// it again. A second call finds the flag set and removes nothing.
void CAnimalInfoBar::clearState() {
    if (m_pClock && !m_bStopped)
        if (ISceneManager* scene = CDataPool::getSceneMgr()) scene->removeTimeCounter(m_pClock);
    m_bStopped = true;
}

// The animal passed in is ignored; the panel shows the one picked in the ranch on screen.
void CAnimalInfoBar::updataAnimalInfoBar(Animal*) { updataAnimalInfoBar(); }

void CAnimalInfoBar::updataAnimalInfoBar() {
    Animal* animal = animalbar::pickedAnimal();
    // Hiding both sets first clears the lines of the previous animal when the pick changes between
    // a pet and another animal.
    hidenAll();
    if (!animal) {
        // The clock stops first. If the screen stayed visible below another one, each tick would
        // otherwise send the camera back again.
        clearState();
        // The animal has gone: its screen closes (only when it is the one on top)
        // and the camera flies back.
        CView* screen = animalbar::animalScreenView();
        if (screen && NavigateAction::topQvFrame() == screen) NavigateAction::popQvFrame();
        if (CCamera* camera = CCamera::peekInstance()) camera->cameraMoveBack();
        return;
    }
    // Pets leave here: the feeding, growth, sex and health lines do not apply to their set.
    if (animal->isPet()) {
        showPetLines(true);
        updataPetInfo(animal);
        return;
    }
    showAnimalLines(true);
    m_lines[LINE_NAME]->setText(kindName(*animal));
    m_lines[LINE_SIZE]->setText(getFmtStr(TEXT_SIZE, animal->nSize));
    updataEatingTime(animal);
    // Birth and growth share one line, so the bearing flag decides which of the two is written.
    if (animal->uFlag & Animal::FLAG_BEAR)
        updataBearTime(animal);
    else
        updataGrowTime(animal);
    updataSeason(animal);
    updataSex(animal);
    updataState(animal);
    updataItemState(animal);
}

// Call it only for an animal whose isPet is true, because the pet record is used without a null
// check.
void CAnimalInfoBar::updataPetInfo(Animal* pet) {
    const Pet& p = *pet->getPet();
    m_lines[LINE_PET_NAME]->setText(kindName(*pet));
    m_lines[LINE_PET_ATK]->setText(getFmtStr(TEXT_PET_ATK, p.uPetATK));
    m_lines[LINE_PET_DEF]->setText(getFmtStr(TEXT_PET_DEF, p.uPetDEF));
    m_lines[LINE_PET_STA]->setText(getFmtStr(TEXT_PET_STA, p.uPetSTA));
    m_lines[LINE_PET_HP]->setText(getFmtStr(TEXT_PET_HP, p.uPetHP, p.uPetMAXHP));
    m_lines[LINE_PET_FEED]->setText(getFmtStr(TEXT_PET_FEED, p.uFeed));
}

void CAnimalInfoBar::updataEatingTime(Animal* animal) {
    m_lines[LINE_FEED_TIME]->setText(getFmtStr(TEXT_FEED_TIME, timeText(animal->getNextFeedTime())));
}

// The countdown shows only while growth runs. An animal that is mature, waiting, hungry or bearing
// gets the fixed text instead, whatever time it has left.
void CAnimalInfoBar::updataGrowTime(Animal* animal) {
    const uint32_t busy = Animal::FLAG_WAIT | Animal::FLAG_HUNGRY | Animal::FLAG_BEAR;
    const bool growing = !animalbar::pastLastStage(*animal) && (animal->uFlag & busy) == 0;
    m_lines[LINE_GROWTH]->setText(growing ? getFmtStr(TEXT_GROW_TIME, timeText(animal->getLeftTime()))
                                          : getErrStr(TEXT_NOT_GROWING));
}

// A male with the bearing flag gets a fixed text; the birth countdown is read only for the others.
void CAnimalInfoBar::updataBearTime(Animal* animal) {
    m_lines[LINE_GROWTH]->setText((animal->uFlag & Animal::FLAG_MALE)
                                      ? getErrStr(TEXT_BIRTH_MALE)
                                      : getFmtStr(TEXT_BIRTH_TIME, timeText(animal->getBearTime())));
}

// A waiting animal is shown one stage back, and both numbers are printed less 1. With MaxSeason 5,
// stage 4 reads as grown, 3 of 4, or 2 of 4 while waiting. Stage 3 while waiting still counts as
// young and reads 1 of 4. Stage 6 reads as past, and the cap holds it at 4 of 4.
void CAnimalInfoBar::updataSeason(Animal* animal) {
    // Signed: a stage of 0 or a kind with no stages reads as numbers, not wraps.
    const int64_t stage = animal->uCurSeason;
    // Without a kind record the current stage stands in as the last one, so the animal can never
    // read as past it.
    const int64_t last = animal->pKind ? animal->pKind->MaxSeason : stage;
    const bool waiting = (animal->uFlag & Animal::FLAG_WAIT) != 0;
    std::string text = getErrStr(TEXT_STAGE);
    if (stage < 3 || (stage == 3 && waiting))
        text += getErrStr(TEXT_STAGE_YOUNG);
    else if (stage > last)
        text += getErrStr(TEXT_STAGE_PAST);
    else
        text += getErrStr(TEXT_STAGE_GROWN);
    const int64_t shown = std::min(stage - (waiting ? 1 : 0), last);
    text += getFmtStr(TEXT_STAGE_NUMBERS, shown - 1, last - 1);
    m_lines[LINE_STAGE]->setText(text);
}

void CAnimalInfoBar::updataSex(Animal* animal) {
    m_pSex->setTextureId((animal->uFlag & Animal::FLAG_MALE) ? TEX_MALE : TEX_FEMALE, std::string());
}

void CAnimalInfoBar::updataState(Animal* animal) { setHealth(animal); }

void CAnimalInfoBar::setHealth(Animal* animal) {
    const uint32_t f = animal->uFlag;
    m_lines[LINE_LABEL]->setText(getErrStr(TEXT_STATE_LABEL));
    // The empty text matters: it wipes the waiting mark left by an earlier refresh. The heat line
    // below is cleared in the same way.
    m_lines[LINE_WAITING]->setText((f & Animal::FLAG_WAIT) ? getErrStr(TEXT_WAITING) : std::string());
    std::string health;
    // Sickness comes first and hunger is added behind it, so an animal with both shows both.
    // Healthy appears only when neither flag is set.
    if (f & Animal::FLAG_SICK) {
        health = getErrStr(TEXT_SICK);
        if (f & Animal::FLAG_HUNGRY) health += getErrStr(TEXT_HUNGRY);
    } else if (f & Animal::FLAG_HUNGRY) {
        health = getErrStr(TEXT_HUNGRY);
    } else {
        health = getErrStr(TEXT_HEALTHY);
    }
    m_lines[LINE_HEALTH]->setText(health);
    // Only females read as bearing here, in keeping with updataBearTime, which gives males no
    // countdown. A female in heat and bearing shows both texts.
    const bool bearingFemale = (f & Animal::FLAG_BEAR) && !(f & Animal::FLAG_MALE);
    std::string heat;
    if (f & Animal::FLAG_NEED_SEX) {
        heat = getErrStr(TEXT_IN_HEAT);
        if (bearingFemale) heat += getErrStr(TEXT_BEARING);
    } else if (bearingFemale) {
        heat = getErrStr(TEXT_BEARING);
    }
    m_lines[LINE_HEAT]->setText(heat);
}

// A feed id of 0 skips the lookup. An id with no feed record ends in the same text as no feed at
// all.
void CAnimalInfoBar::updataItemState(Animal* animal) {
    const tag_base_feed* feed = animal->uFeedID ? CDataPool::getInsance()->valueBaseFeedById(animal->uFeedID) : nullptr;
    m_lines[LINE_FEED_ITEM]->setText(feed ? getFmtStr(TEXT_FEED_ITEM, feed->Name) : getErrStr(TEXT_NO_FEED_ITEM));
}

void AnimalInfoBarTime::OnTimeElpase(float) {
    if (animalbar::animalScreenShown()) m_pBar->updataAnimalInfoBar();
}

} // namespace GEngine
