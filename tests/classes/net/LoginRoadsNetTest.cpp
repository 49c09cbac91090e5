// The login roads against the local game server: each press of the login screen
// as LoginFlow answers it, the delayed step sent through LoginFlow::send, and the
// act and keys the server recorded. A second press while a login starts sends
// nothing.
#include "Classes/LoginFlow.h"

#include "FzCore/base/AppPath.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/CDeviceInfo.h"
#include "tests/support/InputNetFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;
using devserver::RecordedRequest;

namespace {

// Stands in for the login screen around a LoginFlow: a test presses, gets a step back, and run()
// turns that step into a road and a request. The guard against a second press is thus tested
// without a view or a timer.
class LoginRoadsNet : public tillora::test::InputNetFixture {
protected:
    // What the screen does with a step: the delayed login is sent at once
    // here (the delay is the screen's timer). True when a request went out.
    bool run(LoginFlow& flow, const tag_login_step& step, tag_login_values values) {
        e_login_road road = LOGIN_ROAD_NONE;
        // An account step doesn't name its road; the flow picks it from its platform type. Steps
        // such as LOGIN_STEP_NOTHING or LOGIN_STEP_CHECK_MICROBLOG leave before a request is made
        // and don't change the flow.
        if (step.step == LOGIN_STEP_RUN_ACCOUNT) {
            road = flow.accountRoad();
        } else if (step.step == LOGIN_STEP_RUN_GUEST) {
            road = LOGIN_ROAD_GUEST;
            flow.guestStarted();
        } else {
            return false;
        }
        // The recorder lives in this call, so waitGone() must come before the return, or the
        // request could outlive the object it reports to.
        httptest::Recorder done;
        const bool sent = LoginFlow::send(requestInto(done), road, values);
        if (road != LOGIN_ROAD_GUEST) flow.accountStarted();
        EXPECT_TRUE(values.password.empty()) << "the typed password is wiped";
        EXPECT_TRUE(done.waitGone());
        return sent;
    }
    tag_login_values typed(const std::string& name, const std::string& password) {
        tag_login_values v;
        v.name = name;
        v.password = password;
        v.remember = true;
        v.channel = "11901";
        v.deviceId = CDeviceInfo::deviceId(getSavePath());
        return v;
    }
};

} // namespace

TEST_F(LoginRoadsNet, OwnAccountSends1001WithItsKeys) {
    acts.addUser("demo", "demo1234", 20005);
    for (int platType : {10001, 10005}) {
        SCOPED_TRACE(platType);
        LoginFlow flow(platType);
        const tag_login_values values = typed("demo", "demo1234");
        // Both presses are made before either step is run, so it is press() itself that has to
        // close the guard, not the sending.
        const tag_login_step first = flow.press(LOGIN_BUTTON_ACCOUNT, values.name, values.password);
        // The second press comes within the delay, before the first has run.
        const tag_login_step second = flow.press(LOGIN_BUTTON_ACCOUNT, values.name, values.password);
        // The server keeps its records across the loop, so the count is taken relative to this
        // pass: 0 to 1 for 10001, then 1 to 2 for 10005.
        const size_t before = env.server()->requestsFor(1001).size();
        EXPECT_TRUE(run(flow, first, values));
        EXPECT_FALSE(run(flow, second, values));
        ASSERT_EQ(env.server()->requestsFor(1001).size(), before + 1) << "the second press sent nothing";
        const RecordedRequest q = lastOf(1001);
        EXPECT_EQ(q.value("Usr"), "demo");
        EXPECT_EQ(q.value("Pwd"), "demo1234");
        EXPECT_EQ(q.value("C"), "11901");
        EXPECT_EQ(q.value("Imei"), values.deviceId);
        EXPECT_FALSE(flow.isLogin());
    }
}

