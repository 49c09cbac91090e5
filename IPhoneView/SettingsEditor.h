#pragma once
#include <functional>
#include <string>

#include "IPhoneView/FarmView.h"
#include "IPhoneView/SettingsRules.h"

namespace GEngine {

class OSInputRequest;
class SKMainQueue;

// The player's profile as the settings screens show it (UTF-8).
struct tag_settings_profile {
    std::string nick;
    std::string sig;
    tag_profile_values values;
};

// One editor of the personal settings in the native frame: "提交" on the right
// of the bar runs sendAction; a request goes with the wait view shown and its
// replies come back through a FarmViewDelegate; the success alert's first
// button leads back to the menu. Main thread only.
class SettingsEditor : public FarmView {
public:
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr const char* kSubmitTip = "数据提交中...";

    SettingsEditor(const SKRect& frame, const std::string& title, SKMainQueue& queue);

    virtual void sendAction() = 0;
    // A local refusal: "提示" with one button "确定"; the input stays.
    void showAlertView(const std::string& text);
    void hideKeyboard();

    // The profile record of the data pool, read under the game lock.
    static tag_settings_profile readProfile();

protected:
    // The wait view, then start on a new request that reports to this screen.
    // False (wait view gone) when the starter sent nothing.
    bool submit(const std::function<bool(OSInputRequest&)>& start);
    // The success alert with its own text; the first button goes back.
    void showSuccess(const std::string& message, const std::string& backTitle);
    SKMainQueue& m_queue;
};

} // namespace GEngine
