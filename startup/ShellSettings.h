#pragma once

namespace GEngine {

class CSettings;
class SKApplication;

// The settings every shell run honours: window_scale (1 or 2 pixels a point;
// anything else 1) and screen_keyboard (1: the phone's keyboard height in the
// keyboard notices; anything else none).
struct ShellSettings {
    int scale = 1;
    bool phoneKeyboard = false;

    static ShellSettings from(const CSettings* settings);
    // From the save folder's settings file when there is one, else the defaults.
    static ShellSettings fromSaveFolder();
    void applyTo(SKApplication& app) const;
};

} // namespace GEngine
