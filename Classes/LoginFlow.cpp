/*
 * Decides the login screen's next step and leaves views and timers to the caller. A press or a
 * platform answer becomes a step with a text and a delay; once the delay is over, the caller
 * reports accountStarted or guestStarted, and send turns the chosen road into a request. The guard
 * m_bLogin is taken when a login is accepted and has to be given back by one of those reports or
 * by microblogRefused, or later presses stay ignored.
 */
#include "Classes/LoginFlow.h"

#include "FzClient/data/ActSystemType.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzCore/base/CPlistReader.h"
#include "FzCore/base/CSettings.h"

namespace GEngine {

namespace {

tag_login_step stepOf(e_login_step step, std::string message = std::string(), int delayMs = 0) {
    tag_login_step s;
    s.step = step;
    s.message = std::move(message);
    s.delayMs = delayMs;
    return s;
}

// The pointer borrows from s, which must stay alive and unchanged while it is used.
const char* orNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

} // namespace

LoginFlow::LoginFlow(int platType, bool multiPlatform) : m_platType(platType), m_multiPlatform(multiPlatform) {}

tag_login_step LoginFlow::press(e_login_button button, const std::string& name, const std::string& password) {
    // Registering ends in an account login: the game it enters is no guest's.
    if (button == LOGIN_BUTTON_ACCOUNT || button == LOGIN_BUTTON_REGISTER) m_isTryPlay = false;
    // Tested before the form checks, so a press during a starting login raises no alert either.
    if (m_bLogin) return stepOf(LOGIN_STEP_NOTHING);
    switch (button) {
    case LOGIN_BUTTON_ACCOUNT:
        // Only these types have an account-based login; the others would block
        // the screen behind a wait view for good.
        if (m_platType != ACT_SYS_OWN && m_platType != ACT_SYS_SINA && m_platType != ACT_SYS_APP_STORE)
            return stepOf(LOGIN_STEP_ALERT, kTextUnsupported);
        if (name.empty() || password.empty()) return stepOf(LOGIN_STEP_ALERT, kTextEmpty);
        // Taken only after the checks above, so an alert leaves the buttons working.
        m_bLogin = true;
        if (m_platType == ACT_SYS_SINA) return stepOf(LOGIN_STEP_CHECK_MICROBLOG, kTextLoggingIn);
        return stepOf(LOGIN_STEP_RUN_ACCOUNT, kTextLoggingIn, kStartDelayMs);
    case LOGIN_BUTTON_TRY_PLAY:
        m_bLogin = true;
        return stepOf(LOGIN_STEP_RUN_GUEST, kTextLoggingIn, kStartDelayMs);
    // Leaves the guard free: the player may still cancel on the platform's own screen, and
    // platformLoginFinished takes it on success.
    case LOGIN_BUTTON_PLATFORM:
        m_isTryPlay = false;
        return stepOf(LOGIN_STEP_OPEN_PLATFORM);
    case LOGIN_BUTTON_REGISTER:
        return stepOf(LOGIN_STEP_OPEN_REGISTER);
    }
    return stepOf(LOGIN_STEP_NOTHING);
}

void LoginFlow::accountStarted() { m_bLogin = false; }

// Guest play is recorded when the login runs, not at the press.
void LoginFlow::guestStarted() {
    m_bLogin = false;
    m_isTryPlay = true;
}

// Keeps the guard through the second wait, until accountStarted frees it.
tag_login_step LoginFlow::microblogAccepted() {
    m_bLogin = true;
    return stepOf(LOGIN_STEP_RUN_ACCOUNT, kTextLoggingIn, kMicroblogDelayMs);
}

void LoginFlow::microblogRefused() { m_bLogin = false; }

// Cancelling is tested first, as it would otherwise count as a failure and raise the retry alert:
// error -12 quits a single-platform build and does nothing in a multi-platform one. A success
// arriving while another login is starting is dropped.
tag_login_step LoginFlow::platformLoginFinished(bool result, int error) {
    if (error == kPlatformCancelled) return stepOf(m_multiPlatform ? LOGIN_STEP_NOTHING : LOGIN_STEP_QUIT);
    if (!result) return stepOf(LOGIN_STEP_RETRY_ALERT, kTextPlatformFailed);
    if (m_bLogin) return stepOf(LOGIN_STEP_NOTHING);
    // Switches the type so that accountRoad() now yields the store platform's road, whichever type
    // was set before.
    m_platType = ACT_SYS_91;
    m_bLogin = true;
    return stepOf(LOGIN_STEP_RUN_ACCOUNT, kTextLoggingIn, kStartDelayMs);
}

// Only index 1 quits; any other index logs in again.
tag_login_step LoginFlow::retryAlertButton(int index) {
    return stepOf(index == 1 ? LOGIN_STEP_QUIT : LOGIN_STEP_RELOGIN_PLATFORM);
}

e_login_road LoginFlow::accountRoad(int platType) {
    switch (platType) {
    case ACT_SYS_91:
        return LOGIN_ROAD_STORE_PLATFORM;
    case ACT_SYS_SINA:
        return LOGIN_ROAD_MICROBLOG;
    case ACT_SYS_OWN:
    case ACT_SYS_APP_STORE:
        return LOGIN_ROAD_OWN;
    default:
        return LOGIN_ROAD_NONE;
    }
}

bool LoginFlow::send(OSInputRequest* request, e_login_road road, tag_login_values& values) {
    bool sent = false;
    if (request) {
        const char* channel = orNull(values.channel);
        const char* device = orNull(values.deviceId);
        switch (road) {
        case LOGIN_ROAD_OWN:
            sent = request->userLogin(values.name.c_str(), values.password.c_str(), channel, device, true,
                                      values.remember);
            break;
        case LOGIN_ROAD_GUEST:
            sent = request->VisitLogin(values.visitId, channel, device);
            break;
        case LOGIN_ROAD_STORE_PLATFORM:
            sent = request->ndUserLogin(values.platformUin.c_str(), values.platformSession.c_str(), channel, device,
                                        values.platformNick.c_str());
            break;
        case LOGIN_ROAD_MICROBLOG:
            sent = request->sinaUserLogin(channel);
            break;
        case LOGIN_ROAD_NONE:
            // No call takes the request over on this road, so it is freed here.
            delete request;
            break;
        }
    }
    // Has to follow the switch, because userLogin is given a pointer into this very string. It
    // also runs when request is null.
    wipeSecret(values.password);
    return sent;
}

// The multi-platform test wins over the type: ACT_SYS_91 gets the plain alert there and the retry
// alert only in a single-platform build.
e_login_error_show LoginFlow::errorShow(int platType, bool multiPlatform) {
    if (multiPlatform || platType == ACT_SYS_OWN || platType == ACT_SYS_APP_STORE) return LOGIN_ERROR_PLAIN_ALERT;
    if (platType == ACT_SYS_91) return LOGIN_ERROR_RETRY_ALERT;
    return LOGIN_ERROR_NO_ALERT;
}

// Adds the slash only when it is lacking: "/doc" and "/doc/" both give "/doc/tryplay.plist".
std::string LoginFlow::guestFilePath(const std::string& documentPath) {
    if (!documentPath.empty() && documentPath.back() == '/') return documentPath + kGuestFile;
    return documentPath + "/" + kGuestFile;
}

int LoginFlow::guestVisitId(const std::string& documentPath) {
    CPlistReader reader;
    CPlistValue dict;
    if (!reader.dictionaryWithContentsOfFile(guestFilePath(documentPath), dict)) return 0;
    const CPlistValue* id = dict.objectForKey(kGuestKey);
    return id ? id->intValue() : 0;
}

} // namespace GEngine
