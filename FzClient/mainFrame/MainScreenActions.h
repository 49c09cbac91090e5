#pragma once
#include "FzClient/mainFrame/IMainScreenActions.h"

#include <cstdint>

namespace GEngine {

class CDataPool;
class CMainFrame;

// What the main screen's buttons do (the kinds of MainBtnListener), the fold
// button, the info panel's info button, and the ranch acts of the command bars
// and the act state bar, each through a CommandAction. The client installs one
// for its lifetime (setMainScreenActions). Frame thread, under the game lock.
//
// Screens that are not part of this build (the message centre, the dialogs of
// the dialog folders, the lottery screen) are asked for through their
// NavigateAction factories, which refuse them.
class MainScreenActions : public IMainScreenActions {
public:
    // Where the message centre opens.
    enum e_mess_route {
        MESS_NONE = 0,       // the centre does not open
        MESS_DAY_GIFT,       // it asks for the day gift and is not shown
        MESS_INFO_FORM,      // the player's info form
        MESS_TASK_TAB,       // the task tab
        MESS_LISTS,          // the message lists on their default tab
        MESS_SPEAKER,        // the speaker messages
        MESS_NEWS,           // the news
        MESS_LEAVE_MESS,     // the leave messages
        MESS_DYNAMICS,       // the dynamics
    };

    // Texts and pictures of the actions.
    enum e_text {
        TEXT_EXIT_TITLE = 53324,
        TEXT_EXIT = 51033,
        TEXT_DELETE_TITLE = 53105,
        TEXT_DELETE = 53106,
        TEXT_ALREADY_ASKED = 53131,
        TEXT_ENERGY = 53410,
    };
    enum e_fold_texture { TEX_FOLDED = 8006, TEX_UNFOLDED = 8005, TEX_FOLD_PRESSED = 8161 };
    // Section bits of the full loads: home, and a friend's ranch.
    static constexpr unsigned int kHomeSections = 29951;
    static constexpr unsigned int kFriendSections = 7;
    static constexpr unsigned int kStatusBarStep = 256;
    // Return codes for the shell.
    static constexpr int kCodeLeave = 1;
    static constexpr int kCodeLeaveMess = 3;
    static constexpr int kCodeMicroblog = 12;
    // Energy from which the energy dialog opens, and the full pool.
    static constexpr uint32_t kEnergyFull = 1000;
    // The energy dialog's caller value for the main screen.
    static constexpr unsigned int kEnergyFromMain = 1;

    void mainButtonClicked(CMainFrame* frame, e_main_btn_type kind) override;
    void foldButtonClicked(CMainFrame* frame) override;
    void infoButtonClicked(CMainFrame* frame) override;
    void runCommand(e_ranch_command command, uint32_t uid, e_whose_ranch whose) override;

    // The actions, by button.
    static void processBack();
    static void backToHome();
    static void MovetoNextFriend();
    static void MovetoPrevFriend();
    static void leaveMess();
    static void processTaskBarBtn();
    static void processAddFriendByFarmId();
    static void processUnActivity(CMainFrame* frame);
    static void processTipInfoBtn(CMainFrame* frame);
    static void processDeleteFridDialog(CMainFrame* frame);
    static void processDeleteFrid(CMainFrame* frame);
    static void processPoliceLight();
    static void processEnergyPoolBtn();
    static void processLotteryBtn(CMainFrame* frame);
    static void gotoMessFrame(CMainFrame* frame, e_main_btn_type kind);
    static void showVipDialog();
    static void foldButtons(CMainFrame* frame);
    static void processInfoBtn(CMainFrame* frame);

    // Where the ticker (kind 3) or the status bar (kind 4) open the message
    // centre; MESS_NONE while a prison, a friend flag of 4 or 6, or too low a
    // level for a visited ranch keeps it shut.
    static e_mess_route messRoute(const CDataPool& pool, e_main_btn_type kind);
    // Where the info button opens it, by the main screen's info masks.
    static e_mess_route infoRoute(const CDataPool& pool, int ownMask, int visitedMask);
    // Opens the message centre on the route; false when it does not open.
    static bool openMessCentre(e_mess_route route);

private:
    // The switch to the previous or next friend's ranch, at the click rate.
    static void moveToFriend(bool next);
    static void switchFriend(bool next);
};

} // namespace GEngine
