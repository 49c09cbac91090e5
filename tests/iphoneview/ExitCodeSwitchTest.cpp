/*
 * Checks the choice made for an exit code against a second table written out by hand. One helper
 * gives the expected wording for a code, platform and device, and the other puts the actual choice
 * into the same wording, so a wrong screen, frame, leave type or logout shows up as a different
 * string. The tests sweep the range of codes on each platform and device, then try values outside
 * the table.
 */
#include "IPhoneView/ExitCodeSwitch.h"

#include <gtest/gtest.h>

#include <string>

using namespace GEngine;

namespace {

// What the switch must do, written from the table of codes: "leave", "reset",
// "go on", or the screen's name with " framed" when it sits in a frame and its
// leave type when it has one.
std::string expected(int code, int platType, int deviceType) {
    switch (code) {
    case 0: return "go on";
    // The store logout belongs to platform 10002 alone, and there code 20 switches the account
    // too.
    case 1: return platType == 10002 ? "leave, store logout" : "leave";
    case 20: return platType == 10002 ? "leave, store logout, switch account" : "leave";
    case 2: return "NickNameView framed";
    // The number at the end is the leave type, which does not follow the code: 3, 4 and 5 give 1,
    // 0 and 2.
    case 3: return "LeaveMesView framed 1";
    case 4: return "LeaveMesView framed 0";
    case 5: return "LeaveMesView framed 2";
    case 6: return "AddFriendView framed";
    case 7: return "FAQView framed";
    case 8: return platType == 10002 || platType == 10005 ? "PlatPayView framed" : "PaySelView framed";
    case 9: return deviceType == 1 ? "InvistView framed" : "reset";
    case 10: return "PlatPayView framed";
    case 11: return "BetView framed";
    case 14: return "AdWebView framed";
    case 15: return "BBSWebView framed";
    case 16: return "ChatWebView framed";
    // The one screen that opens without a frame.
    case 27: return "AccountRegisterView";
    default: return "reset";
    }
}

std::string described(const tag_exit_choice& c) {
    switch (c.action) {
    case EXIT_GO_ON: return "go on";
    case EXIT_RESET: return "reset";
    case EXIT_LEAVE: {
        std::string s = "leave";
        if (c.storeLogout) s += ", store logout";
        if (c.switchAccount) s += ", switch account";
        return s;
    }
    case EXIT_OPEN_SCREEN: {
        std::string s = ExitCodeSwitch::screenName(c.screen);
        if (c.inFrame) s += " framed";
        // A negative type means none, so 0 must be printed: code 4 reads "LeaveMesView framed 0".
        if (c.leaveType >= 0) s += " " + std::to_string(c.leaveType);
        return s;
    }
    }
    // Reached just for an action outside the enumerators above, and equal to no expected text.
    return "?";
}

} // namespace

TEST(ExitCodeSwitch, EveryCodeOnEveryPlatformAndDevice) {
    int screens = 0;
    for (int code = 0; code <= 31; ++code)
        for (int platType = 10000; platType <= 10005; ++platType)
            for (int deviceType : {1, 2}) {
                const tag_exit_choice c = ExitCodeSwitch::choose(code, platType, deviceType);
                EXPECT_EQ(described(c), expected(code, platType, deviceType))
                    << "code " << code << ", platform " << platType << ", device " << deviceType;
                if (c.action == EXIT_OPEN_SCREEN) {
                    ++screens;
                    EXPECT_NE(c.screen, SCREEN_NONE);
                } else {
                    // A choice that opens nothing must leave the screen fields at their neutral
                    // values, which the wording of such a choice does not show.
                    EXPECT_EQ(c.screen, SCREEN_NONE);
                    EXPECT_FALSE(c.inFrame);
                }
            }
    // 13 codes open a screen everywhere (2-8, 10, 11, 14-16, 27), 9 only on device 1.
    EXPECT_EQ(screens, 13 * 12 + 6);
}

TEST(ExitCodeSwitch, CodesOutsideTheTableAreDropped) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    for (int code : {-1, 12, 13, 28, 30, 32, 1000, -2147483647 - 1, 2147483647})
        EXPECT_EQ(ExitCodeSwitch::choose(code, 10001, 1).action, EXIT_RESET) << code;
    EXPECT_EQ(ExitCodeSwitch::choose(8, 99999, 1).screen, SCREEN_PAY_SEL) << "an unknown platform pays by choice";
}
