/*
 * Registers the maker that builds the settings menu for the native frame, and takes it out again.
 * The maker keeps a function rather than ready services and calls it for each menu, so platform
 * type and queue are those of the moment it opens.
 */
#include "IPhoneView/SettingsScreens.h"

#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "Platform/shellkit/SKApplication.h"

namespace GEngine {

void SettingsScreens::install(std::function<NickNameView::Services()> services) {
    NativeScreenFrame::setMaker(SCREEN_NICK_NAME,
                                [services](const SKRect& frame, const tag_exit_choice&) -> std::shared_ptr<FarmView> {
                                    NickNameView::Services s = services();
                                    // Tested before s is moved into the view.
                                    if (!s.queue) return nullptr;
                                    return std::make_shared<NickNameView>(frame, std::move(s));
                                });
}

void SettingsScreens::install() {
    install([] {
        NickNameView::Services s;
        // A borrowed pointer: the application keeps the queue, and without an application it is
        // not set here, so no menu is made.
        if (SKApplication* app = SKApplication::shared()) s.queue = &app->mainQueue();
        s.platType = PlatCenter::shareCenter().platType();
        // The centre is looked up when the callback runs, so nothing of it is held in between.
        s.openAccountCenter = [] { PlatCenter::shareCenter().getNDDataCenter().openAccountCenter(); };
        return s;
    });
}

void SettingsScreens::uninstall() { NativeScreenFrame::setMaker(SCREEN_NICK_NAME, nullptr); }

} // namespace GEngine
