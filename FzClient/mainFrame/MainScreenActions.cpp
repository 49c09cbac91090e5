/*
 * Carries out the clicks of the main screen and the commands of its bars. Each entry point asserts
 * the game lock, and the three click entries also take the data pool's lock before they pass on to
 * a handler. A handler reads the pool to decide, then sends a request, opens a screen or dialog,
 * stores an exit code, or shows and hides views. Confirmation boxes come back as a second click:
 * their button carries its own kind, which goes through the same dispatch. What a request changes
 * on the screen is left to its delegate.
 */
#include "FzClient/mainFrame/MainScreenActions.h"

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/commctrl/TemporaryBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzClient/dialog/CVipDialog.h"
#include "FzClient/dialog/NdBackDialog.h"
#include "FzClient/lottery/CLotteryDelegate.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CAddFriendByFarmIdDelegate.h"
#include "FzClient/mainFrame/CDeleteFriendDelegate.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/CommandActDelegate.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/mainFrame/PrisonFrame.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/CMessItemFrame.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

using namespace mainrules;

CDataPool& pool() { return *CDataPool::getInsance(); }

// Takes null so that the getters of the frame can be passed in directly, even for parts that were
// not made.
void show(CView* view, bool visible) {
    if (view) view->setVisible(visible);
}

CUIManager* ui() { return CUIManager::getInstance(); }

const TaskInfo* mainTask() { return pool().m_taskData.getCurMainTask(); }

} // namespace

// ---- dispatch ------------------------------------------------------------------

void MainScreenActions::mainButtonClicked(CMainFrame* frame, e_main_btn_type kind) {
    GENGINE_ASSERT_GAME_LOCK();
    // Held for the whole dispatch, so a handler sees one consistent state across all its reads of
    // the pool. The handlers rely on it and take no lock themselves, except switchFriend, which is
    // run through a callback.
    CAutoLock lock(&CDataPool::s_critSec);
    switch (kind) {
    case MAIN_BTN_EXIT_CONFIRM:
        ui()->hideMessageBox();
        pool().m_bVisitLogin = false;
        // Nothing is closed here: leaving is only noted as a code for whoever reads it.
        ExitCode::s_RetCode = kCodeLeave;
        return;
    case MAIN_BTN_TICKER:
    case MAIN_BTN_STATUS_BAR:
        gotoMessFrame(frame, kind);
        return;
    case MAIN_BTN_NEXT_FRIEND:
        MovetoNextFriend();
        return;
    case MAIN_BTN_PREV_FRIEND:
        MovetoPrevFriend();
        return;
    case MAIN_BTN_LEAVE_MESS:
        leaveMess();
        return;
    case MAIN_BTN_VIP:
        showVipDialog();
        return;
    case MAIN_BTN_MICROBLOG:
        ExitCode::s_RetCode = kCodeMicroblog;
        return;
    case MAIN_BTN_TASK_LINE:
        processTaskBarBtn();
        return;
    case MAIN_BTN_ADD_FRIEND:
        processAddFriendByFarmId();
        return;
    case MAIN_BTN_UNACTIVE_FRIEND:
        processUnActivity(frame);
        return;
    case MAIN_BTN_TIP:
        processTipInfoBtn(frame);
        return;
    case MAIN_BTN_DELETE_FRIEND:
        processDeleteFridDialog(frame);
        return;
    case MAIN_BTN_DELETE_CONFIRM:
        processDeleteFrid(frame);
        return;
    case MAIN_BTN_POLICE_LIGHT:
        processPoliceLight();
        return;
    case MAIN_BTN_HOME:
        processBack();
        return;
    case MAIN_BTN_ENERGY:
        processEnergyPoolBtn();
        return;
    case MAIN_BTN_LOTTERY:
        processLotteryBtn(frame);
        return;
    }
}

void MainScreenActions::foldButtonClicked(CMainFrame* frame) {
    GENGINE_ASSERT_GAME_LOCK();
    CAutoLock lock(&CDataPool::s_critSec);
    foldButtons(frame);
}

void MainScreenActions::infoButtonClicked(CMainFrame* frame) {
    GENGINE_ASSERT_GAME_LOCK();
    CAutoLock lock(&CDataPool::s_critSec);
    processInfoBtn(frame);
}

