// Logins and accounts against the local game server: the queries as the server
// received them, the identity stored in the data pool, the accounts saved for
// the login screen (passwords only in the credential store), failure codes
// reported as failures, and the update check that hands over to the resource
// update.
#include "FzClient/data/AccountInfo.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/MD5.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/update/ResConfig.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "Platform/services/CDeviceInfo.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/InputNetFixture.h"
#include "tests/support/UpdateRecorder.h"
#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/ResourceFiles.h"
#include "tools/devserver/lib/Scenario.h"

#include <gtest/gtest.h>

using namespace GEngine;
using devserver::AccountActs;
using devserver::Envelope;
using devserver::RecordedRequest;
using httptest::Recorder;
using tillora::test::ProtocolTestEnv;
using tillora::test::readFile;
using tillora::test::RecordingInput;
using updatetest::RecordingUpdate;
using updatetest::steps;
using Events = std::vector<std::string>;
using Strings = std::vector<std::string>;

namespace {

// Digest and size are taken from the bytes, so the entry matches a file with that content. The
// path must begin with a slash, which is dropped for the address: "/res/good.bin" gives
// "res/good.bin".
tag_res_data resource(const std::string& path, const std::string& bytes) {
    tag_res_data e;
    e.strMd5 = ResConfig::bytesDigest(bytes);
    e.strPath = path;
    e.strUrl = path.substr(1);
    e.uSize = static_cast<uint32_t>(bytes.size());
    return e;
}

class LoginNet : public tillora::test::InputNetFixture {
protected:
    // False both when the store has no password for the user and when it has a different one.
    bool remembered(int system, const std::string& user, const std::string& password) {
        std::string got;
        return store.loadPassword(system, user, got) && got == password;
    }
    // The accounts of a saved list as the file holds them.
    std::vector<Account> savedFile(e_act_sysyem_type system) {
        // Goes to the file and not to the pool, so a test sees what the next start of the client
        // would read.
        const std::string bytes = readFile(CDataPool::s_strCommDataPath + "/" + AccountInfo::getAccountSaveFileName(system));
        return AccountInfo::parseAccountFile(bytes);
    }
    // The delegate writes into the recorder it is given, so a test with a local recorder has to
    // call ResUpdate::stopUpdate before that recorder goes out of scope.
    void installUpdater(Recorder& updates) {
        ResUpdate::getInstance()->setDelegate(new RecordingUpdate(updates));
    }
    // Writes the resource list the client holds; its digest.
    std::string localList(const std::vector<tag_res_data>& entries) {
        // The digest returned is the one a login must send as K. The folder takes a relative path,
        // so the leading slash is cut off.
        std::string bytes;
        EXPECT_TRUE(ResConfig::build("http://127.0.0.1:1/", entries, bytes));
        env.folders().dir().write(std::string(ResConfig::kListPath).substr(1), bytes);
        return MD5::hexOf(bytes);
    }

};

} // namespace

TEST_F(LoginNet, LoginSendsItsKeysStoresTheIdentityAndRemembersOnlyInTheStore) {
    // The space and the ampersand in the password make a missing encoding visible.
    acts.addUser("alice", "pa ss&1", 20005);
    // Even an empty list is a file with a digest, so K is sent; the next test has no list and no
    // K.
    const std::string listMd5 = localList({});
    const std::string device = CDeviceInfo::deviceId(getSavePath());
    ASSERT_TRUE(CDeviceInfo::isDeviceId(device));
    ASSERT_TRUE(request()->userLogin("alice", "pa ss&1", "11901", device.c_str(), true, true));
    EXPECT_EQ(finished(), (Events{"didSuccessLogin"}));

    const RecordedRequest q = lastOf(1001);
    EXPECT_EQ(q.keys(), (Strings{"Act", "C", "Imei", "K", "Pwd", "S", "T", "Usr", "V"}));
    EXPECT_TRUE(q.keysInOrder);
    EXPECT_EQ(q.value("Usr"), "alice");
    EXPECT_EQ(q.value("Pwd"), "pa ss&1");
    // In the raw query the space is + and the ampersand %26; the line above shows that it decodes
    // to what was typed.
    EXPECT_EQ(q.rawValue("Pwd"), "pa+ss%261");
    EXPECT_EQ(q.value("Imei"), device);
    EXPECT_EQ(q.value("K"), listMd5);
    EXPECT_EQ(q.value("T"), "1");
    EXPECT_EQ(q.value("V"), "1211");
    EXPECT_EQ(q.value("S"), "1");
    EXPECT_EQ(q.value("C"), "11901");

    devserver::DevUser alice;
    ASSERT_TRUE(acts.user("alice", alice));
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_loginInfo.strAccount, "alice");
        EXPECT_EQ(p.m_loginInfo.uUserID, 20005u);
        // Compared with the server's own record, since the session and its key are made anew by
        // the login.
        EXPECT_EQ(p.m_loginInfo.strSession, alice.session);
        EXPECT_EQ(p.m_loginInfo.strSessionKey, alice.sessionKey);
        EXPECT_EQ(p.m_myUserInfo.uUserID, 20005u);
        EXPECT_EQ(p.getCurRanchId(), 20005u);
        // The flag comes from the id: 20005 is not below 20000.
        EXPECT_EQ(p.m_guideData.getRegistered(), 1);
        EXPECT_EQ(p.m_nChannel, 11901);
        // The last two arguments of the login, both true here, end up as the two flags of the
        // account entry.
        ASSERT_EQ(p.m_accountInfo.size(ACT_SYS_OWN), 1);
        EXPECT_EQ(p.m_accountInfo.getAccount(0, ACT_SYS_OWN)->bAutoLogin, 1);
        EXPECT_EQ(p.m_accountInfo.getAccount(0, ACT_SYS_OWN)->bPassRem, 1);
    });
    // The file lists the account without its password; the store has it.
    const auto saved = savedFile(ACT_SYS_OWN);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].strName, "alice");
    EXPECT_TRUE(saved[0].strPwd.empty());
    // Searches the raw bytes for the part of the password before its ampersand, so a copy would be
    // found even where the parser does not look.
    EXPECT_EQ(readFile(CDataPool::s_strCommDataPath + "/acc.dat").find("pa ss"), std::string::npos);
    EXPECT_TRUE(remembered(ACT_SYS_OWN, "alice", "pa ss&1"));
}

