/*
 * Brings the main screen's widgets into line with the data pool in steps, one per bit of a mask,
 * so a caller can refresh only what changed. startUpdate hands the mask to runSteps, which walks
 * s_stepOrder and sends each set bit through runStep to an update method. A step can open dialogs,
 * start another run or take the screen down, so the run checks before each step that the frame and
 * this control still exist. A clock started by the task line step feeds the same path from the
 * scene: its ticks ask for the glint step until clearState takes it off again.
 */
#include "FzClient/mainFrame/MainUpdateControl.h"

#include <algorithm>
#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/commctrl/TemporaryBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/IMainScreenDialogs.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/PrisonFrame.h"
#include "FzCore/base/CTimerClock.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

using namespace mainrules;

MainUpdateControl* MainUpdateControl::s_instance = nullptr;

// Bit 12 (hint bar) runs before bit 11 (arrows and friend buttons): the friend
// buttons decide last what the right and bottom edges show.
const int MainUpdateControl::s_stepOrder[kStepCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15};

namespace {

const int kFridBarHeightFromRefresh = 64;
const int kSpeakerKind = MESS_BRD;
// A speaker message of this avatar comes from the game itself.
const uint32_t kSystemPhoto = 800;
const int kSystemSpeakerText = 53416;
const int kInactiveTitle = 53119;
const int kInactiveText = 53120;
const int kEnergyFull = 1000;
const int kStateBarMargin = 5;

// Info button badges by mask bit, first match wins.
struct Badge {
    int bit;
    int texture;
};
const Badge kOwnBadges[] = {{CMainFrame::INFO_MASK_INFO, 8007},  {CMainFrame::INFO_MASK_SYSTEM, 8008},
                            {CMainFrame::INFO_MASK_NEWS, 2100033}, {CMainFrame::INFO_MASK_TASK, 8009},
                            {CMainFrame::INFO_MASK_LEAVE_MESS, 8010}, {CMainFrame::INFO_MASK_DYNAMICS, 8011}};

// The help pictures of the main tasks 0 to 6, first and last; each caller
// keeps its own bound.
const int kTexIds[MainUpdateControl::kLastHelpRow + 1][2] = {
    {2908866, 2908866}, {2908867, 2908867}, {2908868, 2908868},
    {2908869, 2908870}, {2908871, 2908872}, {2908873, 2908873},
    {2908874, 2908874},
};

// Accepts null, so a view that has not been made yet can be hidden without a test at the call.
void show(CView* v, bool visible) {
    if (v)
        v->setVisible(visible);
}

// The current main task and its index (its id), or null.
const TaskInfo* mainTask(const CDataPool& pool) {
    return pool.m_taskData.getCurMainTask();
}

// A null task is neither early nor late, so both tests can be given mainTask's result directly.
bool earlyTask(const TaskInfo* task) {
    return task && task->ID <= MainUpdateControl::kLastEarlyTask;
}

bool lateTask(const TaskInfo* task) {
    return task && task->ID > MainUpdateControl::kLastEarlyTask;
}

} // namespace

// Creates the control on first use. Code that must not bring one into being, such as the clock's
// tick and the screen's teardown, goes through peekInstance instead.
MainUpdateControl* MainUpdateControl::getInsance() {
    if (!s_instance)
        s_instance = new MainUpdateControl();
    return s_instance;
}

MainUpdateControl* MainUpdateControl::peekInstance() {
    return s_instance;
}

void MainUpdateControl::destroyInstance() {
    delete s_instance;
}

IMainScreenRefresh* IMainScreenRefresh::get() {
    return MainUpdateControl::getInsance();
}

void IMainScreenRefresh::screenGone(const CMainFrame* frame) {
    // Getting the instance here would build a control only to delete it. The control goes even
    // when frame is not the cached one, and the next getInsance starts with a new one whose
    // once-only flags are back at their initial values.
    if (MainUpdateControl* control = MainUpdateControl::peekInstance()) {
        control->forgetMainFrame(frame);
        MainUpdateControl::destroyInstance();
    }
}

