#pragma once
#include <functional>
#include <memory>
#include <string>

#include "IPhoneView/ExitCodeSwitch.h"
#include "IPhoneView/WebLinkBridge.h"
#include "Platform/shellkit/IWebView.h"

namespace GEngine {

// The five web-page screens in the native frame: the promotion, forum, match,
// chat and help pages, each with its address built from the data pool and the
// login's session values. The engine comes from the page maker, so the screens
// run on the real engine in the shell and on a recording view in the suites.
class WebScreens {
public:
    using PageMaker = std::function<std::unique_ptr<IWebView>(int width, int height)>;
    static constexpr const char* kFaqFile = "/login_res/index.html";

    // Installs the screens' makers in the native frame.
    static void install(PageMaker makePage);
    // The bare frame again for the five kinds.
    static void uninstall();
    // The page address a screen opens (under the game lock); "" for other kinds.
    static std::string address(e_native_screen screen);
    // The bridge's hosts, the session suffix (T 1) and the player's level and
    // gold, read from the data pool when asked.
    static WebLinkBridge::Config bridgeConfig();
};

} // namespace GEngine
