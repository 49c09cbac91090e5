// The login screen's roads without views: which step each button takes for each
// platform type, the one guard over every road, the store platform's answers
// and the error display.
#include "Classes/LoginFlow.h"

#include "FzCore/base/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// One press on a new flow and the step it must return. The message and the delay belong to that
// step, while guardSet is what isLogin() must say afterwards: true where a login has begun, false
// for alerts and for screens that merely open.
struct PressCase {
    int platType;
    e_login_button button;
    const char* name;
    const char* password;
    e_login_step step;
    const char* message;
    int delayMs;
    bool guardSet;
};

} // namespace

TEST(LoginFlow, EachButtonTakesItsRoadForThePlatformType) {
    const char* wait = LoginFlow::kTextLoggingIn;
    // The rows for 10001 and 10005 expect the same run step after 200 ms. 10003 has to pass a
    // check first, so its step has no delay, though the guard is already set. An empty name or
    // password is answered by an alert and leaves the guard clear, so the player can press again
    // at once.
    const PressCase cases[] = {
        {10001, LOGIN_BUTTON_ACCOUNT, "demo", "demo1234", LOGIN_STEP_RUN_ACCOUNT, wait, 200, true},
        {10005, LOGIN_BUTTON_ACCOUNT, "demo", "demo1234", LOGIN_STEP_RUN_ACCOUNT, wait, 200, true},
        {10003, LOGIN_BUTTON_ACCOUNT, "me@blog", "pw", LOGIN_STEP_CHECK_MICROBLOG, wait, 0, true},
        {10001, LOGIN_BUTTON_ACCOUNT, "", "demo1234", LOGIN_STEP_ALERT, "账号或密码不能为空", 0, false},
        {10003, LOGIN_BUTTON_ACCOUNT, "me", "", LOGIN_STEP_ALERT, "账号或密码不能为空", 0, false},
        // Types without an account login get an answer and no wait view.
        {10000, LOGIN_BUTTON_ACCOUNT, "demo", "demo1234", LOGIN_STEP_ALERT, "此版本不支持该平台登录", 0, false},
        {10004, LOGIN_BUTTON_ACCOUNT, "demo", "demo1234", LOGIN_STEP_ALERT, "此版本不支持该平台登录", 0, false},
        {10002, LOGIN_BUTTON_ACCOUNT, "demo", "demo1234", LOGIN_STEP_ALERT, "此版本不支持该平台登录", 0, false},
        {10001, LOGIN_BUTTON_TRY_PLAY, "", "", LOGIN_STEP_RUN_GUEST, wait, 200, true},
        {10004, LOGIN_BUTTON_TRY_PLAY, "", "", LOGIN_STEP_RUN_GUEST, wait, 200, true},
        {10002, LOGIN_BUTTON_PLATFORM, "", "", LOGIN_STEP_OPEN_PLATFORM, "", 0, false},
        {10001, LOGIN_BUTTON_REGISTER, "", "", LOGIN_STEP_OPEN_REGISTER, "", 0, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.platType) + " button " + std::to_string(c.button));
        // The flow is made anew for each case, because a guard left set by an earlier press would
        // turn the next one into LOGIN_STEP_NOTHING.
        LoginFlow flow(c.platType);
        const tag_login_step s = flow.press(c.button, c.name, c.password);
        EXPECT_EQ(s.step, c.step);
        EXPECT_EQ(s.message, c.message);
        EXPECT_EQ(s.delayMs, c.delayMs);
        EXPECT_EQ(flow.isLogin(), c.guardSet);
    }
}