TEST_F(LoginRoadsNet, GuestSends1002WithTheGuestFilesId) {
    tillora::test::TempDir docs;
    // Each call makes a new flow, so the guard closed by the first guest doesn't block the second,
    // and reads the visit id again, so a file written between the calls counts. The checks are
    // EXPECT because ASSERT can't be used in a lambda that returns a value.
    const auto guest = [&](const tag_login_values& base) {
        LoginFlow flow(10001);
        const tag_login_step step = flow.press(LOGIN_BUTTON_TRY_PLAY, "", "");
        EXPECT_EQ(flow.press(LOGIN_BUTTON_TRY_PLAY, "", "").step, LOGIN_STEP_NOTHING);
        tag_login_values v = base;
        v.visitId = LoginFlow::guestVisitId(docs.path());
        EXPECT_TRUE(run(flow, step, v));
        EXPECT_TRUE(flow.isTryPlay());
        return lastOf(1002);
    };
    const tag_login_values base = typed("", "");
    EXPECT_EQ(guest(base).value("UVID"), "0") << "no guest file: a new trial ranch";
    ASSERT_TRUE(writeFileAtomic(LoginFlow::guestFilePath(docs.path()),
                                "<plist version=\"1.0\"><dict><key>sq_ch_tryPlayId</key>"
                                "<string>10001</string></dict></plist>"));
    const RecordedRequest q = guest(base);
    EXPECT_EQ(q.value("UVID"), "10001");
    EXPECT_EQ(q.value("C"), "11901");
    // Two calls, two requests: the extra press in each call added none.
    EXPECT_EQ(env.server()->requestsFor(1002).size(), 2u);
}

TEST_F(LoginRoadsNet, StorePlatformSends1101AfterThePlatformsLogin) {
    acts.addUser("erin", "pe", 20010);
    acts.linkPlatform("uin-7", "erin");
    LoginFlow flow(10002);
    ASSERT_EQ(flow.press(LOGIN_BUTTON_PLATFORM, "", "").step, LOGIN_STEP_OPEN_PLATFORM);
    const tag_login_step step = flow.platformLoginFinished(true, 0);
    EXPECT_EQ(flow.platformLoginFinished(true, 0).step, LOGIN_STEP_NOTHING) << "a second notification";
    // Name and password stay empty on this road; the player is known by the platform's uin and
    // session alone.
    tag_login_values v = typed("", "");
    v.platformUin = "uin-7";
    v.platformSession = "sess-7";
    v.platformNick = "Erin";
    EXPECT_TRUE(run(flow, step, v));
    ASSERT_EQ(env.server()->requestsFor(1101).size(), 1u);
    const RecordedRequest q = lastOf(1101);
    EXPECT_EQ(q.value("AppID"), "10002");
    EXPECT_EQ(q.value("AppUin"), "uin-7");
    EXPECT_EQ(q.value("AppSession"), "sess-7");
    EXPECT_EQ(q.value("Imei"), v.deviceId);
}

TEST_F(LoginRoadsNet, MicroblogSends1101AfterTheCredentialCheck) {
    acts.addUser("fay", "pf", 20011);
    acts.linkMicroblog("fay@blog", "blog-pw", "fay");
    // The microblog name in the request comes from the pool, not from the values: run() below gets
    // an empty name, yet "wname" is "fay@blog". The pool must be filled before the step is run.
    pool([](CDataPool& p) {
        p.m_sinaUser.strUserName = "fay@blog";
        p.m_sinaUser.strPassword = "blog-pw";
    });
    LoginFlow flow(10003);
    ASSERT_EQ(flow.press(LOGIN_BUTTON_ACCOUNT, "fay@blog", "blog-pw").step, LOGIN_STEP_CHECK_MICROBLOG);
    EXPECT_FALSE(run(flow, flow.press(LOGIN_BUTTON_ACCOUNT, "fay@blog", "blog-pw"), typed("", "")));
    EXPECT_TRUE(env.server()->requestsFor(1101).empty()) << "nothing before the check answers";
    // Only the step returned by microblogAccepted() leads to a request; the steps from the two
    // presses don't.
    EXPECT_TRUE(run(flow, flow.microblogAccepted(), typed("", "")));
    const RecordedRequest q = lastOf(1101);
    EXPECT_EQ(q.value("AppID"), "10003");
    EXPECT_EQ(q.value("wname"), "fay@blog");
}

TEST_F(LoginRoadsNet, ATypeWithoutARoadSendsNothing) {
    tag_login_values v = typed("demo", "demo1234");
    // send() wipes the password even when it has no road to send on, so a refused login leaves no
    // typed password behind.
    EXPECT_FALSE(LoginFlow::send(request(), LOGIN_ROAD_NONE, v));
    EXPECT_TRUE(v.password.empty());
    EXPECT_TRUE(rec.waitGone()) << "the request is deleted";
    EXPECT_EQ(env.server()->requestCount(), 0u);
}
