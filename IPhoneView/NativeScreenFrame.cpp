/*
 * Turns an exit choice into a screen on the navigation stack. A table guarded by a mutex maps
 * screen kinds to makers; make looks one up and falls back to a plain titled frame, and push ties
 * the result to a new controller. open runs both steps and pushes nothing when the choice asks for
 * no framed screen.
 */
#include "IPhoneView/NativeScreenFrame.h"

#include <map>
#include <mutex>

#include "IPhoneView/FarmView.h"
#include "IPhoneView/FarmViewController.h"
#include "IPhoneView/LeaveMessageRules.h"
#include "Platform/shellkit/SKNavigationController.h"

namespace GEngine {

namespace {

std::mutex g_makersMutex;
// The table is built on first use, so a maker can be set before this file's other statics are
// ready. Callers hold g_makersMutex while they touch it.
std::map<e_native_screen, NativeScreenFrame::Maker>& makers() {
    static std::map<e_native_screen, NativeScreenFrame::Maker> table;
    return table;
}

} // namespace

void NativeScreenFrame::setMaker(e_native_screen screen, Maker maker) {
    std::lock_guard<std::mutex> lock(g_makersMutex);
    if (maker)
        makers()[screen] = std::move(maker);
    else
        makers().erase(screen);
}

std::string NativeScreenFrame::title(const tag_exit_choice& choice) {
    switch (choice.screen) {
    case SCREEN_NICK_NAME: return "个人设置";
    case SCREEN_LEAVE_MES: {
        // An unknown leave type takes the message title, matching the type the installed
        // leave-message maker falls back to.
        const bool known = choice.leaveType >= LEAVE_TYPE_SHOUT && choice.leaveType <= LEAVE_TYPE_FEEDBACK;
        return LeaveMessageRules::title(known ? static_cast<e_leave_type>(choice.leaveType) : LEAVE_TYPE_MESSAGE);
    }
    case SCREEN_ADD_FRIEND: return "查找牧友";
    case SCREEN_PAY_SEL: return "支付选择";
    case SCREEN_PLAT_PAY: return "充值Qv豆";
    case SCREEN_INVIST: return "好友邀请";
    default: return std::string();
    }
}

std::shared_ptr<FarmView> NativeScreenFrame::make(const SKRect& frame, const tag_exit_choice& choice) {
    if (choice.action != EXIT_OPEN_SCREEN || choice.screen == SCREEN_NONE || !choice.inFrame) return nullptr;
    // The maker is copied under the lock and called after its release, so a maker may itself call
    // setMaker without deadlock, and replacing it meanwhile does not destroy the one running.
    Maker maker;
    {
        std::lock_guard<std::mutex> lock(g_makersMutex);
        auto it = makers().find(choice.screen);
        if (it != makers().end()) maker = it->second;
    }
    if (maker)
        if (std::shared_ptr<FarmView> screen = maker(frame, choice)) return screen;
    // Reached when no maker is installed and also when the installed one returns null, so a valid
    // choice still gets a screen.
    return std::make_shared<FarmView>(frame, title(choice));
}

std::shared_ptr<FarmViewController> NativeScreenFrame::open(const tag_exit_choice& choice, SKNavigationController& nav,
                                                            const SKRect& frame) {
    std::shared_ptr<FarmView> screen = make(frame, choice);
    return screen ? push(std::move(screen), nav) : nullptr;
}

std::shared_ptr<FarmViewController> NativeScreenFrame::push(std::shared_ptr<FarmView> screen,
                                                            SKNavigationController& nav) {
    auto controller = std::make_shared<FarmViewController>();
    // The screen must learn its controller first, because the next line moves the pointer away and
    // leaves it null.
    screen->setController(controller);
    controller->setFarmView(std::move(screen));
    nav.pushViewController(controller, true);
    return controller;
}

} // namespace GEngine