// Tries both presses that set the guard against all four buttons. The second press also carries a
// full name and password, so its LOGIN_STEP_NOTHING comes from the guard and not from a failed
// field check.
TEST(LoginFlow, WhileALoginStartsEveryButtonDoesNothing) {
    for (e_login_button first : {LOGIN_BUTTON_ACCOUNT, LOGIN_BUTTON_TRY_PLAY}) {
        for (e_login_button second :
             {LOGIN_BUTTON_ACCOUNT, LOGIN_BUTTON_TRY_PLAY, LOGIN_BUTTON_PLATFORM, LOGIN_BUTTON_REGISTER}) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
            LoginFlow flow(10001);
            ASSERT_NE(flow.press(first, "demo", "demo1234").step, LOGIN_STEP_NOTHING);
            EXPECT_EQ(flow.press(second, "demo", "demo1234").step, LOGIN_STEP_NOTHING);
        }
    }
    // Once the delayed step ran, the screen takes presses again.
    LoginFlow flow(10001);
    // The guard is held from the press until accountStarted() or guestStarted() reports that the
    // delayed step ran. Without that report the next press would be ignored.
    flow.press(LOGIN_BUTTON_ACCOUNT, "demo", "demo1234");
    flow.accountStarted();
    EXPECT_EQ(flow.press(LOGIN_BUTTON_ACCOUNT, "demo", "demo1234").step, LOGIN_STEP_RUN_ACCOUNT);
    flow.accountStarted();
    flow.press(LOGIN_BUTTON_TRY_PLAY, "", "");
    flow.guestStarted();
    // The guest mark outlives the guard: guestStarted() lets presses through again, yet
    // isTryPlay() stays true until an account road is taken.
    EXPECT_TRUE(flow.isTryPlay());
    EXPECT_EQ(flow.press(LOGIN_BUTTON_TRY_PLAY, "", "").step, LOGIN_STEP_RUN_GUEST);
}

// The guard covers the whole microblog check, not just a delay: it is set by the press and stays
// until the check is refused, or goes on into the account login when it is accepted.
TEST(LoginFlow, ARefusedMicroblogCheckFreesTheLoginButton) {
    LoginFlow flow(10003);
    ASSERT_EQ(flow.press(LOGIN_BUTTON_ACCOUNT, "me@blog", "pw").step, LOGIN_STEP_CHECK_MICROBLOG);
    EXPECT_EQ(flow.press(LOGIN_BUTTON_ACCOUNT, "me@blog", "pw").step, LOGIN_STEP_NOTHING);
    flow.microblogRefused();
    EXPECT_FALSE(flow.isLogin());
    EXPECT_EQ(flow.press(LOGIN_BUTTON_ACCOUNT, "me@blog", "pw").step, LOGIN_STEP_CHECK_MICROBLOG);

    // This answers the second check, whose press has just set the guard again. Acceptance leads to
    // the same run step as an own account, but with 250 ms instead of 200 and its own wait text.
    const tag_login_step accepted = flow.microblogAccepted();
    EXPECT_EQ(accepted.step, LOGIN_STEP_RUN_ACCOUNT);
    EXPECT_EQ(accepted.delayMs, 250);
    EXPECT_EQ(accepted.message, "正在登录游戏服务器...");
    EXPECT_EQ(flow.accountRoad(), LOGIN_ROAD_MICROBLOG);
}

TEST(LoginFlow, AnAccountRoadEndsGuestPlay) {
    // After guest play, entering the game by an account must leave the guest's
    // trial-ranch file alone; registering ends in an account login too.
    for (e_login_button button : {LOGIN_BUTTON_ACCOUNT, LOGIN_BUTTON_REGISTER, LOGIN_BUTTON_PLATFORM}) {
        SCOPED_TRACE(button);
        LoginFlow flow(10001);
        flow.press(LOGIN_BUTTON_TRY_PLAY, "", "");
        flow.guestStarted();
        ASSERT_TRUE(flow.isTryPlay());
        // Name and password are empty, so the account button gets no further than the alert here.
        // Guest play must end even then, since the press itself ends it and not a finished login.
        flow.press(button, "", "");
        EXPECT_FALSE(flow.isTryPlay());
    }
}