MainUpdateControl::MainUpdateControl() {
    s_instance = this;
}

MainUpdateControl::~MainUpdateControl() {
    // Must come before the delete: it takes the clock off the scene manager, which would otherwise
    // keep a pointer to a deleted object.
    clearState();
    delete m_pClock; // owns its listener
    m_pClock = nullptr;
    // Another control may have registered itself since, and its pointer must survive this one's
    // end.
    if (s_instance == this)
        s_instance = nullptr;
}

CMainFrame* MainUpdateControl::getMainFrame() {
    // A null result is not remembered as final: the next call asks for the frame again. A found
    // frame stays cached until forgetMainFrame drops it.
    if (!m_pMainFrame)
        m_pMainFrame = NavigateAction::createMainFrame();
    return m_pMainFrame;
}

void MainUpdateControl::forgetMainFrame(const CMainFrame* frame) {
    // Any other frame is ignored, so a late notice about an old screen does not stop the clock of
    // the current one.
    if (m_pMainFrame == frame) {
        clearState();
        m_pMainFrame = nullptr;
    }
}

// Narrower than helpPages: a row past kLastEarlyTask fails here even if the table has pictures for
// it. On failure first and last keep the caller's values.
bool MainUpdateControl::guidePictures(int taskIndex, int& first, int& last) {
    return taskIndex <= kLastEarlyTask && helpPages(taskIndex, first, last);
}

bool MainUpdateControl::helpPages(int row, int& first, int& last) {
    if (row < 0 || row > kLastHelpRow)
        return false;
    // Row 3 gives 2908869 to 2908870, two pictures; row 5 gives 2908873 twice, a single one.
    first = kTexIds[row][0];
    last = kTexIds[row][1];
    return true;
}

// May be called from inside a step, because runSteps saves and restores the mask of the run around
// it.
void MainUpdateControl::startUpdate(unsigned mask) {
    GENGINE_ASSERT_GAME_LOCK();
    runSteps(mask);
}

void MainUpdateControl::startUpdate() {
    GENGINE_ASSERT_GAME_LOCK();
    runSteps(STEP_ALL);
}

// Repeats the mask of the run in progress. Outside a run that mask is 0 and the call does nothing.
void MainUpdateControl::updateFrame() {
    GENGINE_ASSERT_GAME_LOCK();
    runSteps(m_nStepMask);
}

void MainUpdateControl::runSteps(unsigned mask) {
    // This run's own copy: a run started by one of its steps neither changes nor
    // ends it; afterwards the mask is the enclosing run's again (0 outside a run).
    const unsigned enclosing = m_nStepMask;
    m_nStepMask = mask;
    if (mask != 0) {
        CMainFrame* frame = getMainFrame();
        CViewGuard alive(frame);
        // The table sets the order, not the bit value: mask 6144 (bits 11 and 12) runs the hint
        // bar first and the friend buttons second.
        for (int bit : s_stepOrder) {
            const unsigned step = 1u << bit;
            if (!(mask & step))
                continue;
            // The previous step may have led to screenGone, which deletes this control. The guard
            // is a local and s_instance is static, so neither test reads a member of a deleted
            // object.
            if (!alive || s_instance != this)
                break;
            runStep(step, frame);
        }
        // Restoring the mask writes a member, so it is skipped once the control is gone. If only
        // the frame died, the loop has ended but the mask is still put back.
        if (s_instance != this)
            return; // a step took the screen (and this control) down
    }
    m_nStepMask = enclosing;
}