TEST_F(LoginNet, WithoutRememberThePasswordIsNotKeptAnywhere) {
    acts.addUser("bob", "secret-b", 20006);
    // An earlier password for the same user. Logging in without remembering must take it out, not
    // just refrain from adding a new one.
    ASSERT_TRUE(store.savePassword(ACT_SYS_OWN, "bob", "an older one"));
    ASSERT_TRUE(request()->userLogin("bob", "secret-b", "", nullptr, false, false));
    EXPECT_EQ(finished(), (Events{"didSuccessLogin"}));
    EXPECT_FALSE(store.contains(ACT_SYS_OWN, "bob"));
    const auto saved = savedFile(ACT_SYS_OWN);
    ASSERT_EQ(saved.size(), 1u);
    // The name is still listed for the login screen; what is missing is the password and its flag.
    EXPECT_EQ(saved[0].strName, "bob");
    EXPECT_EQ(saved[0].bPassRem, 0);
    pool([&](CDataPool& p) {
        EXPECT_TRUE(p.m_accountInfo.getAccount(0, ACT_SYS_OWN)->strPwd.empty());
        // An empty channel sends 10000 and leaves the pool's channel alone.
        EXPECT_EQ(p.m_nChannel, CDataPool::kDefaultChannel);
    });
    const RecordedRequest q = lastOf(1001);
    EXPECT_EQ(q.value("C"), "10000");
    // A null device id leaves the key out instead of sending it empty.
    EXPECT_FALSE(q.has("Imei"));
    EXPECT_FALSE(q.has("K")) << "no resource list, no digest";
}

TEST_F(LoginNet, FailedLoginsAreReportedAsFailuresAndChangeNothing) {
    acts.addUser("carol", "right", 20007);
    // One case where the user exists and the password is wrong, one where there is no such user;
    // each has its own code.
    const struct {
        const char* user;
        const char* pwd;
        int code;
    } cases[] = {{"carol", "wrong", AccountActs::kCodeWrongPassword}, {"nobody", "x", AccountActs::kCodeNoSuchUser}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        Recorder r;
        ASSERT_TRUE(requestInto(r)->userLogin(c.user, c.pwd, "", nullptr, true, true));
        ASSERT_TRUE(r.waitGone());
        ASSERT_EQ(r.events().size(), 1u);
        // 16 characters of callback name and space plus the five-digit code, so the server's text
        // is not compared.
        EXPECT_EQ(r.events()[0].substr(0, 21), "didRequestError " + std::to_string(c.code));
    }
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_loginInfo.uUserID, 0u);
        EXPECT_TRUE(p.m_loginInfo.strAccount.empty());
        // Both attempts asked to be remembered, so an empty list shows that the account is saved
        // after success and not when the request is made.
        EXPECT_EQ(p.m_accountInfo.size(ACT_SYS_OWN), 0);
    });
    EXPECT_EQ(store.size(), 0u);
    // The envelope's own toast is not shown: the login screen says it.
    EXPECT_TRUE(env.toasts().empty());
}

