#pragma once

namespace GEngine {

class CMainFrame;

// The main screen's refresh as the screen itself runs it: every step when it
// shows, the track step when it switches ranch, and the end when the screen goes.
// MainUpdateControl implements it and defines the two functions that reach it, so
// the screen needs nothing of the steps but their bits. Under the game lock.
class IMainScreenRefresh {
public:
    // Step bits, one per group of the screen's parts.
    enum : unsigned {
        STEP_INFO_STATE = 1u << 0,
        STEP_TASK_LINE = 1u << 1,
        STEP_COMMAND_BAR = 1u << 2,
        STEP_TICKER = 1u << 3,
        STEP_ACT_STATE = 1u << 4,
        STEP_LEVEL_UP = 1u << 5,
        STEP_POLICE = 1u << 6,
        STEP_LEAVE_MESS = 1u << 7,
        STEP_STATUS_BAR = 1u << 8,
        STEP_TRACK = 1u << 9,
        STEP_TASK_GLINT = 1u << 10,
        STEP_FRIEND_BUTTONS = 1u << 11,
        STEP_HINT_BAR = 1u << 12,
        STEP_POLICE_LIGHT = 1u << 13,
        STEP_LOTTERY = 1u << 14,
        STEP_GUIDE = 1u << 15,
        STEP_ALL = 0xFFFFFFFFu,
    };

    virtual ~IMainScreenRefresh() = default;
    // Runs the steps of mask at once.
    virtual void startUpdate(unsigned mask) = 0;
    // Runs every step.
    virtual void startUpdate() = 0;

    // The refresh, made on first call.
    static IMainScreenRefresh* get();
    // The screen is going: the refresh forgets it (when it is the screen it works
    // for) and goes too. Nothing when there is no refresh.
    static void screenGone(const CMainFrame* frame);
};

} // namespace GEngine