void MainUpdateControl::runStep(unsigned step, CMainFrame* frame) {
    // The listener hears of a step before its work starts, so the widgets still show the old state
    // at that moment.
    if (m_stepListener)
        m_stepListener(step);
    switch (step) {
    case STEP_INFO_STATE:
        updateInfoState(frame);
        break;
    case STEP_TASK_LINE:
        updateTaskInfo(frame);
        break;
    case STEP_COMMAND_BAR:
        updateCommandBar(frame);
        break;
    case STEP_TICKER:
        updateTelegram(frame);
        break;
    case STEP_ACT_STATE:
        updateActState(frame);
        break;
    case STEP_LEVEL_UP:
        updateLevelUp();
        break;
    case STEP_POLICE:
        updatePolice(frame);
        break;
    case STEP_LEAVE_MESS:
        updateLeaveMess(frame);
        break;
    case STEP_STATUS_BAR:
        updateMsgBar(frame);
        break;
    case STEP_TRACK:
        updateTrack(frame);
        break;
    case STEP_TASK_GLINT:
        updateTaskGlint(frame);
        break;
    case STEP_FRIEND_BUTTONS:
        updateFriendButtons(frame);
        break;
    case STEP_HINT_BAR:
        updateHintBar(frame);
        break;
    case STEP_POLICE_LIGHT:
        updatePoliceLight(frame);
        break;
    case STEP_LOTTERY:
        updateLottery(frame);
        break;
    case STEP_GUIDE:
        updateGuide();
        break;
    default:
        break;
    }
}

// ---- the steps ------------------------------------------------------------------

void MainUpdateControl::updateInfoState(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    const bool own = isOwnRanch(*pool);
    // The player's own prison term hides the info panel and the fold button on every ranch; a
    // visit also needs an owner who counts as a real friend.
    bool visible = !playerInPrison(*pool);
    if (!own && isNotRealFriend(shownUser(*pool).IsFri))
        visible = false;
    show(frame->getInfoFrame(), visible);
    show(frame->getFoldBtn(), visible);

    CButton* info = frame->getInfoFrame()->getInfoBtn();
    const int ownMask = frame->getOwnInfoMask();
    // 0 means no badge. In the own ranch the table order decides, so NEWS and TASK together show
    // 2100033. On a visit the order is SYSTEM, NEWS, then DYNAMICS from the friend's mask, and the
    // player's other bits are ignored.
    int texture = 0;
    if (own) {
        for (const Badge& b : kOwnBadges)
            if (ownMask & b.bit) {
                texture = b.texture;
                break;
            }
    } else if (ownMask & CMainFrame::INFO_MASK_SYSTEM) {
        texture = 8008;
    } else if (ownMask & CMainFrame::INFO_MASK_NEWS) {
        texture = 2100033;
    } else if (frame->getFridInfoMask() & CMainFrame::INFO_MASK_DYNAMICS) {
        texture = 8011;
    }
    if (texture) {
        info->setSimpleAnimateTexture(texture, CInfoFrame::kBlinkMs, CButton::BLINK_ALTERNATE, std::string());
        info->enableSimpleAnimate(true);
    } else {
        info->enableSimpleAnimate(false);
    }
}

void MainUpdateControl::updateTaskInfo(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    CTextView* line = frame->getTaskLine();
    // Stays false on a visited ranch, without a main task, or when the task has no base record;
    // the last line then hides the task line.
    bool hasText = false;
    const TaskInfo* task = mainTask(*pool);
    if (isOwnRanch(*pool) && task) {
        const tag_base_task* base = task->pBaseTask;
        // This one task takes its name from the record that uTask points to, not from its own
        // pBaseTask. The lookup may find nothing, hence the test below.
        if (task->ID == kTaskByUserRecord)
            base = pool->valueBaseTaskById(pool->m_myUserInfo.uTask, TASK_TYPE_MAIN);
        if (base) {
            line->setText(base->Name);
            hasText = true;
        }
        // m_nLastTaskIndex lets the dialog open once per task. With the index at 3 and task 4
        // having a nonzero S, the dialog opens and the index becomes 4; on the next run 4 > 4
        // fails. Task 0 is excluded.
        if (task->S != 0 && task->ID != 0 && task->ID > pool->m_nLastTaskIndex) {
            // Stored before the dialog opens, so a refresh started from the dialog does not open a
            // second one.
            pool->m_nLastTaskIndex = task->ID;
            if (IMainScreenDialogs* dialogs = getMainScreenDialogs())
                dialogs->showTaskFinished();
            else
                refuseMainAction("task-finished dialog", task->ID);
        } else {
            line->setTextColor(CMainFrame::kTaskTextColour);
        }
        if (task->ID > kLastEarlyTask || pool->isGuideRunning()) {
            // Stopping the clock leaves whichever picture the last tick set, so the plain one has
            // to be put back by hand.
            clearState();
            line->setTextureId(CMainFrame::TEX_TASK_LINE, std::string());
        } else {
            // Reached on each refresh during an early task; a clock that is already running is
            // left as it is.
            createTimer();
        }
    }
    show(line, hasText && !playerInPrison(*pool) && !jailedVisitShown(*pool));
}

