/*
 * Builds the main screen's command bar for one kind of ranch and turns its clicks into ranch
 * commands. Buttons without a pop-up report a kind to processCommand, which picks a handler; most
 * handlers go through runCommand to the registered main screen actions, with the user id read at
 * that time. Leaving a message instead stores the target user and sets an exit code. Buttons with
 * a pop-up have no kind, and their opening and closing is reported to the main screen.
 */
#include "FzClient/mainFrame/CUserCommandFrame.h"

#include <string>

#include "FzClient/ExitCode.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/CGovernbuttonbar.h"
#include "FzClient/mainFrame/FridDestoryBar.h"
#include "FzClient/mainFrame/IMainScreen.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

namespace {

// The native screen that writes a message to the shown user.
const int kLeaveMessCode = 3;

// With no actions registered the command is refused through refuseMainAction and not silently
// lost.
void runCommand(e_ranch_command command, uint32_t uid, e_whose_ranch whose) {
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->runCommand(command, uid, whose);
    else
        refuseMainAction("ranch command", command);
}

} // namespace

CUserCommandFrame::CUserCommandFrame(e_whose_ranch whose) : m_eWhose(whose) {}

void CUserCommandFrame::onCreate() {
    const CUIRelativeLayoutParams* own = getLayoutParams();
    // Without layout parameters the width is 0, so an own bar's background gets its width only
    // from a layout set before creation.
    const int width = own ? own->m_width : 0;
    const int height = own ? own->m_height : kItemHeight;
    CView* background = new CView();
    background->setSize(m_eWhose == WHOSE_OWN_RANCH ? width : kVisitedBackgroundWidth, kItemHeight);
    background->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, this);
    background->setAlpha(1.0f);
    background->setTextureId(kBackground, std::string());
    addChild(background, 0, 0, false);
    if (m_eWhose == WHOSE_OWN_RANCH)
        createMyRanchCommand();
    else
        createFriendRanchCommand();
    // The height beyond the 48 of an item becomes padding: a bar 60 high gives 12.
    setCommandPadding(0, height - kItemHeight, 0, 0);
    updateLayout();
}

// Passing a second bar leaves the listener null and kind unused, so a button either opens a pop-up
// or sends a command.
CButton* CUserCommandFrame::addButton(int id, int texture, int kind, CommandBar* second) {
    CButton* b = makeCommButton(id, texture, kPressed);
    CommandItem item;
    item.view = b;
    item.listener = second ? nullptr : new CUserCommandListener(this, kind);
    item.second = second;
    addCommandItem(item);
    return b;
}

// Steal stays null on this bar, as harvest and expand do on a visited one, so users of the getters
// have to expect null.
void CUserCommandFrame::createMyRanchCommand() {
    addButton(ID_EVOLVE, 8028, CMD_EVOLVE, nullptr);
    CGovernbuttonbar* care = new CGovernbuttonbar(WHOSE_OWN_RANCH, this);
    care->setId(ID_OWN_CARE_BAR);
    addButton(ID_CARE, 8025, 0, care);
    addButton(ID_FEED, 8029, CMD_FEED, nullptr);
    m_pHarvestBtn = addButton(ID_HARVEST, 8030, CMD_HARVEST, nullptr);
    m_pExpendBtn = addButton(ID_EXPAND, 8031, CMD_EXPAND, nullptr);
    m_pExpendBtn->setGrayTexture(kExpandGrey);
    // Runs last because it sets the grey state of the expand button made just above.
    updataExpend();
}

void CUserCommandFrame::createFriendRanchCommand() {
    addButton(ID_LEAVE_MESS, 8033, CMD_LEAVE_MESS, nullptr);
    CGovernbuttonbar* care = new CGovernbuttonbar(WHOSE_FRIEND_RANCH, this);
    care->setId(ID_VISITED_CARE_BAR);
    addButton(ID_CARE, 8034, 0, care);
    addButton(ID_FEED, 8029, CMD_FEED, nullptr);
    m_pStealBtn = addButton(ID_STEAL, 2100003, CMD_STEAL, nullptr);
    FridDestoryBar* mischief = new FridDestoryBar(this);
    mischief->setId(ID_MISCHIEF_BAR);
    addButton(ID_MISCHIEF, 8037, 0, mischief);
}

