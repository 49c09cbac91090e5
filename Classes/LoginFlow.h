#pragma once
#include <string>

namespace GEngine {

class OSInputRequest;

// The login screen's buttons.
enum e_login_button {
    LOGIN_BUTTON_ACCOUNT,  // the login button (own account or microblog)
    LOGIN_BUTTON_TRY_PLAY, // guest play
    LOGIN_BUTTON_PLATFORM, // the store platform's login button
    LOGIN_BUTTON_REGISTER,
};

// What the screen does for a press.
enum e_login_step {
    LOGIN_STEP_NOTHING,          // a login is being started: the press is ignored
    LOGIN_STEP_ALERT,            // plain alert with the message, no wait view
    LOGIN_STEP_RUN_ACCOUNT,      // wait view, then after delayMs the account-based login
    LOGIN_STEP_RUN_GUEST,        // wait view, then after delayMs the guest login
    LOGIN_STEP_CHECK_MICROBLOG,  // wait view and the microblog's credential check
    LOGIN_STEP_OPEN_PLATFORM,    // the store platform's own login screen
    LOGIN_STEP_OPEN_REGISTER,    // the registration screen
    LOGIN_STEP_QUIT,             // the application ends (status 0)
    LOGIN_STEP_RETRY_ALERT,      // alert tag 1: "登录故障,是否重新登录?" with "重试" and "退出"
    LOGIN_STEP_RELOGIN_PLATFORM, // log the platform out (0) and open its login again
};

struct tag_login_step {
    e_login_step step = LOGIN_STEP_NOTHING;
    std::string message;    // alert text; wait-view tip for the running steps
    int delayMs = 0;
};

// The request each road sends.
enum e_login_road {
    LOGIN_ROAD_NONE,
    LOGIN_ROAD_OWN,            // userLogin (1001)
    LOGIN_ROAD_GUEST,          // VisitLogin (1002)
    LOGIN_ROAD_STORE_PLATFORM, // ndUserLogin (1101)
    LOGIN_ROAD_MICROBLOG,      // sinaUserLogin (1101), after the credential check
};

// What a login request is built from.
struct tag_login_values {
    std::string name;
    std::string password; // wiped once the request has copied it
    bool remember = false;
    int visitId = 0;      // guest play
    std::string channel;
    std::string deviceId;
    std::string platformUin;
    std::string platformSession;
    std::string platformNick;
};

// How showErrorTip answers: every form also stops the wait view.
enum e_login_error_show {
    LOGIN_ERROR_NO_ALERT,
    LOGIN_ERROR_PLAIN_ALERT, // "提示" with "确定"
    LOGIN_ERROR_RETRY_ALERT, // the store platform's tag-1 alert
};

// The login screen's flow without its views: which road a press takes for the
// platform type, which request a road sends, and what the store platform's
// answers lead to. One guard covers every road: while a login is being
// started, any further press does nothing.
class LoginFlow {
public:
    static constexpr int kStartDelayMs = 200;
    static constexpr int kMicroblogDelayMs = 250;
    // The store platform kit's "cancelled" error.
    static constexpr int kPlatformCancelled = -12;

    static constexpr const char* kTextEmpty = "账号或密码不能为空";
    static constexpr const char* kTextUnsupported = "此版本不支持该平台登录";
    static constexpr const char* kTextNoServer = "无法连接服务器";
    static constexpr const char* kTextLoggingIn = "正在登录游戏服务器...";
    static constexpr const char* kTextEntering = "正在进入游戏...";
    static constexpr const char* kTextPlatformFailed = "登录故障,是否重新登录?";
    static constexpr const char* kTextRetry = "重试";
    static constexpr const char* kTextQuit = "退出";
    static constexpr const char* kGuestFile = "tryplay.plist";
    static constexpr const char* kGuestKey = "sq_ch_tryPlayId";

    explicit LoginFlow(int platType = 10001, bool multiPlatform = false);

    void setPlatType(int platType) { m_platType = platType; }
    int platType() const { return m_platType; }
    bool multiPlatform() const { return m_multiPlatform; }
    bool isLogin() const { return m_bLogin; }
    bool isTryPlay() const { return m_isTryPlay; }

    // A button press with the fields as typed.
    tag_login_step press(e_login_button button, const std::string& name, const std::string& password);
    // The delayed account-based login ran: the request is sent, or the probe failed.
    void accountStarted();
    // The delayed guest login runs.
    void guestStarted();
    // The credential check accepted the login: the delayed microblog login follows.
    tag_login_step microblogAccepted();
    // The credential check failed: the screen takes presses again.
    void microblogRefused();
    // The store platform's login-finished notification.
    tag_login_step platformLoginFinished(bool result, int error);
    // A button of the tag-1 alert.
    static tag_login_step retryAlertButton(int index);

    // The road of the account-based login for the current platform type.
    e_login_road accountRoad() const { return accountRoad(m_platType); }
    static e_login_road accountRoad(int platType);
    // Sends the road's login on request (made with new; it belongs to the HTTP
    // client afterwards, or is deleted when it sends nothing). The password is
    // wiped from values either way. False when nothing was sent.
    static bool send(OSInputRequest* request, e_login_road road, tag_login_values& values);
    // showErrorTip: what the platform type shows.
    static e_login_error_show errorShow(int platType, bool multiPlatform);
    // The visit id the guest file in documentPath holds, or 0 (no file, no value,
    // or an empty one).
    static int guestVisitId(const std::string& documentPath);
    static std::string guestFilePath(const std::string& documentPath);

private:
    int m_platType;
    bool m_multiPlatform;
    bool m_bLogin = false;
    bool m_isTryPlay = false;
};

} // namespace GEngine