void MainUpdateControl::updateCommandBar(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    const bool own = isOwnRanch(*pool);
    CButton* home = frame->getHomeBtn();
    home->setTextureId(own ? CMainFrame::TEX_HOME_OWN : CMainFrame::TEX_HOME_VISITED, std::string());
    home->setMouseDownTexture(CMainFrame::TEX_PRESSED, false, std::string());

    CUserCommandFrame* ownBar = frame->getOwnCommandBar();
    CUserCommandFrame* fridBar = frame->getFridCommandBar();
    if (!own) {
        // The friend bar is made on demand, so the pointer fetched above is replaced by the one
        // that is sure to have been asked for.
        fridBar = frame->ensureFridCommandBar(kFridBarHeightFromRefresh);
        show(ownBar, false);
        show(fridBar, true);
    } else {
        show(fridBar, false);
        show(ownBar, true);
        ownBar->updataExpend();
    }
    // Overrides the choice made above. Prison hides both bars; on a visit, an IsFri of 2 or 3
    // keeps the friend bar, while 0, 1, 4, 5 and 6 hide it.
    if (playerInPrison(*pool)) {
        show(ownBar, false);
        show(fridBar, false);
    } else if (!own) {
        show(ownBar, false);
        show(fridBar, !isNotRealFriend(shownUser(*pool).IsFri));
    }
}

void MainUpdateControl::updateTelegram(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    MessData& mess = pool->m_messData;
    int take = 0;
    // The first run fills the ticker with up to kTickerFirstTake messages, read or not. Later runs
    // take only unread ones, under the same cap.
    if (m_nTickerLoaded == 0)
        take = kTickerFirstTake;
    else if (mess.hasNewMess(kSpeakerKind))
        take = std::min(mess.getUnreadMessNum(kSpeakerKind), kTickerFirstTake);
    m_nTickerLoaded = 1;
    // The unread count can exceed what the list holds: with 5 unread and 2 stored, at most 2 are
    // read, so the index stays within the list.
    take = std::min(take, mess.getMessVecSize(kSpeakerKind, true));
    for (int i = 0; i < take; ++i) {
        const BaseMess* m = mess.getMessVecElement(kSpeakerKind, i, WHOSE_OWN_RANCH);
        // The cast gives null both for a missing element and for a message of another type, so one
        // test skips either.
        const auto* speaker = dynamic_cast<const tag_user_mess*>(m);
        if (!speaker)
            continue;
        const std::string name = speaker->uPhotoID == kSystemPhoto ? getErrStr(kSystemSpeakerText) : speaker->strName;
        // The brackets are GBK, as every text of the ticker.
        setTelegramText(CTextFormat::format("\xA1\xBE%s\xA1\xBF", name), speaker->strMsg);
    }
    // Has to follow the take above, which depends on this flag and the unread count; cleared
    // earlier, new messages would not reach the ticker. A run without new messages syncs nothing.
    if (mess.hasNewMess(kSpeakerKind)) {
        mess.clearNewMessFlag(kSpeakerKind);
        mess.syncUnreadMessNum(CDataPool::s_strCommDataPath, 0, kSpeakerKind);
    }
    // Placed after the messages are added so that hiding has the last word. Messages taken while
    // the ticker is hidden still count as read.
    if (playerInPrison(*pool) || jailedVisitShown(*pool))
        show(frame->getTicker(), false);
}