void MainScreenActions::runCommand(e_ranch_command command, uint32_t uid, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    // Bound to the ranch of uid. Feed, expand and gift are static calls and use neither uid nor
    // whose.
    CommandAction action(uid, whose);
    switch (command) {
    case RANCH_CMD_FEED:
        CommandAction::useNormalFeed();
        return;
    case RANCH_CMD_HARVEST:
        action.harvestMyAnimal(nullptr);
        return;
    case RANCH_CMD_EXPAND:
        CommandAction::useExpendFarm();
        return;
    case RANCH_CMD_EVOLVE:
        action.evolveAnimal(CommandAction::kAllAnimals, nullptr);
        return;
    case RANCH_CMD_STEAL:
        action.StealFriend(nullptr);
        return;
    case RANCH_CMD_CURE:
        action.cureAniml(CommandAction::kAllAnimals, nullptr);
        return;
    case RANCH_CMD_CLEAR_TRACK:
        action.clearTrack(nullptr);
        return;
    case RANCH_CMD_GIFT:
        CommandAction::gotoGiftFrame();
        return;
    case RANCH_CMD_DROP:
        action.dropAnimal(CommandAction::kAllAnimals, nullptr);
        return;
    case RANCH_CMD_MAKE_ILL:
        action.fridAnimalIll(CommandAction::kAllAnimals, nullptr);
        return;
    }
}

// ---- home and friends ------------------------------------------------------------

void MainScreenActions::processBack() {
    CDataPool& p = pool();
    if (!isOwnRanch(p)) {
        backToHome();
        return;
    }
    // This act type has its own leave dialog in place of the message box. If the dialog cannot be
    // made, the click does nothing.
    if (p.getActType() == ACT_SYS_91) {
        if (NdBackDialog* dialog = NavigateAction::createNdBackDialog()) dialog->showDialg();
        return;
    }
    // The box only asks. Its button comes back to mainButtonClicked as MAIN_BTN_EXIT_CONFIRM, and
    // that case stores the code.
    ui()->showMessageBox(getErrStr(TEXT_EXIT_TITLE), getErrStr(TEXT_EXIT), std::string(),
                         new MainBtnListener(MainFrameHelper::mainScreen(), MAIN_BTN_EXIT_CONFIRM));
}

void MainScreenActions::backToHome() {
    CDataPool& p = pool();
    // The id is read while the visited user is still the shown one; once the own ranch has
    // arrived, it would name the player.
    MainFrameHelper::dropRemoved(shownUser(p).uUserID);
    MainFrameHelper::loadRanch(p.getLoginUserId(), WHOSE_OWN_RANCH, kHomeSections);
    NavigateAction::getMainUpdateControl()->startUpdate(kStatusBarStep);
}

void MainScreenActions::MovetoNextFriend() { moveToFriend(true); }

void MainScreenActions::MovetoPrevFriend() { moveToFriend(false); }

void MainScreenActions::moveToFriend(bool next) {
    // next is captured by value, so the lambda stays valid if it runs after this call has
    // returned.
    runAtClickRate([next] { switchFriend(next); });
}

void MainScreenActions::switchFriend(bool next) {
    // Locks for itself because it cannot count on the dispatch's lock when the callback runs. For
    // the same reason the ranch and its user are read here and not at the click.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool& p = pool();
    if (isOwnRanch(p)) return;
    const uint32_t current = p.getCurRanchId();
    FriendData& friends = p.m_friendData;
    // The neighbour is found from the current friend's place in the list, so this has to come
    // before dropRemoved; with the entry gone there would be no place to start from.
    const tag_friend_sort_info* to = next ? friends.getNextFriendInfoById(current) : friends.getPrvFriendInfoById(current);
    // With no neighbour the visit goes on, and a marked entry stays in the list for a later move
    // or the way home.
    if (!to) return;
    const uint32_t target = to->uUserID;  // before the current entry may go
    MainFrameHelper::dropRemoved(current);
    MainFrameHelper::loadRanch(target, WHOSE_FRIEND_RANCH, kFriendSections);
}

// Sends nothing: it leaves a code and the id of the shown user, and the two belong together.
void MainScreenActions::leaveMess() {
    CDataPool& p = pool();
    ExitCode::s_RetCode = kCodeLeaveMess;
    p.m_nLeaveMessUid = shownUser(p).uUserID;
}

void MainScreenActions::processAddFriendByFarmId() {
    // Comes before the checks, so the waiting view is switched off even when no request follows.
    ui()->showWaitingView(false);
    CDataPool& p = pool();
    if (isOwnRanch(p)) return;
    const tag_user_info& user = shownUser(p);
    // Only a stranger or a removed friend can be asked. A request already made gets a message, and
    // every other relation ends without a word.
    if (user.IsFri == FRI_STRANGER || user.IsFri == FRI_REMOVED) {
        auto* request = new RanchActRequest(p.getCurRanch(), p.getCurRanchId());
        request->setDelegate(new CAddFriendByFarmIdDelegate());
        request->addFriend(user.uUserID);
    } else if (user.IsFri == FRI_ASKED) {
        showErrCode(TEXT_ALREADY_ASKED);
    }
}

