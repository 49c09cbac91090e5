#pragma once
#include <string>
#include <vector>

namespace GEngine {

// Which verdict an alert is about.
enum e_verdict_tip {
    VERDICT_TIP_NONE = 0, // no alert
    VERDICT_TIP_APP = 1,
    VERDICT_TIP_SOURCE = 2,
};

// A verdict alert: the language text of textCode with its buttons, index 0 first.
struct tag_verdict_alert {
    e_verdict_tip tip = VERDICT_TIP_NONE;
    int textCode = 0;
    std::vector<std::string> buttons;
};

// What a verdict button leads to.
enum e_verdict_next {
    VERDICT_NEXT_NOTHING,
    VERDICT_NEXT_SOURCE_ALERT,      // the resource verdict's alert follows
    VERDICT_NEXT_FETCH_LIST,        // update view: fetch the new resource list (its wait view), then the files
    VERDICT_NEXT_DOWNLOAD_FILES,    // update view: only the damaged files, no list, no wait view
    VERDICT_NEXT_STOP_AND_STAY,     // stop the updater; the login screen stays
    VERDICT_NEXT_STOP_AND_BIND_CHECK, // stop the updater and run the bind check
};

// The two verdicts of a login reply (the application's version code and the
// updater's valid code for the resources) as alerts and next steps.
class VerdictRules {
public:
    static constexpr int kNothingToDo = 10000;
    static constexpr int kAppBlocked = 20010;
    static constexpr int kSourceRequired = 20030;
    static constexpr int kSourceOffered = 20040;
    // The updater's values before a reply has named any: the flow stays quiet.
    static constexpr int kStartValidCode = 10000;
    static constexpr int kStartStep = 0;

    static constexpr const char* kTextBack = "返回";
    static constexpr const char* kTextGoOn = "继续";
    static constexpr const char* kTextUpgrade = "开始升级";
    static constexpr const char* kTextKeepUsing = "继续使用";

    // The verdict entry: the application's alert, or the resources' when the
    // application may be used as it is.
    static tag_verdict_alert entry(int versionCode, int validCode);
    static tag_verdict_alert appAlert(int versionCode);
    // No alert for 10000 or a code other than 20030 and 20040.
    static tag_verdict_alert sourceAlert(int validCode);
    // A button of the alert about tip, with the updater's valid code and step.
    static e_verdict_next button(e_verdict_tip tip, int index, int validCode, int step);
    // How the update view starts for the updater's step.
    static e_verdict_next startUpdate(int step);
};

} // namespace GEngine