void MainUpdateControl::updateActState(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    const bool own = isOwnRanch(*pool);
    CActStateBar* bar = frame->getActStateBar();
    CUIRelativeLayoutParams* lp = bar->getLayoutParams();
    // The anchor changes between refreshes, so the rules are rebuilt from none; otherwise the old
    // anchor would stay beside the new one. In the own ranch a uTask of 16777214 puts the bar
    // under the task line, 16777215 under the message bar. A visit always uses the message bar.
    lp->clearRules();
    lp->addRule(RULE_PARENT_LEFT, frame);
    const bool underTask = own && pool->m_myUserInfo.uTask < kNoTaskId;
    lp->addRule(RULE_BELOW, underTask ? static_cast<CView*>(frame->getTaskLine()) : frame->getMsgBar());
    lp->m_leftMargin = kStateBarMargin;
    lp->m_topMargin = kStateBarMargin;
    // The parameters were edited in place, so the frame must be told that a new layout is due.
    frame->setLayoutPending(true);
    bar->updateActState();
    // Comes after the bar's own update so that hiding has the last word. This step never shows the
    // bar itself.
    if (playerInPrison(*pool) || jailedVisitShown(*pool) || (!own && isNotRealFriend(shownUser(*pool).IsFri)))
        show(bar, false);
}

void MainUpdateControl::updateLevelUp() {
    // The reply envelope checks for a level-up (and plays it) once per reply; the
    // screen only takes over what it found.
    m_nLastLevel = CDataPool::getInsance()->m_nLastLevel;
}

void MainUpdateControl::updatePolice(CMainFrame* frame) {
    // The leave-message button depends on the prison state too, so a police refresh alone must
    // bring it up to date.
    updateLeaveMess(frame);
    CDataPool* pool = CDataPool::getInsance();
    PrisonFrame* prison = frame->getPrisonFrame();
    // The panel is filled before it can become visible, so it does not appear with the values of
    // the ranch shown before.
    prison->updataPrison();
    show(prison, playerInPrison(*pool) || jailedVisitShown(*pool));
}

void MainUpdateControl::updateLeaveMess(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    // The own ranch never shows the button. A friend's ranch (IsFri 2 or 3) shows it only while
    // the player is in prison. Any other owner's ranch goes by level: with the parameter at 10,
    // level 9 hides it and level 10 shows it.
    bool visible = false;
    if (!isOwnRanch(*pool)) {
        const uint32_t fri = shownUser(*pool).IsFri;
        if (fri == FRI_FRIEND || fri == FRI_GOOD_FRIEND)
            visible = playerInPrison(*pool);
        else
            visible = static_cast<long long>(pool->m_myUserInfo.uLevel) >= pool->getParam(PARAM_VISIT_MESSAGE_LEVEL);
    }
    show(frame->getLeaveMessBtn(), visible);
}

void MainUpdateControl::updateMsgBar(CMainFrame* frame) {
    frame->getMsgBar()->updataMsgBar();
    show(frame->getMsgBar(), true);
}

void MainUpdateControl::updateTrack(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    const tag_scene_info& scene = pool->getSceneInfo(pool->getCurRanch());
    // A ranch without a track must clear it, or the track of the ranch shown before would stay on
    // screen.
    if (!scene.pTrack)
        frame->clearTrack();
    else
        frame->setTrackId(scene.pTrack->PngId);
}

void MainUpdateControl::updateTaskGlint(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    // A visit does not stop the clock, so ticks that arrive during one are dropped here.
    if (!isOwnRanch(*pool) || !earlyTask(mainTask(*pool)))
        return;
    // Each run flips the picture, so two runs make one full blink. A refresh that includes this
    // bit flips it as well, between two ticks.
    m_bGlint = !m_bGlint;
    frame->getTaskLine()->setTextureId(m_bGlint ? CMainFrame::TEX_TASK_GLINT : CMainFrame::TEX_TASK_LINE,
                                       std::string());
}

