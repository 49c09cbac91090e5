#pragma once
#include <functional>

#include "IPhoneView/NickNameView.h"

namespace GEngine {

// Puts the personal settings menu in the native frame for exit code 2.
class SettingsScreens {
public:
    // Each menu is made with what services gives when it opens; a menu
    // without a queue opens as the bare frame.
    static void install(std::function<NickNameView::Services()> services);
    // The running application's queue, the platform centre's type and its
    // store platform's account centre.
    static void install();
    static void uninstall();
};

} // namespace GEngine