// The error number matters just when the login failed. With -12 a single-platform flow quits,
// while a multi-platform one stays where it is and returns LOGIN_STEP_NOTHING; the other errors,
// -1 and 3, lead to the retry alert.
TEST(LoginFlow, StorePlatformAnswers) {
    struct Case {
        bool multi;
        bool result;
        int error;
        e_login_step step;
    };
    const Case cases[] = {
        {false, false, -12, LOGIN_STEP_QUIT},
        {true, false, -12, LOGIN_STEP_NOTHING},
        {false, true, 0, LOGIN_STEP_RUN_ACCOUNT},
        {true, true, 0, LOGIN_STEP_RUN_ACCOUNT},
        {false, false, -1, LOGIN_STEP_RETRY_ALERT},
        {true, false, 3, LOGIN_STEP_RETRY_ALERT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.result) + " " + std::to_string(c.error));
        // The multi flow starts on 10001, so the platType() check below shows that a successful
        // store login switches the flow to 10002. The single flow is on 10002 from the start.
        LoginFlow flow(c.multi ? 10001 : 10002, c.multi);
        const tag_login_step s = flow.platformLoginFinished(c.result, c.error);
        EXPECT_EQ(s.step, c.step);
        if (c.step == LOGIN_STEP_RUN_ACCOUNT) {
            EXPECT_EQ(flow.platType(), 10002);
            EXPECT_EQ(flow.accountRoad(), LOGIN_ROAD_STORE_PLATFORM);
            // A successful answer sets the guard without any press before it, so the buttons are
            // blocked during the 200 ms until the account step runs.
            EXPECT_TRUE(flow.isLogin());
            EXPECT_EQ(s.delayMs, 200);
        }
        if (c.step == LOGIN_STEP_RETRY_ALERT) {
            EXPECT_EQ(s.message, "登录故障,是否重新登录?");
        }
    }
    // The argument is the index of the pressed alert button: 0 asks for the store login again, 1
    // quits.
    EXPECT_EQ(LoginFlow::retryAlertButton(0).step, LOGIN_STEP_RELOGIN_PLATFORM);
    EXPECT_EQ(LoginFlow::retryAlertButton(1).step, LOGIN_STEP_QUIT);
}

// The single column holds what errorShow() gives when its second argument is false, and there it
// depends on the type. With true the type no longer counts, and all six types get the plain alert.
TEST(LoginFlow, AccountRoadsAndErrorDisplayByType) {
    struct Case {
        int platType;
        e_login_road road;
        e_login_error_show single;
    };
    const Case cases[] = {
        {10000, LOGIN_ROAD_NONE, LOGIN_ERROR_NO_ALERT},
        {10001, LOGIN_ROAD_OWN, LOGIN_ERROR_PLAIN_ALERT},
        {10002, LOGIN_ROAD_STORE_PLATFORM, LOGIN_ERROR_RETRY_ALERT},
        {10003, LOGIN_ROAD_MICROBLOG, LOGIN_ERROR_NO_ALERT},
        {10004, LOGIN_ROAD_NONE, LOGIN_ERROR_NO_ALERT},
        {10005, LOGIN_ROAD_OWN, LOGIN_ERROR_PLAIN_ALERT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platType);
        EXPECT_EQ(LoginFlow::accountRoad(c.platType), c.road);
        EXPECT_EQ(LoginFlow::errorShow(c.platType, false), c.single);
        EXPECT_EQ(LoginFlow::errorShow(c.platType, true), LOGIN_ERROR_PLAIN_ALERT);
    }
}

// An id of 0 stands for no visit, so a missing file, an empty string, a key without a value and a
// file that can't be parsed all give the same answer and none of them is an error to the caller.
TEST(LoginFlow, GuestVisitIdFromTheGuestFile) {
    tillora::test::TempDir dir;
    EXPECT_EQ(LoginFlow::guestVisitId(dir.path()), 0) << "no file";
    // The value goes in as raw XML, element included, so that a case can also leave the element
    // out. Each call replaces the file of the call before.
    const auto write = [&](const std::string& value) {
        ASSERT_TRUE(writeFileAtomic(dir.path() + "/tryplay.plist",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                    "<key>sq_ch_tryPlayId</key>" + value + "</dict></plist>\n"));
    };
    write("<string>4242</string>");
    EXPECT_EQ(LoginFlow::guestVisitId(dir.path()), 4242);
    EXPECT_EQ(LoginFlow::guestVisitId(dir.path() + "/"), 4242) << "a path ending in a slash";
    write("<string></string>");
    EXPECT_EQ(LoginFlow::guestVisitId(dir.path()), 0);
    write("");
    EXPECT_EQ(LoginFlow::guestVisitId(dir.path()), 0) << "no value";
    // The text breaks off inside the key, so neither the key nor the dict is closed.
    ASSERT_TRUE(writeFileAtomic(dir.path() + "/tryplay.plist", "<plist><dict><key>sq_ch"));
    EXPECT_EQ(LoginFlow::guestVisitId(dir.path()), 0) << "a damaged file";
}