void MainUpdateControl::updateHintBar(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    const bool own = isOwnRanch(*pool);
    const TaskInfo* task = mainTask(*pool);
    show(frame->getTipBtn(), own && lateTask(task));
    TemporaryBar* bar = frame->getTemporaryBar();
    if (own) {
        if (!pool->m_strGuideHelp.empty()) {
            // The copy is needed because the pool's string is emptied before the text is shown.
            // Emptying it first makes the text show only once.
            const std::string text = pool->m_strGuideHelp;
            pool->m_strGuideHelp.clear();
            bar->showTemporyBar(text.c_str());
        } else if (m_bFirstHint && lateTask(task)) {
            bar->updataTemporyBar();
            bar->showTemporyBar();
        }
        // Used up by the first run in the own ranch, even if that run showed guide text or found
        // an early task. The automatic hint does not come back afterwards in this control.
        m_bFirstHint = false;
    } else {
        bar->hidenTmporyBar();
    }
    // Must stay last: the own-ranch branch may just have shown the button and opened the bar.
    if (playerInPrison(*pool)) {
        show(frame->getTipBtn(), false);
        bar->hidenTmporyBar();
    }
}

void MainUpdateControl::updateFriendButtons(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    const tag_user_info& user = shownUser(*pool);
    CButton* next = frame->getNextFriendBtn();
    CButton* prev = frame->getPrevFriendBtn();
    CButton* add = frame->getAddFriendBtn();
    auto arrows = [&](bool visible) {
        show(next, visible);
        show(prev, visible);
    };
    if (isOwnRanch(*pool)) {
        if (m_bGuidePending) {
            const TaskInfo* task = mainTask(*pool);
            int first = 0;
            int last = 0;
            // The pictures need all of this at once: no running guide, a nonzero uGreener, and a
            // main task for which guidePictures has a row.
            if (!pool->isGuideRunning() && pool->m_myUserInfo.uGreener != 0 && task &&
                guidePictures(task->ID, first, last)) {
                if (IMainScreenDialogs* dialogs = getMainScreenDialogs())
                    dialogs->showGuidePictures(first, last);
                else
                    refuseMainAction("help pictures of main task", task->ID);
            }
            // Cleared whether or not the conditions held, so a task that qualifies later does not
            // bring the pictures up by itself.
            m_bGuidePending = false;
        }
        arrows(false);
        show(add, false);
    } else {
        // Null when the owner is not in the friend list. Only two cases look at it: a removed
        // friend needs an entry with bFlag set to get the arrows, a system owner just an entry.
        const tag_friend_sort_info* entry = pool->m_friendData.getFriendInfoById(user.uUserID);
        switch (user.IsFri) {
        case FRI_STRANGER:
        case FRI_ASKED:
            arrows(false);
            show(add, true);
            break;
        case FRI_FRIEND:
        case FRI_GOOD_FRIEND:
            // With a single friend there is no other ranch to move to, so the arrows need at least
            // two.
            arrows(pool->m_friendData.getFriendNum() > 1);
            show(add, false);
            break;
        case FRI_INACTIVE:
            arrows(false);
            show(add, false);
            // Not limited to once: each run of this step on an inactive friend's ranch opens the
            // box. Its button comes back through the listener as MAIN_BTN_UNACTIVE_FRIEND.
            CUIManager::getInstance()->showMessageBox(getErrStr(kInactiveTitle), getErrStr(kInactiveText),
                                                      std::string(),
                                                      new MainBtnListener(frame, MAIN_BTN_UNACTIVE_FRIEND));
            break;
        case FRI_REMOVED:
            arrows(entry && entry->bFlag);
            show(add, true);
            break;
        case FRI_SYSTEM:
            arrows(entry != nullptr);
            show(add, false);
            break;
        default:
            arrows(false);
            show(add, false);
            break;
        }
    }
    frame->updataDeleteFriendBtn();

    // uVip belongs to the user on screen, so on a visit the button follows the owner. The energy
    // below is the player's own on every ranch.
    show(frame->getVipBtn(), user.uVip != 0 && !playerInPrison(*pool));

    CButton* energy = frame->getEnergyBtn();
    const uint32_t power = pool->m_myUserInfo.uEnergy;
    // An energy of 999 gets the low picture and 1000 the full one; at 0 the button is hidden, so
    // its picture does not matter.
    energy->setTextureId(power < static_cast<uint32_t>(kEnergyFull) ? CMainFrame::TEX_ENERGY_LOW
                                                                    : CMainFrame::TEX_ENERGY_FULL,
                         std::string());
    show(energy, power != 0);

    show(frame->getMicroblogBtn(), microblogShown(*pool));
}