TEST_F(LoginNet, StartersWithoutTheirRequiredTextsSendNothing) {
    // Taken before the calls and compared at the end, so requests made while the fixture was set
    // up do not matter.
    const size_t before = env.server()->requestCount();
    EXPECT_FALSE(request()->userLogin("u", nullptr, "", nullptr, false, false));
    EXPECT_FALSE(request()->userLogin(nullptr, "p", "", nullptr, false, false));
    EXPECT_FALSE(request()->userRegister("u", nullptr, "", nullptr, nullptr));
    EXPECT_FALSE(request()->ndUserLogin(nullptr, "s", "", nullptr, nullptr));
    EXPECT_FALSE(request()->bindQvAccount("u", nullptr, "a", "s"));
    EXPECT_FALSE(request()->bindQvAccountForSina(nullptr, "p", true));
    EXPECT_FALSE(request()->createNewQvAccount("a", nullptr, nullptr, "", nullptr));
    EXPECT_FALSE(request()->startMyPassword("old", nullptr));
    EXPECT_FALSE(request()->startFindFriend(nullptr, true));
    // Each went at once, with its delegate, and said nothing.
    EXPECT_TRUE(rec.waitGone(9, std::chrono::milliseconds(0)));
    // The nine refused requests share this recorder; the wait above has a limit of zero, so their
    // delegates must be gone by the time the starters have returned.
    EXPECT_TRUE(rec.events().empty());
    EXPECT_EQ(env.server()->requestCount(), before);
}

TEST_F(LoginNet, RegisterSendsItsKeysAndSavesTheNewAccount) {
    pool([](CDataPool& p) {
        p.m_guideData.parseGuideInfo(nullptr);
    });
    ASSERT_TRUE(request()->userRegister("dora", "pw d", "", "0123456789abcdef0123456789abcdef", "INV-7"));
    const Events e = finished();
    ASSERT_EQ(e.size(), 1u);
    devserver::DevUser dora;
    ASSERT_TRUE(acts.user("dora", dora));
    // The callback carries the name and the new id, twice. The server chooses the id, which is why
    // it is looked up first.
    EXPECT_EQ(e[0], "didSuccessRegister dora " + std::to_string(dora.uid) + " " + std::to_string(dora.uid));
    const RecordedRequest q = lastOf(1000);
    EXPECT_EQ(q.keys(), (Strings{"Act", "C", "Imei", "IvCode", "PType", "Pwd", "Usr", "Version"}));
    EXPECT_EQ(q.value("Pwd"), "pw d");
    // An empty channel goes out as 10000, as it does for a login.
    EXPECT_EQ(q.value("C"), "10000");
    EXPECT_EQ(q.value("Version"), "1211");
    EXPECT_EQ(q.value("PType"), "1");
    EXPECT_EQ(q.value("IvCode"), "INV-7");
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_loginInfo.strAccount, "dora");
        EXPECT_EQ(p.m_loginInfo.uUserID, dora.uid);
        EXPECT_EQ(p.m_myUserInfo.uUserID, dora.uid);
        EXPECT_EQ(p.m_guideData.getRegistered(), 1);
    });
    // Registering puts the account into the saved list although no login followed.
    ASSERT_EQ(savedFile(ACT_SYS_OWN).size(), 1u);
    EXPECT_EQ(savedFile(ACT_SYS_OWN)[0].strName, "dora");
    // Registering remembers no password.
    EXPECT_EQ(store.size(), 0u);

    // A second registration of the name fails as a failure.
    Recorder again;
    // Same name again, this time with an empty invite code and no device id, so the last check can
    // look at the key that must be absent.
    ASSERT_TRUE(requestInto(again)->userRegister("dora", "x", "", nullptr, ""));
    ASSERT_TRUE(again.waitGone());
    ASSERT_EQ(again.events().size(), 1u);
    EXPECT_EQ(again.events()[0].substr(0, 21), "didRequestError " + std::to_string(AccountActs::kCodeNameTaken));
    EXPECT_FALSE(lastOf(1000).has("IvCode")) << "an empty invite code is left out";
}

TEST_F(LoginNet, TheRegisteredFlagFollowsTheUserId) {
    // The two ids sit on either side of the limit: 19999 counts as a guest's, 20000 as registered.
    acts.addUser("low", "p", 19999);
    acts.addUser("high", "p", 20000);
    for (const auto& c : {std::make_pair("low", 0), std::make_pair("high", 1)}) {
        SCOPED_TRACE(c.first);
        Recorder r;
        ASSERT_TRUE(requestInto(r)->userLogin(c.first, "p", "", nullptr, 0, 0));
        ASSERT_TRUE(r.waitGone());
        pool([&](CDataPool& p) {
            EXPECT_EQ(p.m_guideData.getRegistered(), c.second);
        });
    }
}

