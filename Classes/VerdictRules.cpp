/*
 * Decides which alert a login reply calls for and what each of its buttons does. entry picks the
 * application's or the resources' alert, and button maps a press to the next step from the alert's
 * tip, the valid code and the updater's step. The functions keep no state, so the caller has to
 * pass the same codes again with the press.
 */
#include "Classes/VerdictRules.h"

namespace GEngine {

namespace {

bool updates(int validCode) {
    return validCode == VerdictRules::kSourceRequired || validCode == VerdictRules::kSourceOffered;
}

} // namespace

tag_verdict_alert VerdictRules::entry(int versionCode, int validCode) {
    return versionCode == kNothingToDo ? sourceAlert(validCode) : appAlert(versionCode);
}

// Any code but 20010 also gets the go-on button at index 1; a blocked application can only go
// back.
tag_verdict_alert VerdictRules::appAlert(int versionCode) {
    tag_verdict_alert alert;
    alert.tip = VERDICT_TIP_APP;
    alert.textCode = versionCode;
    alert.buttons = {kTextBack};
    if (versionCode != kAppBlocked) alert.buttons.push_back(kTextGoOn);
    return alert;
}

tag_verdict_alert VerdictRules::sourceAlert(int validCode) {
    tag_verdict_alert alert;
    // The untouched alert has tip VERDICT_TIP_NONE and no buttons, for which button answers
    // nothing.
    if (!updates(validCode)) return alert;
    alert.tip = VERDICT_TIP_SOURCE;
    alert.textCode = validCode;
    alert.buttons = {validCode == kSourceRequired ? kTextBack : kTextKeepUsing, kTextUpgrade};
    return alert;
}

e_verdict_next VerdictRules::startUpdate(int step) {
    return step == 1 ? VERDICT_NEXT_FETCH_LIST : VERDICT_NEXT_DOWNLOAD_FILES;
}

e_verdict_next VerdictRules::button(e_verdict_tip tip, int index, int validCode, int step) {
    if (tip == VERDICT_TIP_NONE) return VERDICT_NEXT_NOTHING;
    if (index == 1) {
        if (tip == VERDICT_TIP_SOURCE) return updates(validCode) ? startUpdate(step) : VERDICT_NEXT_NOTHING;
        // Going on past the application's alert still leaves the resources to settle: valid code
        // 20030 leads to their alert, 10000 straight to the bind check.
        if (updates(validCode)) return VERDICT_NEXT_SOURCE_ALERT;
        return validCode == kNothingToDo ? VERDICT_NEXT_STOP_AND_BIND_CHECK : VERDICT_NEXT_NOTHING;
    }
    if (index != 0) return VERDICT_NEXT_NOTHING;
    // Index 0 reads differently by code: with the resource alert, 20030 stays on the login screen,
    // while 20040 declines an optional upgrade and goes on to the bind check.
    if (tip == VERDICT_TIP_APP || validCode == kSourceRequired) return VERDICT_NEXT_STOP_AND_STAY;
    if (validCode == kSourceOffered) return VERDICT_NEXT_STOP_AND_BIND_CHECK;
    return VERDICT_NEXT_NOTHING;
}

} // namespace GEngine