// An index without an item gives null, and so does an item that has no pop-up.
CommandBar* CUserCommandFrame::getSecondBar(unsigned index) {
    ItemInfo* item = valueItemInfo(index);
    return item ? item->second : nullptr;
}

void CUserCommandFrame::updataExpend() {
    if (m_eWhose != WHOSE_OWN_RANCH)
        return;
    const tag_user_info& own = CDataPool::getInsance()->m_myUserInfo;
    // Strictly less: level 7 of 10 can still grow, while 10 of 10 turns the button grey.
    m_bExpendable = own.uFeedLevel < own.uMaxFeedLevel;
    if (m_pExpendBtn)
        m_pExpendBtn->setGray(!m_bExpendable);
}

// The screen is searched for from this view, and without one there is nothing to tell.
void CUserCommandFrame::secondBarWillShow() {
    if (IMainScreen* screen = IMainScreen::of(this))
        screen->secondBarOpened(m_eWhose);
}

void CUserCommandFrame::secondBarWillHiden() {
    if (IMainScreen* screen = IMainScreen::of(this))
        screen->secondBarClosed(m_eWhose);
}

// Kinds not listed are ignored, including the 0 given to pop-up buttons.
void CUserCommandFrame::processCommand(int kind) {
    switch (kind) {
    case CMD_FEED:
        processFeed();
        break;
    case CMD_HARVEST:
        processHarvest();
        break;
    case CMD_EXPAND:
        processExpend();
        break;
    case CMD_EVOLVE:
        processEvolve();
        break;
    case CMD_LEAVE_MESS:
        processLeaveMess();
        break;
    case CMD_STEAL:
        processTheive();
        break;
    default:
        break;
    }
}

void CUserCommandFrame::processFeed() {
    runCommand(RANCH_CMD_FEED, CDataPool::getInsance()->getCurUserInfo(m_eWhose).uUserID, m_eWhose);
}

void CUserCommandFrame::processEvolve() {
    runCommand(RANCH_CMD_EVOLVE, CDataPool::getInsance()->getCurUserInfo(m_eWhose).uUserID, m_eWhose);
}

void CUserCommandFrame::processHarvest() {
    // The command goes through the shared click rate helper. The lambda captures nothing and reads
    // the user id only when it runs.
    mainrules::runAtClickRate([] {
        runCommand(RANCH_CMD_HARVEST, CDataPool::getInsance()->m_myUserInfo.uUserID, WHOSE_OWN_RANCH);
    });
}

void CUserCommandFrame::processExpend() {
    // The levels are compared again at the click, since the user data may have changed after the
    // button was last drawn; a full ranch gets the message and no command.
    updataExpend();
    if (m_bExpendable)
        runCommand(RANCH_CMD_EXPAND, CDataPool::getInsance()->getCurUserInfo(m_eWhose).uUserID, m_eWhose);
    else
        showErrCode(kNoExpandText);
}

void CUserCommandFrame::processLeaveMess() {
    CDataPool* pool = CDataPool::getInsance();
    // The target user is stored before the exit code is set, so the id is already in place when
    // the code is seen.
    pool->m_nLeaveMessUid = mainrules::shownUser(*pool).uUserID;
    ExitCode::s_RetCode = kLeaveMessCode;
}

void CUserCommandFrame::processTheive() {
    // Uses the same rate helper as harvesting, but is bound to the friend's ranch and its current
    // user, whatever m_eWhose holds.
    mainrules::runAtClickRate([] {
        CDataPool* pool = CDataPool::getInsance();
        runCommand(RANCH_CMD_STEAL, pool->getCurUserInfo(WHOSE_FRIEND_RANCH).uUserID, WHOSE_FRIEND_RANCH);
    });
}

} // namespace GEngine