TEST_F(LoginNet, GuestLoginKeepsItsIdAndMarksTheVisitor) {
    // The guest's id is the caller's, not one the server hands out, and must come back as the user
    // id.
    ASSERT_TRUE(request()->VisitLogin(12345, "2001", nullptr));
    EXPECT_EQ(finished(), (Events{"didSuccessLogin"}));
    const RecordedRequest q = lastOf(1002);
    EXPECT_EQ(q.value("UVID"), "12345");
    // No user name or password is sent, and with neither a device id nor a resource list, no Imei
    // or K.
    EXPECT_EQ(q.keys(), (Strings{"Act", "C", "S", "T", "UVID", "V"}));
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_loginInfo.uUserID, 12345u);
        EXPECT_TRUE(p.m_bVisitLogin);
        // 12345 is below 20000, so a guest does not count as registered.
        EXPECT_EQ(p.m_guideData.getRegistered(), 0);
        EXPECT_EQ(p.m_nChannel, 2001);
    });
}

TEST_F(LoginNet, StorePlatformLoginLinkedAndNot) {
    acts.addUser("erin", "pe", 20010);
    // Tells the server that this platform user belongs to erin, which makes the first login a
    // linked one.
    acts.linkPlatform("uin-1", "erin");
    ASSERT_TRUE(request()->ndUserLogin("uin-1", "sess-1", "", nullptr, "imei-two"));
    // The order matters to the login screen: it hears how the platform user is linked before it
    // hears of the success.
    EXPECT_EQ(finished(), (Events{"didZADererResult 3", "didSuccessLogin"}));
    const RecordedRequest q = lastOf(1101);
    EXPECT_EQ(q.value("AppID"), "10002");
    EXPECT_EQ(q.value("AppSession"), "sess-1");
    // The last argument goes out as Imei.
    EXPECT_EQ(q.value("Imei"), "imei-two");
    pool([&](CDataPool& p) {
        // The player typed neither name nor password; both were taken from the reply for a linked
        // account.
        EXPECT_EQ(p.m_loginInfo.strAccount, "erin");
        EXPECT_EQ(p.m_loginInfo.strPassword, "pe");
        EXPECT_EQ(p.m_loginInfo.uUserID, 20010u);
    });

    Recorder unlinked;
    ASSERT_TRUE(requestInto(unlinked)->ndUserLogin("uin-2", "s", "", nullptr, nullptr));
    ASSERT_TRUE(unlinked.waitGone());
    // Bound to nobody yet: Usr 2, which has the login screen offer the binding screen.
    EXPECT_EQ(unlinked.events(), (Events{"didZADererResult 2", "didSuccessLogin"}));
    pool([&](CDataPool& p) {
        // The server gives an unlinked user a guest's id below 20000, hence the registered flag of
        // 0 on the next line.
        EXPECT_LT(p.m_loginInfo.uUserID, 20000u);
        EXPECT_EQ(p.m_guideData.getRegistered(), 0);
        EXPECT_EQ(p.m_loginInfo.strAccount, "erin") << "name and password stay without Usr 3";
    });
}

TEST_F(LoginNet, MicroblogLoginReadsTheFollowedIdsAndSavesTheAccount) {
    acts.addUser("fay", "pf", 20011);
    acts.linkMicroblog("fay@blog", "blog-pw", "fay");
    // Nothing between two commas counts as the id 0, so "12,,34" becomes 12, 0 and 34 and the
    // later ids keep their places.
    acts.setFollowed("fay@blog", "12,,34");
    // The starter takes no name or password; it reads both from the microblog user in the pool,
    // which therefore has to be filled first.
    pool([](CDataPool& p) {
        p.m_sinaUser.strUserName = "fay@blog";
        p.m_sinaUser.strPassword = "blog-pw";
    });
    ASSERT_TRUE(request()->sinaUserLogin("7"));
    EXPECT_EQ(finished(), (Events{"didZADererResult 3", "didSuccessLogin"}));
    const RecordedRequest q = lastOf(1101);
    EXPECT_EQ(q.value("wname"), "fay@blog");
    EXPECT_EQ(q.value("AppID"), "10003");
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_sinaUser.focusIds(), (std::vector<long long>{12, 0, 34}));
        EXPECT_EQ(p.m_loginInfo.strAccount, "fay");
        EXPECT_EQ(p.m_loginInfo.uUserID, 20011u);
        // The starter was given "7", and the pool still has its default.
        EXPECT_EQ(p.m_nChannel, CDataPool::kDefaultChannel) << "the microblog login keeps no channel";
    });
    const auto saved = savedFile(ACT_SYS_SINA);
    ASSERT_EQ(saved.size(), 1u);
    // The entry is listed under the linked game account, not under the microblog name used to log
    // in.
    EXPECT_EQ(saved[0].strName, "fay");
    EXPECT_EQ(saved[0].bAutoLogin, 1);
    EXPECT_FALSE(store.contains(ACT_SYS_SINA, "fay"));
}