// Goes home by the same path as a press of the home button. Without a frame or that button, only
// the box closes.
void MainScreenActions::processUnActivity(CMainFrame* frame) {
    ui()->hideMessageBox();
    // The home button's own action runs in the next frame.
    if (frame && frame->getHomeBtn()) CUIEventManager::getInstance()->postClick(frame->getHomeBtn());
}

void MainScreenActions::processDeleteFridDialog(CMainFrame* frame) {
    CDataPool& p = pool();
    if (isOwnRanch(p)) return;
    const tag_user_info& user = shownUser(p);
    // Only these three relations can be deleted; for the rest no box appears. The deletion itself
    // waits for the box's button, which leads to processDeleteFrid.
    if (user.IsFri != FRI_FRIEND && user.IsFri != FRI_GOOD_FRIEND && user.IsFri != FRI_SYSTEM) return;
    ui()->showMessageBox(getErrStr(TEXT_DELETE_TITLE), getFmtStr(TEXT_DELETE, user.strNick), std::string(),
                         new MainBtnListener(frame, MAIN_BTN_DELETE_CONFIRM));
}

void MainScreenActions::processDeleteFrid(CMainFrame* frame) {
    CUIManager* manager = ui();
    // The waiting view covers the time until the reply; this function does not take it down again.
    manager->showWaitingView(true);
    manager->hideMessageBox();
    CDataPool& p = pool();
    auto* request = new RanchActRequest(p.getCurRanch(), p.getCurRanchId());
    request->setDelegate(new CDeleteFriendDelegate(frame));
    request->deleteFriend(shownUser(p).uUserID);
}

// ---- small buttons -----------------------------------------------------------------

void MainScreenActions::processTipInfoBtn(CMainFrame* frame) {
    TemporaryBar* bar = frame ? frame->getTemporaryBar() : nullptr;
    if (!bar) return;
    if (bar->isVisible())
        bar->hidenTmporyBar();
    else
        bar->showTemporyBar();
}

void MainScreenActions::processPoliceLight() {
    toast(CommandActDelegate::stealCountText(pool().m_myUserInfo.uStealAnimal));
}

void MainScreenActions::processEnergyPoolBtn() {
    CDataPool& p = pool();
    const uint32_t energy = p.m_myUserInfo.uEnergy;
    // Either a full store or an energy state that is already set opens the dialog. Otherwise the
    // player is told the energy there is and the energy still missing.
    if (energy >= kEnergyFull || p.m_energyPool.getEnergyState()) {
        if (CUseEnergyDialog* dialog = NavigateAction::createUseEnergyDialog())
            dialog->showDialog(kEnergyFromMain);
        return;
    }
    // The subtraction cannot wrap below zero, as energy is less than kEnergyFull here. If
    // kEnergyFull were 100, an energy of 30 would show 30 and 70.
    toast(getFmtStr(TEXT_ENERGY, energy, kEnergyFull - energy));
}

void MainScreenActions::processLotteryBtn(CMainFrame* frame) {
    // A missing frame counts as not ready and asks for the prizes too.
    if (frame && frame->isLotteryReady()) {
        CLotteryDelegate::showScreen();
        return;
    }
    // The reply shows the screen once the prizes are there.
    CLotteryDelegate::requestPrizes(false);
}

void MainScreenActions::showVipDialog() {
    if (CVipDialog* dialog = NavigateAction::createVipDialog()) dialog->showDialog();
}

// ---- the message centre --------------------------------------------------------------

MainScreenActions::e_mess_route MainScreenActions::messRoute(const CDataPool& p, e_main_btn_type kind) {
    // Prison on either side closes the way to the message centre, on the own ranch as well.
    if (playerInPrison(p) || shownUserInPrison(p)) return MESS_NONE;
    if (!isOwnRanch(p)) {
        const uint32_t isFri = shownUser(p).IsFri;
        if (isFri == FRI_INACTIVE || isFri == FRI_SYSTEM) return MESS_NONE;
        // A level equal to the parameter is enough: with a parameter of 5, level 4 is refused and
        // level 5 passes. The cast keeps a signed parameter from being converted to unsigned in
        // the comparison.
        if (static_cast<int64_t>(p.m_myUserInfo.uLevel) < p.getParam(PARAM_VISIT_MESSAGE_LEVEL)) return MESS_NONE;
    }
    return kind == MAIN_BTN_STATUS_BAR ? MESS_INFO_FORM : MESS_SPEAKER;
}

