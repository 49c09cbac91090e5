#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <cstdint>

#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class CMainFrame;

// Kinds of the main screen's buttons, as their listeners carry them.
enum e_main_btn_type {
    MAIN_BTN_EXIT_CONFIRM = 2,
    MAIN_BTN_TICKER = 3,
    MAIN_BTN_STATUS_BAR = 4,
    MAIN_BTN_NEXT_FRIEND = 5,
    MAIN_BTN_PREV_FRIEND = 6,
    MAIN_BTN_LEAVE_MESS = 7,
    MAIN_BTN_VIP = 8,
    MAIN_BTN_MICROBLOG = 9,
    MAIN_BTN_TASK_LINE = 10,
    MAIN_BTN_ADD_FRIEND = 11,
    MAIN_BTN_UNACTIVE_FRIEND = 13,
    MAIN_BTN_TIP = 14,
    MAIN_BTN_DELETE_FRIEND = 15,
    MAIN_BTN_DELETE_CONFIRM = 16,
    MAIN_BTN_POLICE_LIGHT = 17,
    MAIN_BTN_HOME = 18,
    MAIN_BTN_ENERGY = 19,
    MAIN_BTN_LOTTERY = 20,
};

// The ranch acts the command bars and the act state bar start, each for the
// ranch of one user.
enum e_ranch_command {
    RANCH_CMD_FEED = 1,
    RANCH_CMD_HARVEST,
    RANCH_CMD_EXPAND,
    RANCH_CMD_EVOLVE,
    RANCH_CMD_STEAL,
    RANCH_CMD_CURE,
    RANCH_CMD_CLEAR_TRACK,
    RANCH_CMD_GIFT,
    RANCH_CMD_DROP,
    RANCH_CMD_MAKE_ILL,
};

// What the main screen's buttons do beyond showing and hiding its own parts: the
// main-screen actions and the ranch acts, which the action layer installs. Called
// on the frame thread under the game lock (touches, and clicks the screen posts).
class IMainScreenActions {
public:
    virtual ~IMainScreenActions() = default;
    // A button of the main screen (or of a box it showed) was clicked.
    virtual void mainButtonClicked(CMainFrame* frame, e_main_btn_type kind) = 0;
    // The fold button.
    virtual void foldButtonClicked(CMainFrame* frame) = 0;
    // The info panel's info button.
    virtual void infoButtonClicked(CMainFrame* frame) = 0;
    // A ranch act on the ranch of uid (own or visited).
    virtual void runCommand(e_ranch_command command, uint32_t uid, e_whose_ranch whose) = 0;
};

// Installs the actions (not owned); null removes them. Without them a button
// whose action is not there logs that and does nothing.
inline void setMainScreenActions(IMainScreenActions* actions) { CInstallSlot<IMainScreenActions>::install(actions); }
inline IMainScreenActions* getMainScreenActions() { return CInstallSlot<IMainScreenActions>::installed(); }
// The log line of an action that is not there.
void refuseMainAction(const char* what, int kind);

} // namespace GEngine
