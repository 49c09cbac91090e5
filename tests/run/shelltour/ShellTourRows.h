#pragma once
#include <string>
#include <vector>

#include "tests/support/DemoRun.h"
#include "tests/support/ShellTour.h"

namespace tillora::test {

// The shell's screens in the tour, a family to a file; a new screen adds its
// rows to its family, a new family a file and a line in the run.
std::vector<ShellTourScreen> loginTourScreens();     // the login screen on the way in
std::vector<ShellTourScreen> shippedLoginTourScreens();  // the same on a build that ships one platform type
std::vector<ShellTourScreen> settingsTourScreens();  // code 2 and its editors
std::vector<ShellTourScreen> storePlatformSettingsTourScreens();  // the same on the store platform's build
std::vector<ShellTourScreen> messageTourScreens();   // codes 3 to 6 and 9
std::vector<ShellTourScreen> payTourScreens();       // codes 8 and 10 on the own-account build
std::vector<ShellTourScreen> appStorePayTourScreens();  // codes 8 and 10 on the App Store build with tiers
std::vector<ShellTourScreen> storePlatformPayTourScreens();  // codes 8 and 10 on the store platform's build
std::vector<ShellTourScreen> storePlatformLoginTourScreens();  // the login screen of the store platform's build
std::vector<ShellTourScreen> webTourScreens();       // codes 7, 11 and 14 to 16
std::vector<ShellTourScreen> leavingTourScreens();   // the game left (code 1), the login screen again
// The binding screen after an unbound platform login, and that login again once bound.
std::vector<ShellTourScreen> microblogBindTourScreens();      // the microblog's build
std::vector<ShellTourScreen> storePlatformBindTourScreens();  // the store platform's build

// The login's offer of the run's resource update.
inline constexpr const char* kUpdateOffer = "游戏资源有新的版本，是否现在升级？";
// The login's word that the update is needed (a file of the list is missing).
inline constexpr const char* kUpdateRequired = "游戏资源需要升级后才能继续，是否开始升级？";
// The failure alert of the update's file the run makes fail: its name, then the updater's text.
inline constexpr const char* kUpdateFileFailed = "season.txt下载失败:";
// The scenario edit that makes it fail on its first two requests.
inline DemoRun::Edit updateFileFailsTwice() {
    return {"url=\"season/spring.txt\">", "url=\"season/spring.txt\" fails=\"2\">"};
}

// An alert's title and message as the dump shows them, awaited.
inline std::string awaitAlert(const std::string& title, const std::string& message) {
    return "await \"" + title + " | " + message + "\"";
}
// The shell's usual alert, "提示".
inline std::string awaitTip(const std::string& message) { return awaitAlert("提示", message); }

} // namespace tillora::test