// Picks one target from the info bits, the first match winning. On the own ranch the info bit
// beats everything, then the system bit leads straight to the lists, then come task, news, left
// messages and dynamics. Task and news together give MESS_TASK_TAB; add the system bit and the
// result is MESS_LISTS.
MainScreenActions::e_mess_route MainScreenActions::infoRoute(const CDataPool& p, int ownMask, int visitedMask) {
    using M = CMainFrame;
    if (isOwnRanch(p)) {
        if (ownMask & M::INFO_MASK_INFO) return MESS_DAY_GIFT;
        if (!(ownMask & M::INFO_MASK_SYSTEM)) {
            if (ownMask & M::INFO_MASK_TASK) return MESS_TASK_TAB;
            if (ownMask & M::INFO_MASK_NEWS) return MESS_NEWS;
            if (ownMask & M::INFO_MASK_LEAVE_MESS) return MESS_LEAVE_MESS;
            if (ownMask & M::INFO_MASK_DYNAMICS) return MESS_DYNAMICS;
        }
        return MESS_LISTS;
    }
    // On a visited ranch news comes from the own mask but dynamics from the visited one, and news
    // wins when both are set. The own info, task and leave-message bits play no part here, while
    // the own system bit still forces the lists.
    if (!(ownMask & M::INFO_MASK_SYSTEM) && ((ownMask & M::INFO_MASK_NEWS) || (visitedMask & M::INFO_MASK_DYNAMICS)))
        return (ownMask & M::INFO_MASK_NEWS) ? MESS_NEWS : MESS_DYNAMICS;
    return MESS_LISTS;
}

// True when something was opened. Callers use this to tell whether the player got to see the
// messages.
bool MainScreenActions::openMessCentre(e_mess_route route) {
    if (route == MESS_NONE) return false;
    // The day gift is handled without the message centre, so no frame is made or pushed for it.
    if (route == MESS_DAY_GIFT) {
        CMessFrame::processDayGift();
        CMessItemFrame::setMaskInfo(CMainFrame::INFO_MASK_INFO);
        return true;
    }
    CMessFrame* centre = NavigateAction::createMessFrame();
    if (!centre) return false;
    NavigateAction::pushQvFrame(centre, true);
    // Three routes choose only a view; the other four go to index 0 of one message kind. MESS_NONE
    // and MESS_DAY_GIFT have returned before this point.
    switch (route) {
    case MESS_INFO_FORM: centre->setInfoView(CMessFrame::VIEW_FORM); break;
    case MESS_LISTS: centre->setInfoView(CMessFrame::VIEW_MESS); break;
    case MESS_TASK_TAB: centre->setInfoView(CMessFrame::VIEW_TASK); break;
    // The route names shadow the message kinds here.
    case MESS_SPEAKER: centre->locateMessByIndex(::GEngine::MESS_BRD, 0); break;
    case MESS_NEWS: centre->locateMessByIndex(::GEngine::MESS_NEWS, 0); break;
    case MESS_LEAVE_MESS: centre->locateMessByIndex(::GEngine::MESS_PRV, 0); break;
    case MESS_DYNAMICS: centre->locateMessByIndex(::GEngine::MESS_DYN, 0); break;
    default: break;
    }
    return true;
}

void MainScreenActions::gotoMessFrame(CMainFrame* frame, e_main_btn_type kind) {
    // When nothing opened, for instance in prison, the ticker keeps its text, as nobody has read
    // it.
    if (!openMessCentre(messRoute(pool(), kind))) return;
    // The speaker messages are read there now.
    if (kind == MAIN_BTN_TICKER && frame && frame->getTicker()) frame->getTicker()->clearTelegramText();
}

void MainScreenActions::processTaskBarBtn() {
    // The result is ignored on purpose of the flow below: the help pictures depend on the main
    // task alone and are shown even if the centre did not open.
    openMessCentre(MESS_TASK_TAB);
    const TaskInfo* task = mainTask();
    int first = 0;
    int last = 0;
    // guidePictures fills first and last and returns false for a task that has no pictures. The
    // null test has to stand first because the call reads the task's id.
    if (!task || !MainUpdateControl::guidePictures(static_cast<int>(task->ID), first, last)) return;
    if (IMainScreenDialogs* dialogs = getMainScreenDialogs())
        dialogs->showGuidePictures(first, last);
    else
        refuseMainAction("help pictures of main task", static_cast<int>(task->ID));
}

