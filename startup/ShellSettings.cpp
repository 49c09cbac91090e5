/*
 * Reads two optional settings and hands them to a shell run. Null settings, a missing key or a
 * value that is not accepted leaves the default standing.
 */
#include "startup/ShellSettings.h"

#include <memory>

#include "FzCore/base/AppPath.h"
#include "FzCore/base/CSettings.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKScreenKeyboard.h"

namespace GEngine {

ShellSettings ShellSettings::from(const CSettings* settings) {
    ShellSettings out;
    long long n = 0;
    if (!settings) return out;
    // n counts only when getInt succeeds, and 2 is the one value that changes the scale; 3 keeps
    // 1.
    if (settings->getInt("window_scale", n) && n == 2) out.scale = 2;
    if (settings->getInt("screen_keyboard", n) && n == 1) out.phoneKeyboard = true;
    return out;
}

ShellSettings ShellSettings::fromSaveFolder() {
    CSettings settings;
    // Optional: without a file the defaults hold.
    if (!settings.load(CSettings::settingsPath(getSavePath()))) return ShellSettings();
    return from(&settings);
}

void ShellSettings::applyTo(SKApplication& app) const {
    // The scale is not set here, since the application takes it in its constructor.
    if (phoneKeyboard) app.setKeyboard(std::make_unique<SKScreenKeyboard>(SKScreenKeyboard::kPhoneHeight));
}

} // namespace GEngine