// A failed microblog login ran the update check afterwards, which told the
// shell the login had succeeded.
TEST_F(LoginNet, AFailedMicroblogLoginIsNeverReportedAsSuccess) {
    // Nobody has linked this name, so the server refuses the login.
    pool([](CDataPool& p) {
        p.m_sinaUser.strUserName = "ghost@blog";
        p.m_sinaUser.strPassword = "x";
    });
    ASSERT_TRUE(request()->sinaUserLogin(""));
    const Events without = finished();
    // Exactly one event: a success after the failure would make it two.
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(without[0].substr(0, 21), "didRequestError " + std::to_string(AccountActs::kCodeNoSuchUser));

    // With the update screen in place it still learns the failure's code.
    Recorder updates, second;
    // With an updater in place the result of the login is passed to it as well, which is the path
    // a wrong success would take.
    installUpdater(updates);
    ASSERT_TRUE(requestInto(second)->sinaUserLogin(""));
    ASSERT_TRUE(second.waitGone());
    ASSERT_EQ(second.events().size(), 1u);
    EXPECT_EQ(second.events()[0].substr(0, 16), "didRequestError ");
    // The second number is the login's code, 10000 for a success as in the tests below. Here it
    // must be that of the refusal, or the update screen would carry on as after a good login.
    EXPECT_EQ(steps(updates), (Events{"verify 10000 " + std::to_string(AccountActs::kCodeNoSuchUser)}));
    // The recorder is local to this test, so the updater has to stop before the recorder is gone.
    ResUpdate::stopUpdate();

    // The same for a platform without native screens (AppID 10004, fixed before the starter's).
    env.server()->script(1101, Envelope(1101, AccountActs::kCodeNoSuchUser).dscp("no such player").reply());
    Recorder noNative;
    OSInputRequest* r = requestInto(noNative);
    // Set before the starter runs. The starter must leave it alone, which the last line checks
    // with the 10004 the server received.
    r->setParam("AppID", OSInputRequest::kAppNoNative);
    ASSERT_TRUE(r->ndUserLogin("uin", "s", "", nullptr, nullptr));
    ASSERT_TRUE(noNative.waitGone());
    EXPECT_EQ(noNative.events(), (Events{"didRequestError 20001 no such player"}));
    EXPECT_EQ(lastOf(1101).value("AppID"), "10004");
}

TEST_F(LoginNet, BindingAndCreatingGameAccounts) {
    acts.addUser("gus", "pg", 20012);
    // Binding a store-platform account.
    ASSERT_TRUE(request()->bindQvAccount("gus", "pg", "uin-9", "s9"));
    EXPECT_EQ(finished(), (Events{"didBindAccount 3 200"}));
    // A binding needs no session, since it happens before the player is inside the game.
    EXPECT_EQ(lastOf(1102).keys(), (Strings{"Act", "AppID", "AppSession", "AppUin", "Pwd", "Usr"}));
    EXPECT_EQ(lastOf(1102).value("AppID"), "10002");
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_loginInfo.strAccount, "gus");
        EXPECT_EQ(p.m_loginInfo.uUserID, 20012u);
    });
    // Its next platform login is linked.
    Recorder linked;
    ASSERT_TRUE(requestInto(linked)->ndUserLogin("uin-9", "s9", "", nullptr, nullptr));
    ASSERT_TRUE(linked.waitGone());
    // 3 and not 2: the binding reached the server's records, so the platform user is now known as
    // gus.
    EXPECT_EQ(linked.events(), (Events{"didZADererResult 3", "didSuccessLogin"}));

    // A new game account for another platform login.
    Recorder created;
    ASSERT_TRUE(requestInto(created)->createNewQvAccount("uin-10", "s10", "Nick", "", "dev"));
    ASSERT_TRUE(created.waitGone());
    EXPECT_EQ(created.events(), (Events{"didCreateNewQvAccount 3"}));
    const RecordedRequest q = lastOf(1103);
    EXPECT_EQ(q.value("VisitId"), "0");
    EXPECT_EQ(q.value("Version"), "1211");
    EXPECT_EQ(q.value("AppNick"), "Nick");
    pool([&](CDataPool& p) {
        // The server builds the name from the platform user's id, so the client can have learned
        // it from the reply alone.
        EXPECT_EQ(p.m_loginInfo.strAccount, "nd_uin-10");
        // The password is the server's choice too, so the test can just ask that there is one.
        EXPECT_FALSE(p.m_loginInfo.strPassword.empty());
    });
}