void MainScreenActions::processInfoBtn(CMainFrame* frame) {
    if (!frame) return;
    openMessCentre(infoRoute(pool(), frame->getOwnInfoMask(), frame->getFridInfoMask()));
}

// ---- the fold button -------------------------------------------------------------------

void MainScreenActions::foldButtons(CMainFrame* frame) {
    if (!frame) return;
    CDataPool& p = pool();
    const bool own = isOwnRanch(p);
    const tag_user_info& user = shownUser(p);
    const tag_user_info& me = p.m_myUserInfo;
    // Only the bar of the shown ranch is switched. The visited one is null until a visited ranch
    // was first shown, which show() accepts.
    CUserCommandFrame* bar = own ? frame->getOwnCommandBar() : frame->getFridCommandBar();
    CButton* fold = frame->getFoldBtn();
    CInfoFrame* info = frame->getInfoFrame();
    CActStateBar* actState = frame->getActStateBar();

    if (info && info->isVisible()) {
        if (fold) {
            fold->setTextureId(TEX_FOLDED, std::string());
            fold->setMouseDownTexture(TEX_FOLD_PRESSED, false, std::string());
        }
        // The parts have different classes, and the braced list needs one element type, hence the
        // casts to CView*.
        for (CView* v : {static_cast<CView*>(info), static_cast<CView*>(frame->getTaskLine()),
                         static_cast<CView*>(frame->getTicker()), static_cast<CView*>(frame->getSignatureLine()),
                         static_cast<CView*>(bar)})
            show(v, false);
        if (actState) actState->hideActState();
        for (CButton* b : {frame->getTipBtn(), frame->getPoliceLightBtn(), frame->getVipBtn(), frame->getMicroblogBtn()})
            show(b, false);
        if (TemporaryBar* temp = frame->getTemporaryBar()) temp->hidenTmporyBar();
        show(frame->getDeleteFriendBtn(), false);
        show(frame->getEnergyBtn(), false);
        show(frame->getLotteryBtn(), false);
    } else {
        if (fold) {
            fold->setTextureId(TEX_UNFOLDED, std::string());
            fold->setMouseDownTexture(TEX_FOLD_PRESSED, false, std::string());
        }
        const TaskInfo* task = mainTask();
        // Unfolding does not simply undo the folding: each part comes back only if its own
        // condition holds now, as the pool may have changed in between.
        show(info, true);
        show(frame->getEnergyBtn(), me.uEnergy > 0);
        show(bar, true);
        // Only on the own ranch, and only while there is a task: uTask equal to kNoTaskId already
        // hides the line.
        show(frame->getTaskLine(), own && me.uTask < kNoTaskId);
        show(frame->getTicker(), true);
        show(frame->getSignatureLine(), true);
        if (actState) actState->showActState();
        // The task may be null. A main task whose id equals kLastEarlyTask still hides the button;
        // the next higher id shows it.
        show(frame->getTipBtn(), own && task && task->ID > MainUpdateControl::kLastEarlyTask);
        // Shown on a visited ranch once at least one animal is counted as stolen.
        show(frame->getPoliceLightBtn(), !own && me.uStealAnimal != 0);
        show(frame->getVipBtn(), user.uVip != 0);
        show(frame->getMicroblogBtn(), microblogShown(p));
        // The delete-friend button by the refresh's rule, so that a stranger's
        // ranch never gets it back (ids alone would bring it).
        if (own)
            show(frame->getDeleteFriendBtn(), false);
        else
            frame->updataDeleteFriendBtn();
        // On a visited ranch the button is left as it is, so one hidden by folding stays hidden.
        if (own) show(frame->getLotteryBtn(), lotteryShownInOwnRanch(p));
    }

    // Runs after both branches and overrides them, so prison rules hold whether the click folded
    // or unfolded. Both command bars go, whichever ranch is shown.
    if (playerInPrison(p) || shownUserInPrison(p)) {
        show(frame->getOwnCommandBar(), false);
        show(frame->getFridCommandBar(), false);
        show(actState, false);
        if (PrisonFrame* prison = frame->getPrisonFrame()) {
            // Brought up to date before it is made visible, so it does not appear with old
            // contents.
            prison->updataPrison();
            prison->setVisible(true);
        }
        // In prison the ranch alone decides between these two buttons: a visited ranch has the
        // police light, the own ranch the tip. The stolen count and the main task, which decide
        // above, no longer matter.
        show(frame->getPoliceLightBtn(), !own);
        show(frame->getTipBtn(), own);
    }
    // Has to come last: the row is laid out again after the buttons have reached their final
    // visibility.
    frame->RelayoutView(frame->getRightRow());
}

} // namespace GEngine
