/*
 * Turns the server's replies to ranch acts into animation boxes and refreshes the screens an act
 * has made stale. A reply's figures and description usually pass through reward(), which builds
 * one string, and then through showBox() to the animation pool. didExpend and didStealFriend
 * compare values in the shared CDataPool, so the pool must already hold the state after the act
 * when they run. Screens are looked up anew for a reply, and a missing one is skipped.
 */
#include "FzClient/mainFrame/CommandActDelegate.h"

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/IAnimalScreen.h"
#include "FzClient/mainFrame/IExpendDialog.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

constexpr int kMainScreenView = CMainFrame::kViewId;
constexpr int kAnimalScreenView = NavigateAction::VIEW_ID_SINGLE_MAIN;
// The baby values of a theft that found a new-born.
constexpr unsigned int kBabyBorn = 101;
constexpr unsigned int kBabyLost = 102;

CDataPool& pool() { return *CDataPool::getInsance(); }

int amount(unsigned int value) { return static_cast<int>(value); }

std::string text(int id) { return getErrStr(id); }

bool shown(const CView* view) { return view && view->isVisible(); }

CMainFrame* mainScreen() { return MainFrameHelper::mainScreen(); }

// Without a main screen there is nothing to refresh, so the steps are dropped. They form a bit
// mask: kStepsTrack, 768, sets bits 512 and 256.
void startUpdate(unsigned int steps) {
    if (mainScreen()) NavigateAction::getMainUpdateControl()->startUpdate(steps);
}

// The single-animal screen, when it is up on its own (the main screen hidden).
CView* animalScreenAlone() {
    CView* screen = MainFrameHelper::contentChild(kAnimalScreenView);
    if (!shown(screen) || shown(MainFrameHelper::contentChild(kMainScreenView))) return nullptr;
    return screen;
}

// The experience goes in as tenths, the unit the guard texts of didStealFriend split by hand;
// first is the gold, or 0. A null suffix means there is no second text.
std::string reward(int tenths, int first, const std::string& prefix, const std::string* suffix = nullptr) {
    std::string out;
    makeDscpStr(out, tenths, first, 0, prefix.c_str(), suffix ? suffix->c_str() : nullptr);
    return out;
}

std::string prisonTermText() {
    std::string out;
    CDataPool::TimetoNow(pool().getParam(CDataPool::PARAM_PRISON_TERM), out);
    return out;
}

} // namespace

void CommandActDelegate::showBox(int animId, int gold, int exp, int exp1, const std::string& text) {
    CAnimatePool::getInstance()->showAnimation(animId, gold, exp, exp1, text, CAnimatePool::kDefaultMs);
}

// Widened to 64 bits, the unsigned count and the parameter compare as signed numbers without
// wrapping. With a threshold of 5, a count of 4 is below it and 5 has reached it.
bool CommandActDelegate::policeWarned(unsigned int count) {
    return static_cast<int64_t>(count) >= pool().getParam(mainrules::PARAM_POLICE_THRESHOLD);
}

std::string CommandActDelegate::stealCountText(unsigned int count) {
    if (policeWarned(count)) return getFmtStr(TEXT_POLICE, count);
    return getFmtStr(TEXT_STEAL_COUNT, count, prisonTermText());
}

void CommandActDelegate::didCureAnimal(e_whose_ranch, unsigned int exp, unsigned int) {
    showBox(BOX_REWARD, -1, amount(exp), 0, reward(amount(exp), 0, text(TEXT_CURED)));
}

// When the single-animal screen is up alone, it moves on to another animal, or closes if none is
// left. The reward box appears either way.
void CommandActDelegate::didDropMyAnimal(unsigned int exp, unsigned int gold, unsigned int, unsigned int) {
    if (CView* screen = animalScreenAlone()) {
        AnimalData& animals = pool().getAnimalData(WHOSE_OWN_RANCH);
        if (animals.getActiveAniamlSize() > 0) {
            // The animal marked to be picked next comes first. A negative id must not reach the
            // unsigned lookup, where -1 would become 4294967295.
            const int willPick = animals.getWillPickAnimalId();
            const Animal* next = willPick >= 0 ? animals.valueActiveAnimalById(static_cast<uint32_t>(willPick)) : nullptr;
            // The marked animal may have gone in the meantime. The active animal then takes its
            // place, which relies on the size check above, because next is dereferenced straight
            // after.
            if (!next) next = animals.getActiveAniaml();
            animals.setPickAnimal(static_cast<int>(next->uID));
            if (auto* animalScreen = dynamic_cast<IAnimalScreen*>(screen)) animalScreen->showAnimal(next->uID);
            animals.setWillPickAnimal(AnimalData::kNoPick);
        } else {
            animals.setWillPickAnimal(AnimalData::kNoPick);
            NavigateAction::popQvFrame();
        }
    }
    showBox(BOX_REWARD, amount(gold), amount(exp), 0, reward(amount(exp), amount(gold), text(TEXT_DROPPED)));
}

void CommandActDelegate::didEvolveAnimal(e_whose_ranch, unsigned int exp, unsigned int gold, unsigned int) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    showBox(BOX_REWARD, amount(gold), amount(exp), -1, reward(amount(exp), amount(gold), text(TEXT_EVOLVED)));
}

void CommandActDelegate::didFridAnimalIll(unsigned int exp) {
    showBox(BOX_MISCHIEF, -1, amount(exp), amount(exp), text(TEXT_MAKE_ILL));
}

void CommandActDelegate::didOestrus(unsigned int exp) {
    showBox(BOX_REWARD, -1, amount(exp), 0, reward(amount(exp), 0, text(TEXT_OESTRUS)));
}