TEST_F(LoginNet, MicroblogBindAndCreateSaveTheGameAccountTheyNamed) {
    acts.addUser("hal", "ph", 20013);
    // Binding and creating, like the login, read the microblog user from the pool.
    pool([](CDataPool& p) {
        p.m_sinaUser.strUserName = "hal@blog";
        p.m_sinaUser.strPassword = "bp";
    });
    ASSERT_TRUE(request()->bindQvAccountForSina("hal", "ph", true));
    EXPECT_EQ(finished(), (Events{"didBindAccount 3 200"}));
    // The flag goes out as the word TRUE, and as FALSE for the request below.
    EXPECT_EQ(lastOf(1102).value("AppFID"), "TRUE");
    ASSERT_EQ(savedFile(ACT_SYS_SINA).size(), 1u);
    EXPECT_EQ(savedFile(ACT_SYS_SINA)[0].strName, "hal");

    // Creating one saves the account the server made, not the one held before.
    pool([](CDataPool& p) {
        p.m_sinaUser.strUserName = "ivy@blog";
    });
    // At this point the pool still names hal from the binding, which is the account a wrong save
    // would write a second time.
    Recorder created;
    ASSERT_TRUE(requestInto(created)->createNewQvAccoutForSina("", false));
    ASSERT_TRUE(created.waitGone());
    EXPECT_EQ(created.events(), (Events{"didCreateNewQvAccount 3"}));
    EXPECT_EQ(lastOf(1103).value("AppFID"), "FALSE");
    const auto saved = savedFile(ACT_SYS_SINA);
    ASSERT_EQ(saved.size(), 2u);
    // The account saved last comes first, and hal moves to the second place. The name is the
    // server's, "wb_" in front of the microblog name.
    EXPECT_EQ(saved[0].strName, "wb_ivy@blog");
    EXPECT_EQ(saved[1].strName, "hal");
}

// The new password was stored as it went into the query, URL-encoded.
TEST_F(LoginNet, PasswordChangeStoresThePasswordAsTyped) {
    acts.addUser("jan", "old one", 20014);
    // Logs in with remembering on, so the store has an entry that the change of password must
    // replace.
    ASSERT_TRUE(request()->userLogin("jan", "old one", "", nullptr, true, true));
    EXPECT_EQ(finished(), (Events{"didSuccessLogin"}));
    Recorder changed;
    ASSERT_TRUE(requestInto(changed)->startMyPassword("old one", "new pw&=%"));
    ASSERT_TRUE(changed.waitGone());
    EXPECT_EQ(changed.events(), (Events{"didMyPassword"}));
    // The encoded form belongs in the query and nowhere else; the server's record, the pool and
    // the store must all have the text as typed.
    EXPECT_EQ(lastOf(3004).rawValue("Pwd2"), "new+pw%26%3D%25");
    devserver::DevUser jan;
    ASSERT_TRUE(acts.user("jan", jan));
    EXPECT_EQ(jan.password, "new pw&=%");
    pool([&](CDataPool& p) {
        EXPECT_EQ(p.m_loginInfo.strPassword, "new pw&=%");
    });
    EXPECT_TRUE(remembered(ACT_SYS_OWN, "jan", "new pw&=%"));
    ASSERT_EQ(savedFile(ACT_SYS_OWN).size(), 1u);
    // The change writes the new password to the store without letting it into the account file.
    EXPECT_TRUE(savedFile(ACT_SYS_OWN)[0].strPwd.empty());

    // The changed password logs in.
    Recorder again;
    // Logging in with the typed text is the final proof; a server or client that kept the encoded
    // form would fail here.
    ASSERT_TRUE(requestInto(again)->userLogin("jan", "new pw&=%", "", nullptr, 1, 1));
    ASSERT_TRUE(again.waitGone());
    EXPECT_EQ(again.events(), (Events{"didSuccessLogin"}));
}

// The server the run command starts reads its players from the scenario.
TEST_F(LoginNet, ScenarioPlayersLogIn) {
    devserver::Scenario scenario;
    ASSERT_TRUE(scenario.parse("<Scenario><Accounts><User name=\"sam\" pwd=\"s pw\" uid=\"20300\" nick=\"Sammy\"/>"
                               "<Update version=\"10000\" md5=\"x\" url=\"http://127.0.0.1:1/c.dat\"/></Accounts></Scenario>"))
        << scenario.error();
    // From here on the server answers account acts with the scenario's player and its update
    // offer.
    devserver::installAccountActs(env.server().server(), scenario);
    Recorder updates;
    installUpdater(updates);
    ASSERT_TRUE(request()->userLogin("sam", "s pw", "", nullptr, false, false));
    // No success is reported, because the offered update takes over; the pool has the identity all
    // the same.
    EXPECT_EQ(finished(), Events{});
    // The numbers are the version on offer and the login's code. They are equal here by chance; a
    // later test offers 1300.
    EXPECT_EQ(steps(updates), (Events{"verify 10000 10000"}));
    EXPECT_EQ(ResUpdate::getInstance()->getCfgValidCode(), ResUpdate::kSourceRequired);
    pool([](CDataPool& p) { EXPECT_EQ(p.m_loginInfo.uUserID, 20300u); });
    // Called here and not left to a teardown, because the recorder is a local of this test.
    ResUpdate::stopUpdate();
}

