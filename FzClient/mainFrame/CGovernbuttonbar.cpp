/*
 * Builds a row of buttons that depends on the ranch kind and turns a tap into a ranch command.
 * Each button's listener carries a kind; processCommand maps it to a command, runs it for the user
 * of that ranch, then closes the pop-up through its owner. Guards taken before the command runs
 * decide which views may still be touched after it.
 */
#include "FzClient/mainFrame/CGovernbuttonbar.h"

#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/IMainScreen.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kPressed = 8161;

} // namespace

CGovernbuttonbar::CGovernbuttonbar(e_whose_ranch whose, CommandBar* owner) : m_eWhose(whose), m_pOwner(owner) {
    // The own ranch has three buttons in 192, a friend's ranch four in 240.
    setSize(whose == WHOSE_OWN_RANCH ? kOwnWidth : kVisitedWidth, kHeight);
}

void CGovernbuttonbar::addButton(int id, int texture, int kind) {
    CommandItem item;
    item.view = makeCommButton(id, texture, kPressed);
    item.listener = new CGovernBtnListner(this, kind, m_eWhose);
    addCommandItem(item);
}

void CGovernbuttonbar::onCreate() {
    const bool visited = m_eWhose == WHOSE_FRIEND_RANCH;
    addButton(301, 8026, KIND_CURE);
    addButton(302, 8027, KIND_CLEAR_TRACK);
    if (visited)
        addButton(303, 8028, KIND_EVOLVE);
    else
        addButton(304, 2100004, KIND_DROP);
    if (visited)
        addButton(305, 8035, KIND_GIFT);
    updateLayout();
}

void CGovernbuttonbar::processCommand(int kind) {
    e_ranch_command command;
    switch (kind) {
    case KIND_CURE:
        command = RANCH_CMD_CURE;
        break;
    case KIND_CLEAR_TRACK:
        command = RANCH_CMD_CLEAR_TRACK;
        break;
    case KIND_EVOLVE:
        command = RANCH_CMD_EVOLVE;
        break;
    case KIND_GIFT:
        command = RANCH_CMD_GIFT;
        break;
    case KIND_DROP:
        command = RANCH_CMD_DROP;
        break;
    // An unknown kind runs nothing and leaves the pop-up open.
    default:
        return;
    }
    // The command can change screens and take these views down, so both guards must exist before
    // it runs. The owner is copied to a local so the checks afterwards need not read it from this
    // object.
    CViewGuard self(this);
    CommandBar* owner = m_pOwner;
    CViewGuard ownerAlive(owner);
    const uint32_t uid = CDataPool::getInsance()->getCurUserInfo(m_eWhose).uUserID;
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->runCommand(command, uid, m_eWhose);
    else
        refuseMainAction("ranch command", command);
    // Closing through the bar that opened it tells the screen the pop-up is gone,
    // and the screen puts back what the pop-up covered by its own rules.
    if (owner && ownerAlive)
        owner->hidenSecondBar();
    else if (self)
        setVisible(false);
    // The guard is asked again because hidenSecondBar has run since the last test.
    if (owner && ownerAlive)
        if (IMainScreen* screen = IMainScreen::of(owner))
            screen->secondBarClosed(m_eWhose);
}

} // namespace GEngine