// objId is the key of a base record, which supplies the name. Without a record the error text
// replaces the box and the animal screen is not refreshed.
void CommandActDelegate::didBearAnimal(unsigned int objId) {
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(objId);
    if (!kind) {
        showErrCode(TEXT_NOT_BORN);
        return;
    }
    showBox(BOX_REWARD, -1, -1, -1, getFmtStr(TEXT_BORN, kind->Name));
    if (auto* animalScreen = dynamic_cast<IAnimalScreen*>(MainFrameHelper::contentChild(kAnimalScreenView))) {
        animalScreen->updataAnimalInfo();
        animalScreen->updataUnitBar();
    }
}

void CommandActDelegate::didHarvestMyAniml(unsigned int exp, std::string& dscp) {
    showBox(BOX_REWARD, -1, amount(exp), 0, reward(amount(exp), 0, text(TEXT_HARVESTED), &dscp));
}

void CommandActDelegate::didClearTrack(e_whose_ranch, unsigned int exp) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
    startUpdate(kStepsTrack);
    showBox(BOX_REWARD, -1, amount(exp), 0, reward(amount(exp), 0, text(TEXT_OESTRUS)));
}

void CommandActDelegate::didExpend(unsigned int gold, unsigned int qvB, unsigned int exp, std::string& dscp) {
    const tag_user_info& own = pool().m_myUserInfo;
    auto* dialog = dynamic_cast<IExpendDialog*>(MainFrameHelper::contentChild(NavigateAction::VIEW_ID_EXPEND_DIALOG));
    // At the maximum the expand button greys and the dialog closes.
    if (own.uFeedLevel == own.uMaxFeedLevel) {
        CMainFrame* main = mainScreen();
        if (CUserCommandFrame* bar = main ? main->getOwnCommandBar() : nullptr) bar->updataExpend();
        if (dialog) dialog->processClose();
    }
    if (dialog) dialog->updataNeed();
    const std::string prefix = getFmtStr(TEXT_EXPENDED, qvB, gold);
    showBox(BOX_EXPEND, -1, amount(exp), 0, reward(amount(exp), 0, prefix, &dscp));
}

// First baby rewrites dscp, then p picks the box and text, and last the steal count decides on a
// refresh and a second box. The order matters: the cases read the rewritten dscp, and case 5
// clears the count tested at the end.
void CommandActDelegate::didStealFriend(unsigned int exp, unsigned int gold, std::string& dscp, unsigned int p,
                                        unsigned int baby, unsigned int sTime, unsigned int hasObj) {
    CDataPool& data = pool();
    // The visited ranch's theft icon goes until the next reply says otherwise.
    data.m_fridUserInfo.IsSteal = 0;

    if (baby == kBabyBorn || baby == kBabyLost) {
        std::string babyText = getFmtStr(baby == kBabyBorn ? TEXT_BABY_BORN : TEXT_BABY_LOST, sTime);
        // With hasObj 2 the baby text is appended, so "A" and "B" give "A,B"; otherwise it
        // replaces the description.
        dscp = hasObj == 2 ? dscp + "," + babyText : babyText;
    }

    const int g = amount(gold);
    const int e = amount(exp);
    switch (p) {
    case 1: {
        std::string shownText;
        // With hasObj 1 the description leads the text, with 2 it follows a fixed text, and any
        // other value leaves the text empty but still shows the box.
        if (hasObj == 1)
            shownText = reward(e, 0, dscp);
        else if (hasObj == 2)
            shownText = reward(e, 0, text(TEXT_STEAL_NOTHING), &dscp);
        showBox(BOX_MISCHIEF, g, e, 0, shownText);
        break;
    }
    case 2:
        showBox(BOX_MISCHIEF, g, e, 0, reward(e, 0, text(TEXT_STEAL_CAUGHT), &dscp));
        break;
    case 3:
    case 4:
        // These formats take the experience as whole points and tenths: exp 25 is passed as 2 and
        // 5.
        showBox(BOX_MISCHIEF, g, e, 0,
                getFmtStr(p == 3 ? TEXT_STEAL_GUARD_DOG : TEXT_STEAL_GUARD_PET, exp / 10, exp % 10, gold));
        break;
    case 5: {
        // With the count at zero, the end of this method refreshes the screen but shows no count
        // box after the prison box.
        data.m_myUserInfo.uStealAnimal = 0;
        const std::string prison =
            getFmtStr(TEXT_PRISON, prisonTermText(), data.getParam(mainrules::PARAM_BAIL_FRIEND_LEVEL));
        if (CMainFrame* main = mainScreen()) main->frameWillShow();
        showBox(BOX_PRISON, -1, -1, -1, prison);
        break;
    }
    case 10:
        showBox(BOX_MISCHIEF, g, e, 0, reward(e, 0, text(TEXT_STEAL_HELP), &dscp));
        break;
    case 11:
        showErrCode(TEXT_STEAL_LIMIT);
        break;
    case 12:
        showErrCode(TEXT_STEAL_EMPTY);
        break;
    default:
        showErrCode(TEXT_STEAL_FAILED);
        break;
    }

    const unsigned int sent = static_cast<unsigned int>(data.m_nSendStealCount);
    const unsigned int count = data.m_myUserInfo.uStealAnimal;
    // A count above zero must have grown since StealFriend noted it. Noted 2 and now 3 goes on to
    // the refresh and the box; noted 3 and now 3 stops here. Zero passes, so that a reset still
    // refreshes the screen.
    if (count != 0 && sent >= count) return;
    startUpdate(kStepsPolice);
    if (count == 0) return;
    showBox(policeWarned(count) ? BOX_POLICE : BOX_STEAL_COUNT, -1, -1, -1, stealCountText(count));
}

} // namespace GEngine