TEST_F(LoginNet, ASessionLostOnALoginIsTheLoginsOwnFailure) {
    // The same code that brings up the lost-session box for an act inside the game. During a login
    // there is no session to lose, so it goes to the delegate.
    env.server()->script(1001, Envelope(1001, 10003).reply());
    ASSERT_TRUE(request()->userLogin("x", "y", "", nullptr, false, false));
    EXPECT_EQ(finished(), (Events{"didRequestError 10003 Session Exception"}));
    EXPECT_FALSE(env.messageBoxShown());
}

TEST_F(LoginNet, TransportAndFormatFailuresReachTheDelegate) {
    // A reply that arrives in full but is not the game's format, so the transport succeeds and the
    // parser is what fails.
    env.server()->script(1001, devserver::Reply::raw("<html>not the game</html>"));
    ASSERT_TRUE(request()->userLogin("x", "y", "", nullptr, false, false));
    EXPECT_EQ(finished(), (Events{"xmlBaseFormatError xml Harrowby tag error"}));

    // With the server stopped the connection itself fails, which has a callback of its own.
    env.server().stop();
    Recorder down;
    ASSERT_TRUE(requestInto(down)->userLogin("x", "y", "", nullptr, 0, 0));
    ASSERT_TRUE(down.waitGone());
    ASSERT_EQ(down.events().size(), 1u);
    EXPECT_EQ(down.events()[0], "didFailWithError 7 [52307]");
    EXPECT_TRUE(env.toasts().empty());
}

// ---- the update check ----

class LoginUpdateNet : public LoginNet {
protected:
    // Leaves the client intact: one resource file on disk and a list whose digest and size match
    // it. Each test then changes just the part it is about.
    void SetUp() override {
        LoginNet::SetUp();
        acts.addUser("kim", "pk", 20020);
        good = httptest::noise(3000, 31);
        const std::string path = getRunPath() + "/res/good.bin";
        env.folders().dir().write("res/good.bin", good);
        listMd5 = localList({resource("/res/good.bin", good)});
        installUpdater(updates);
    }
    // The updater's delegate reports into members of this fixture.
    void TearDown() override { ResUpdate::stopUpdate(); }
    // Gives back the delegate's events. An empty list means that the login went through to the
    // update and the login screen was told nothing.
    Events login() {
        Recorder r;
        EXPECT_TRUE(requestInto(r)->userLogin("kim", "pk", "", nullptr, 0, 0));
        EXPECT_TRUE(r.waitGone());
        return r.events();
    }
    // The list still describes 3000 bytes, so five bytes fail by size as well as by digest.
    void damage() { env.folders().dir().write("res/good.bin", "short"); }

    // The content of the intact file, and the digest of the list that names it, which the client
    // sends as K.
    std::string good, listMd5;
    Recorder updates;
};

TEST_F(LoginUpdateNet, NoUpAndIntactFilesReportTheLogin) {
    // With no offer and no damage the updater is asked and has nothing to do, so the login screen
    // gets its success.
    EXPECT_EQ(login(), (Events{"didSuccessLogin"}));
    EXPECT_EQ(steps(updates), (Events{"verify 10000 10000"}));
}

// Damaged files without "Up" left the update screen thinking all was well.
TEST_F(LoginUpdateNet, NoUpAndDamagedFilesHandTheUpdateOverAsRequired) {
    damage();
    EXPECT_EQ(login(), Events{});
    // The updater hears the same as for intact files; the difference lies in its code and step,
    // checked next.
    EXPECT_EQ(steps(updates), (Events{"verify 10000 10000"}));
    ResUpdate* u = ResUpdate::getInstance();
    EXPECT_EQ(u->getCfgValidCode(), ResUpdate::kSourceRequired);
    // Straight to the files: the list on the client is sound, so it need not be fetched first.
    EXPECT_EQ(u->getUpdateStep(), UPDATE_STEP_FILES);
    ASSERT_EQ(u->getVecBadRes().size(), 1u);
    EXPECT_EQ(u->getVecBadRes()[0].strFileName, "good.bin");
}

