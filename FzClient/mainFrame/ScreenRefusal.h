#pragma once

namespace GEngine {

// Screens and dialogs that the ranch acts and the main screen's buttons open but
// that are not part of this build: the opener logs which one it would have shown
// (stderr: "screen refused: <name> (view <id>)") and does nothing else.
class ScreenRefusal {
public:
    // Fixed view ids of those screens.
    enum e_view {
        VIEW_NONE = -1,
        VIEW_STORE = 4,
        VIEW_MESS = 6,
        VIEW_BREED = 10,
        VIEW_FEED_DIALOG = 11,
        VIEW_EXPEND_DIALOG = 15,
        VIEW_CLEAR_TRACK_TOOL = 29,
        VIEW_BREED_ERROR = 30,
        VIEW_VIP = 34,
        VIEW_ND_BACK = 43,
        VIEW_USE_ENERGY = 45,
        VIEW_LOTTERY = 47,
        VIEW_HELP_OVERLAY = 22,
    };

    // Logs the refusal; always false, for openers that report whether they opened.
    static bool refuse(const char* screen, int viewId);
};

} // namespace GEngine