void MainUpdateControl::updatePoliceLight(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    show(frame->getPoliceLightBtn(),
         !playerInPrison(*pool) && !isOwnRanch(*pool) && pool->m_myUserInfo.uStealAnimal != 0);
}

void MainUpdateControl::updateLottery(CMainFrame* frame) {
    CDataPool* pool = CDataPool::getInsance();
    CButton* lottery = frame->getLotteryBtn();
    // This only decides whether the button blinks. Whether it shows is left to the frame's own
    // update below.
    lottery->enableSimpleAnimate(pool->m_myUserInfo.uLTicket != 0);
    frame->updataLotteryBtn();
}

void MainUpdateControl::updateGuide() {
    CDataPool* pool = CDataPool::getInsance();
    // A raised phase is kept, not lost, while the player visits another ranch: the flag is cleared
    // only once the dialog can open in the own ranch.
    if (!pool->isGuideRunning() || !isOwnRanch(*pool) || !pool->m_guideData.isPhaseRaised())
        return;
    // Cleared before the dialog opens, so a refresh started by the dialog does not open it again.
    pool->m_guideData.clearPhaseRaised();
    if (IMainScreenDialogs* dialogs = getMainScreenDialogs())
        dialogs->showGuideDialog();
    else
        NavigateAction::showGuideDialog();
}

// ---- ticker, track and glint clock ------------------------------------------------

void MainUpdateControl::clearTrack() {
    GENGINE_ASSERT_GAME_LOCK();
    if (CMainFrame* frame = getMainFrame())
        frame->clearTrack();
}

// updateTelegram calls this once per message. Without a main frame the text is dropped, not kept
// for later.
void MainUpdateControl::setTelegramText(const std::string& caption, const std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    if (CMainFrame* frame = getMainFrame())
        frame->getTicker()->AddMessage(caption, text);
}

void MainUpdateControl::createTimer() {
    // Made once and then reused, since clearState only takes the clock off the scene and does not
    // delete it.
    if (!m_pClock) {
        CMainFrame* frame = getMainFrame();
        m_pClock = new CTimerClock(kGlintMs, new CGuideTaskBarTime(frame));
    }
    // Keeps the same clock from being added to the scene twice.
    if (!m_bClockStopped)
        return;
    // Without a scene manager the flag stays set, so the next task line refresh tries again.
    if (ISceneManager* scene = CDataPool::getSceneMgr()) {
        scene->addTimeCounter(m_pClock);
        m_bClockStopped = false;
    }
}

// Touches only the clock and can be called repeatedly: a clock that is missing or already stopped
// is not removed again.
void MainUpdateControl::clearState() {
    if (m_pClock && !m_bClockStopped)
        if (ISceneManager* scene = CDataPool::getSceneMgr())
            scene->removeTimeCounter(m_pClock);
    // Set even if there was no scene manager to remove the clock from, so createTimer may add it
    // to the next one.
    m_bClockStopped = true;
}

void CGuideTaskBarTime::OnTimeElpase(float) {
    // Peeking matters here: a tick after the screen's teardown must not create a new control.
    MainUpdateControl* control = MainUpdateControl::peekInstance();
    if (!control)
        return;
    // A tick that finds the screen hidden stops the clock instead of changing a picture nobody
    // sees. The next task line step during an early task starts it again through createTimer.
    if (m_pFrame && m_pFrame->isAbsoluteVisible())
        control->startUpdate(MainUpdateControl::STEP_TASK_GLINT);
    else
        control->clearState();
}

} // namespace GEngine