TEST_F(LoginUpdateNet, UpWithNothingToDoFinishesTheUpdate) {
    devserver::UpdateOffer offer;
    // The offer names the very list the client holds, so there is no newer one to fetch.
    offer.listMd5 = listMd5;
    acts.setUpdateOffer(offer);
    EXPECT_EQ(login(), Events{});
    // "done" comes in the place of the delegate's success: once there is an offer, the updater
    // finishes the login.
    EXPECT_EQ(steps(updates), (Events{"verify 10000 10000", "done"}));

    // The same with a damaged file: the files are fetched, as required.
    damage();
    // The recorder keeps the first login's events, so the second is read from this position on.
    const size_t mark = updates.events().size();
    EXPECT_EQ(login(), Events{});
    // No "done" this time, because the damaged file has to be fetched before the update can
    // finish.
    EXPECT_EQ(steps(updates, mark), (Events{"verify 10000 10000"}));
    EXPECT_EQ(ResUpdate::getInstance()->getCfgValidCode(), ResUpdate::kSourceRequired);
    EXPECT_EQ(ResUpdate::getInstance()->getUpdateStep(), UPDATE_STEP_FILES);
}

TEST_F(LoginUpdateNet, OfferedUpdateStartsFromTheListUrlEvenWhenFilesAreIntact) {
    devserver::UpdateOffer offer;
    offer.version = 1300;
    // Different from the client's digest, which is what makes the list outdated and brings the
    // list's address into play.
    offer.listMd5 = "not what the client holds";
    // What the server answers when the digests differ. It must come back as the updater's code, so
    // that the player may decline.
    offer.outdatedSource = ResUpdate::kSourceOffered;
    offer.listUrl = env.server().url("/update/config.dat");
    offer.baseUrl = env.server().url("/update/priority/");
    acts.setUpdateOffer(offer);
    EXPECT_EQ(login(), Events{});
    EXPECT_EQ(steps(updates), (Events{"verify 1300 10000"}));
    ResUpdate* u = ResUpdate::getInstance();
    EXPECT_EQ(u->getCfgValidCode(), ResUpdate::kSourceOffered);
    EXPECT_EQ(u->getServerVersion(), 1300);
    // The new list comes first, since it decides which files are needed. The intact local file
    // does not shorten this.
    EXPECT_EQ(u->getUpdateStep(), UPDATE_STEP_CONFIG);
}

// A player logs in against the local game server and the resources update
// from it; the next login finds them current.
TEST_F(LoginUpdateNet, LoginThenUpdateFromTheServerThenLoginAgain) {
    devserver::ResourceFiles files;
    files.serve(env.server().server(), "/update/");
    // Other seeds than the fixture's 31, so the new good.bin really differs from the one on disk.
    const std::string fresh = httptest::noise(9000, 32), added = httptest::noise(100, 33);
    // One file that replaces an existing one and one that is new, in a folder below /res.
    const std::string newList = devserver::ResourceFiles::buildList(
        env.server().url("/update/files/"), {{"/res/good.bin", "good.bin", fresh}, {"/res/sub/added.bin", "added.bin", added}});
    files.put("/update/config.dat", newList);
    files.put("/update/files/good.bin", fresh);
    files.put("/update/files/added.bin", added);
    devserver::UpdateOffer offer;
    offer.listMd5 = MD5::hexOf(newList);
    offer.listUrl = env.server().url("/update/config.dat");
    acts.setUpdateOffer(offer);

    EXPECT_EQ(login(), Events{});
    EXPECT_EQ(steps(updates), (Events{"verify 10000 10000"}));
    // The login still sends the old list's digest; that it differs from the offer's is what starts
    // the update.
    EXPECT_EQ(lastOf(1001).value("K"), listMd5);
    // The login just prepares the update. Fetching begins with this call, after which the steps
    // follow without further calls.
    ResUpdate::getInstance()->startUpdateCfg();
    ASSERT_TRUE(updates.waitEvent("done"));
    // The order to keep: the list first, then each file with its size at the start and its name at
    // the end, then "all" after the last file, then "done".
    EXPECT_EQ(steps(updates), (Events{"verify 10000 10000", "config", "start good.bin 9000", "finish good.bin",
                                      "start added.bin 100", "finish added.bin", "all", "done"}));
    // Compared inside EXPECT_TRUE, so a failure does not print 9000 bytes of noise.
    EXPECT_TRUE(readFile(getRunPath() + "/res/good.bin") == fresh);
    EXPECT_TRUE(readFile(getRunPath() + "/res/sub/added.bin") == added);
    ResUpdate::stopUpdate();
    // Waits until the first delegate is gone, so none of its late events can mix with those of the
    // next one.
    ASSERT_TRUE(updates.waitGone());

    Recorder next;
    installUpdater(next);
    EXPECT_EQ(login(), Events{});
    // The new digest shows that the fetched list was stored in place of the old one. The offer is
    // unchanged, but now it matches.
    EXPECT_EQ(lastOf(1001).value("K"), MD5::hexOf(newList));
    EXPECT_EQ(steps(next), (Events{"verify 10000 10000", "done"}));
    // Must come before the end of the test: its recorder is a local and is gone by the time
    // TearDown runs.
    ResUpdate::stopUpdate();
}
