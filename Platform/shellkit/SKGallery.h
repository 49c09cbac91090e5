#pragma once

namespace GEngine {

class SKApplication;

// Every control of the toolkit on two screens, for developers (tillora
// --shell-gallery) and the end-to-end runs: labels, buttons, text fields (plain,
// secure, numeric), a text view, switch, segmented control, progress, spinner,
// picture, alerts, a transition, and a grouped table pushed on the stack.
class SKGallery {
public:
    // Tags of the controls scripts reach.
    enum {
        kAccountField = 101,
        kPasswordField = 102,
        kPhoneField = 103,
        kTextView = 104,
        kLoginButton = 201,
        kSelectButton = 202,
        kTransitionButton = 203,
        kSwitch = 301,
        kSegments = 302,
        kProgress = 303,
        kSpinner = 304,
        kPicture = 305,
        kPanel = 306,
        kTable = 401,
    };
    // Makes the screens the window's root (a navigation stack).
    static void install(SKApplication& app);
};

} // namespace GEngine
