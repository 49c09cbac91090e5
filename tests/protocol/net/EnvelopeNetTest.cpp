// Whole requests through real sockets to the local game server: the query and
// its signature as the server checks them, the reply envelope and its result
// codes, the bookkeeping of a successful reply and the error displays.
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CommonReply.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/ProtocolTestEnv.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/SignatureRule.h"
#include "tests/support/GbkText.h"
#include "tests/support/Xml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <tinyxml.h>

using namespace GEngine;
using tillora::test::gbk;
using devserver::Envelope;
using devserver::Reply;
using tillora::test::FixtureServer;
using tillora::test::ProbeRequest;
using tillora::test::ProtocolTestEnv;
using tillora::test::RequestProbe;
using tillora::test::TestLanguage;
using Strings = std::vector<std::string>;

namespace {

// Stands for an ordinary act in these tests, as opposed to the login acts, which are signed
// differently and show a lost session in another way.
const e_act_code kHarvest = static_cast<e_act_code>(3503);

// Sets all three login values under the pool's lock, the way the tests here read them back.
void setSession(uint32_t uid, const std::string& session, const std::string& key) {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool::getInsance()->setLoginSession(uid, session, key);
}

// Every test gets a new environment with its own server, so scripted replies, recorded requests
// and toasts do not carry over from one test to the next.
class EnvelopeNet : public ::testing::Test {
protected:
    explicit EnvelopeNet(const TestLanguage::Texts& texts = {{20001, ""}}) : env(texts) {}
    // If the server did not start, the fatal failure keeps the test body from running, and the
    // test fails for the real reason instead of with a network error.
    void SetUp() override { ASSERT_TRUE(env.server().ok()); }
    // A shorthand for the part that takes scripted replies and records requests. Settings, the
    // port and the expected game parameter are reached through env.server() instead.
    devserver::DevServer& server() { return env.server().server(); }

    ProtocolTestEnv env;
};

TEST_F(EnvelopeNet, SuccessfulReplyReachesTheFamilyWithItsResult) {
    setSession(20001, "old-session", "old-key");
    // Queues the reply that the next request of this act gets. It carries a new session and key,
    // so the test can tell which of the two pairs was sent and which one was stored.
    server().script(kHarvest, Envelope(kHarvest).session("new-session", "new-key").uid(20001).result("<Exp>15</Exp>").reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.setParam("ID", 7); }, &probe));

    EXPECT_EQ(probe->parseCount(), 1);
    // The family gets the whole Result element, the success code included, with the given content
    // after it.
    EXPECT_EQ(probe->resultXml(), "<Result><Error><Code>10000</Code></Error><Exp>15</Exp></Result>");
    EXPECT_EQ(probe->uid(), 20001u);
    EXPECT_EQ(probe->session(), "new-session");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strSessionKey, "new-key");
        // The stamp counts successful replies: it is 1 after this one, 3 after three of them in
        // the frame test, and stays 0 after a reply of the wrong act.
        EXPECT_EQ(NavigateAction::s_nFrameStt, 1);
    }
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The request still carries the old session, as the new one came with its reply. The keys are
    // in byte order, which is why SKey stands before Session: a capital K sorts before a small e.
    EXPECT_EQ(requests[0].query, "Act=3503&ID=7&SKey=old-key&Session=old-session&UID=20001");
    EXPECT_TRUE(requests[0].keysInOrder);
    EXPECT_TRUE(env.toasts().empty());
    // Its delegates hold view guards: the request goes while the frame thread
    // cannot be changing the views.
    EXPECT_TRUE(probe->wasReleasedUnderGameLock());
}

// One fixed case, byte for byte: sorted keys, the first value of a key set twice,
// the guide's keys, free text and a raw byte encoded, and the signature over the
// exact text sent, checked by the server with its own MD5.
TEST_F(EnvelopeNet, QueryTextAndSignatureAreExactAndPassTheServersCheck) {
    // Turns signing on; without it the query goes out with no Qv, as a test below shows.
    g_encrypt = 1;
    setSession(20001, "S3ss/on+1", "K&ey");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        // While the guide runs, its two values join the query as UVID=77 and Step=3.
        pool->m_guideData.setRunning(true);
        tillora::test::parseGuideVisit(pool->m_guideData, "77", "3");
        pool->setParam(CDataPool::PARAM_SIGNATURE, 2005);
    }
    // Client and server must agree on this parameter, as it goes into the signature. A difference
    // is refused as a bad signature, which the next test provokes.
    env.server().setGameParam(2005);
    server().script(kHarvest, Envelope(kHarvest).reply());
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) {
        r.setParam("Name", "A b&c=d");
        r.setParam("Num", 12);
        r.setParam("Num", 99);
        r.setParam("Msg", "\xFF");
        r.setParam("Zone", -3);
        r.setParam("IDs", "1,2,3,");
    }));

    // Commas become %2C, the blank a plus sign, "&" %26, "=" %3D, "/" %2F and a real plus %2B,
    // while the minus of -3 stays as it is. Num was set to 12 and then to 99, and 12 is sent.
    const std::string query =
        "Act=3503&IDs=1%2C2%2C3%2C&Msg=%FF&Name=A+b%26c%3Dd&Num=12&SKey=K%26ey&Session=S3ss%2Fon%2B1&Step=3"
        "&UID=20001&UVID=77&Zone=-3";
    // Two rounds of MD5: the hex text of the query's hash gets a fixed text appended that has the
    // parameter 2005 in its middle, and the result is hashed again. The hash covers the encoded
    // query, so a different way of encoding one character changes the signature.
    const std::string signature = devserver::md5Hex(devserver::md5Hex(query) + "Tq7#zP2005k2!W");
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u);
    // Qv is appended last and does not take part in the sorting, since it is computed over
    // everything in front of it.
    EXPECT_EQ(requests[0].query, query + "&Qv=" + signature);
    EXPECT_TRUE(requests[0].keysInOrder);
    EXPECT_TRUE(requests[0].hasSignature);
    EXPECT_TRUE(requests[0].signatureOk);
    // value() gives the decoded form, so these lines check that the encoding can be reversed, the
    // raw byte included.
    EXPECT_EQ(requests[0].value("Name"), "A b&c=d");
    EXPECT_EQ(requests[0].value("Msg"), "\xFF");
    EXPECT_EQ(requests[0].value("Session"), "S3ss/on+1");
    EXPECT_TRUE(env.toasts().empty());
}

// The login acts are signed before the scene parameters are loaded, with
// parameter 19 at its start value, which the server expects there; other acts
// carry the loaded value, and a server expecting another one refuses them.
TEST_F(EnvelopeNet, LoginActsAreSignedWithTheStartValueOfParameter19) {
    g_encrypt = 1;
    server().script(ACT_LOGIN, Envelope(ACT_LOGIN).reply());
    ASSERT_TRUE(env.run(ACT_LOGIN));
    auto login = server().requestsFor(ACT_LOGIN);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_TRUE(login[0].signatureOk);
    // The start value is 30, written with four digits as 0030 in the signed text. The server
    // accepts it for a login although neither side has been told a parameter yet.
    EXPECT_EQ(login[0].rawValue("Qv"), devserver::md5Hex(devserver::md5Hex(login[0].signedText()) + "Tq7#zP0030k2!W"));

    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->setParam(CDataPool::PARAM_SIGNATURE, 2005);
    }
    env.server().setGameParam(2005);
    server().script(kHarvest, Envelope(kHarvest).reply());
    ASSERT_TRUE(env.run(kHarvest));
    // Now the server alone moves on to 2030 while the client still signs with 2005. No reply is
    // scripted for this run, because the server turns the request down by itself.
    env.server().setGameParam(2030);
    ASSERT_TRUE(env.run(kHarvest));

    auto acts = server().requestsFor(kHarvest);
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_TRUE(acts[0].signatureOk);
    EXPECT_FALSE(acts[1].signatureOk);
    EXPECT_EQ(acts[1].problem, "bad signature");
    // One toast for the three requests, holding the server's text for the refused one, converted
    // to GBK as the client holds it.
    EXPECT_EQ(env.toasts(), Strings{gbk(devserver::ServerTexts::say(devserver::ServerTexts::QueryBadSignature).utf8())});
}

// Without "/res/user.xml": server index 1, compressed replies asked for, no
// signature.
TEST_F(EnvelopeNet, WithoutUserXmlTheClientTalksToIndexOneAsksForGzipAndDoesNotSign) {
    server().script(kHarvest, Envelope(kHarvest).reply());
    ASSERT_TRUE(env.run(kHarvest));
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/index.php");
    EXPECT_EQ(requests[0].header("accept-encoding"), "gzip,deflate");
    EXPECT_FALSE(requests[0].hasSignature);
    // The recorded target is the whole URL and not just the path, here without a proxy too.
    EXPECT_EQ(requests[0].target, server().url("/index.php") + "?" + requests[0].query);

    // The other index leads to another path of the same server, and with g_gzip at 0 the header is
    // left out, which header() reports as an empty string.
    g_urlID = 2;
    g_gzip = 0;
    server().script(kHarvest, Envelope(kHarvest).reply());
    ASSERT_TRUE(env.run(kHarvest));
    requests = server().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/tillora/index.php");
    EXPECT_EQ(requests[1].header("accept-encoding"), "");
}

// With the data pool's proxy set, the request goes to the proxy with the
// server's whole URL as its target; the server's host is never looked up.
TEST_F(EnvelopeNet, ProxyGetsTheWholeUrl) {
    // Names under .invalid are reserved never to resolve, so a reply can arrive only if the client
    // leaves the lookup to the proxy.
    env.server().settings().set("server_url_1", "http://game.invalid/index.php");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The local server plays the proxy: it gets the request meant for the other host and
        // answers it itself.
        CDataPool::getInsance()->setProxy("127.0.0.1", static_cast<uint32_t>(env.server().port()));
    }
    server().script(kHarvest, Envelope(kHarvest).reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, nullptr, &probe));
    EXPECT_EQ(probe->parseCount(), 1);
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u);
    // No session was set, so the act is the whole query. The Host header below names the game's
    // server and not the proxy.
    EXPECT_EQ(requests[0].target, "http://game.invalid/index.php?Act=3503");
    EXPECT_EQ(requests[0].header("host"), "game.invalid");
    EXPECT_EQ(requests[0].header("proxy-connection"), "keep-alive");
}

// A family may fix "Act" itself: the first value of a key stays.
TEST_F(EnvelopeNet, AnActSetByTheFamilyStaysInTheQuery) {
    // Two act numbers are in play: the server finds its reply by the 1081 in the query, while the
    // client compares the act in the reply with the one the request was made for, 3503.
    server().script(1081, Envelope(kHarvest).reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.setParam("Act", 1081); }, &probe));
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].value("Act"), "1081");
    EXPECT_EQ(probe->parseCount(), 1);
}

// A row gives the act sent, the server's reply and the exact toasts expected. An empty list means
// that the failure must stay silent.
struct FailureCase {
    const char* name;
    e_act_code act;
    Reply reply;
    Strings toasts;
};

// The failure table of the envelope, one reply each through the server; none
// reaches the family, every one hides the waiting view.
TEST(EnvelopeNetFailures, FailureTable) {
    const std::string busy = "\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8\xE5\xBF\x99";  // UTF-8 of the server's text
    // A toast like [53373] is the number of the text shown, so the rows fix which text is chosen
    // and not its wording. A reply whose form or act is wrong gives 53373. Otherwise a code with a
    // text of its own (20001) wins over the server's Dscp, a code without one (20002) shows the
    // Dscp, and with no usable Dscp nothing appears.
    const std::vector<FailureCase> cases = {
        {"not XML", kHarvest, Reply::raw("this is no XML <"), {"[53373]"}},
        {"an empty body", kHarvest, Reply::raw(""), {"[53373]"}},
        {"another root", kHarvest, Reply::raw("<Farm><Act>3503</Act><Result/></Farm>"), {"[53373]"}},
        {"no Result", kHarvest, Reply::raw("<Tillora><Act>3503</Act></Tillora>"), {"[53373]"}},
        {"no result code", kHarvest, Reply::raw("<Tillora><Act>3503</Act><Result><Dscp>x</Dscp></Result></Tillora>"),
         {"[53373]"}},
        {"another act", kHarvest, Envelope(1001).reply(), {"[53373]"}},
        {"no act", kHarvest, Envelope(kHarvest).withoutAct().reply(), {"[53373]"}},
        {"lost session on login", ACT_LOGIN, Envelope(ACT_LOGIN, 10003).reply(), {"[10003]"}},
        {"lost session on a linked login", ACT_LOGIN_LINKED_2, Envelope(ACT_LOGIN_LINKED_2, 10003).reply(), {"[10003]"}},
        {"server text", kHarvest, Envelope(kHarvest, 90001).dscp(busy).reply(), {gbk(busy)}},
        {"server text, empty", kHarvest, Envelope(kHarvest, 90001).reply(), {}},
        {"code with a text of its own", kHarvest, Envelope(kHarvest, 20001).dscp(busy).reply(), {"[20001]"}},
        {"unknown code", kHarvest, Envelope(kHarvest, 20002).dscp(busy).reply(), {gbk(busy)}},
        {"unknown code, no text", kHarvest, Envelope(kHarvest, 20002).reply(), {}},
        {"not valid UTF-8", kHarvest, Envelope(kHarvest, 20002).dscp("\xC3(").reply(), {}},
        {"HTTP 500 with a good envelope", kHarvest, [] {
             // The HTTP status does not decide: with 500 the envelope is still read, and its code
             // 20001 picks the text just as it does with a normal status.
             Reply r = Envelope(kHarvest, 20001).reply();
             r.status = 500;
             return r;
         }(), {"[20001]"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new environment for each row, so that the toasts, the waiting view and the message box
        // of one row cannot satisfy or spoil the next.
        ProtocolTestEnv local({{20001, ""}});
        ASSERT_TRUE(local.server().ok());
        local.server()->script(c.act, c.reply);
        std::shared_ptr<RequestProbe> probe;
        // autoWait puts the waiting view up; without it the check below that the view is gone
        // would prove nothing.
        ASSERT_TRUE(local.run(c.act, [](ProbeRequest& r) { r.autoWait(true); }, &probe));
        EXPECT_EQ(probe->parseCount(), 0);
        EXPECT_EQ(local.toasts(), c.toasts);
        EXPECT_FALSE(local.waitingShown());
        EXPECT_FALSE(local.messageBoxShown());
        EXPECT_EQ(ExitCode::s_RetCode.load(), 0);
    }
}

// Without a text of its own for 10003 the login gets the envelope's.
TEST(EnvelopeNetTexts, LostSessionOnLoginWithoutItsTextShowsSessionException) {
    // The second argument names the texts that the test language must not have, here the one for
    // 10003.
    ProtocolTestEnv env({}, {10003});
    ASSERT_TRUE(env.server().ok());
    env.server()->script(ACT_LOGIN, Envelope(ACT_LOGIN, 10003).reply());
    ASSERT_TRUE(env.run(ACT_LOGIN));
    EXPECT_EQ(env.toasts(), Strings{"Session Exception"});
}

TEST_F(EnvelopeNet, LostSessionOnAnActShowsTheBoxEachTimeAndItsButtonLeavesTheGame) {
    server().script(kHarvest, Envelope(kHarvest, 10003).reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.autoWait(true); }, &probe));
    EXPECT_EQ(probe->parseCount(), 0);
    EXPECT_TRUE(env.messageBoxShown());
    EXPECT_EQ(env.messageBoxTitle(), "[53324]");
    EXPECT_EQ(env.messageBoxText(), "[52404]");
    EXPECT_FALSE(env.waitingShown());
    EXPECT_TRUE(env.toasts().empty());
    // The reply alone does not end the game: the exit code is still 0 while the box stands and
    // becomes 1 with the click on its button.
    EXPECT_EQ(ExitCode::s_RetCode.load(), 0);

    env.clickMessageBoxButton();
    EXPECT_FALSE(env.messageBoxShown());
    EXPECT_EQ(ExitCode::s_RetCode.load(), 1);

    // Each such reply shows it again.
    ExitCode::s_RetCode = 0;
    // No waiting view is asked for this time, and the box comes all the same.
    server().script(kHarvest, Envelope(kHarvest, 10003).reply());
    ASSERT_TRUE(env.run(kHarvest));
    EXPECT_TRUE(env.messageBoxShown());
}

TEST_F(EnvelopeNet, NetworkFailureAfterTheReconnectsToastsTheErrorText) {
    // One broken reply for each attempt, the connection being closed before the response head.
    // With fewer of them an attempt could end differently and hide the failure.
    for (int i = 0; i < 3; ++i) server().script(kHarvest, Envelope(kHarvest).reply().dropBeforeHead());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.autoWait(true); }, &probe));
    EXPECT_EQ(probe->parseCount(), 0);
    EXPECT_EQ(server().requestCount(), 3u);  // the first try and two reconnects
    // One text wrapped around another: 51008 is the frame and 52306 the kind of network error put
    // into it. A receive time-out has 52304 in that place.
    EXPECT_EQ(env.toasts(), Strings{"[51008:[52306]]"});
    EXPECT_FALSE(env.waitingShown());
}

// A reconnect after a reply cut mid-body starts the buffer afresh.
TEST_F(EnvelopeNet, AReplyCutShortIsRetriedFromAnEmptyBuffer) {
    // Sent uncompressed, so that the bytes on the wire are the bytes in the buffer and the sizes
    // below can be compared directly.
    Reply whole = Envelope(kHarvest).result("<Exp>15</Exp>").reply().identity();
    Reply cut = whole;
    cut.dropMidBody(40);
    server().script(kHarvest, cut);
    server().script(kHarvest, whole);
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, nullptr, &probe));
    EXPECT_EQ(server().requestCount(), 2u);
    EXPECT_EQ(probe->parseCount(), 1);
    // Exactly one whole body. If the part received before the break had stayed in the buffer, the
    // count would be higher by that part and the XML could not be read.
    EXPECT_EQ(probe->bufferBytes(), whole.body.size());
    EXPECT_TRUE(env.toasts().empty());
}

TEST_F(EnvelopeNet, ChunkedGzipAndPlainBodiesAllParse) {
    // The long text makes the body more than 3000 bytes, so that at 100 bytes a chunk it arrives
    // in over thirty pieces.
    const Reply base = Envelope(kHarvest).result("<Text>" + std::string(3000, 'x') + "</Text>").reply();
    std::vector<Reply> replies = {base, base, base, base};
    replies[0].identity();
    replies[1].gzip();
    replies[2].identity().chunk(100);
    // Chunks of five bytes cut the compressed data at places that mean nothing to gzip, so
    // inflating has to carry its state from one piece to the next.
    replies[3].gzip().chunk(5);
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(i);
        server().script(kHarvest, replies[i]);
        std::shared_ptr<RequestProbe> probe;
        ASSERT_TRUE(env.run(kHarvest, nullptr, &probe));
        EXPECT_EQ(probe->parseCount(), 1);
        // The count is of the inflated bytes, which is why all four ways of sending give the same
        // number.
        EXPECT_EQ(probe->bufferBytes(), base.body.size());
    }
    EXPECT_TRUE(env.toasts().empty());
}

TEST_F(EnvelopeNet, WrongActChangesNothingButTheSessionTexts) {
    setSession(20001, "old", "old-key");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Set to true so that a reply which touched the flag could be noticed; it has to be true
        // still at the end.
        CDataPool::getInsance()->m_bLoginGift = true;
    }
    // A reply of another act with common sections that would change the pool.
    server().script(kHarvest, Envelope(1088)
                                  .session("new", "")
                                  .result("<SendNewsMsg>news</SendNewsMsg><Help><Dscp>help</Dscp></Help>")
                                  .root("<PayChannel><Open>1</Open></PayChannel>")
                                  .reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, nullptr, &probe));
    EXPECT_EQ(probe->parseCount(), 0);
    EXPECT_EQ(env.toasts(), Strings{"[53373]"});
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    // The session is taken over before the act is compared, so it changes even though the rest of
    // the reply is thrown away.
    EXPECT_EQ(pool->m_loginInfo.strSession, "new");
    EXPECT_EQ(pool->m_loginInfo.strSessionKey, "old-key");  // an empty SKey keeps the old one
    EXPECT_TRUE(pool->m_bLoginGift);
    EXPECT_TRUE(pool->m_strGuideHelp.empty());
    EXPECT_FALSE(pool->m_myUserInfo.bSendNewsMsg);
    EXPECT_EQ(pool->m_nPayChannelOpen, 0);
    // A reply of the wrong act does not count as a successful one, so the stamp stays where it was
    // and no frame is told of anything.
    EXPECT_EQ(NavigateAction::s_nFrameStt, 0);
}

TEST_F(EnvelopeNet, ReplyWithEmptySessionKeepsTheOldOne) {
    setSession(20001, "kept", "kept-key");
    server().script(kHarvest, Envelope(kHarvest).session("", "").reply());
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, nullptr, &probe));
    // An empty Session means that there is no news: the request and the pool both go on with the
    // values they had.
    EXPECT_EQ(probe->session(), "kept");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strSessionKey, "kept-key");
}

TEST_F(EnvelopeNet, FailedRepliesReplaceTheSessionToo) {
    setSession(20001, "old", "old-key");
    // The new session must be kept although the act failed; the client would otherwise go on
    // sending one that the server has already replaced.
    server().script(kHarvest, Envelope(kHarvest, 20001).session("after-error", "key-after-error").reply());
    ASSERT_TRUE(env.run(kHarvest));
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strSession, "after-error");
    EXPECT_EQ(CDataPool::getInsance()->m_loginInfo.strSessionKey, "key-after-error");
}

// A frame that logs what the envelope tells it.
class LoggingFrame : public QvFrame {
public:
    LoggingFrame() : QvFrame(0, 0, false) {}
    // Keeps each call as a pair of own and friend bits, so that the number of calls and their
    // order can be checked along with the values.
    void frameWillUpdate(int own, int fri) override { updates.push_back({own, fri}); }
    std::vector<std::pair<int, int>> updates;
};

TEST_F(EnvelopeNet, TopFrameIsToldOncePerReplyAboutItsSections) {
    auto* frame = new LoggingFrame();
    // The frame asks to hear of the own sections in 0x0F and the friend's sections in 0x30; other
    // bits are cut away before it is told.
    frame->registerRetFlag(0x0F, 0x30);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        NavigateAction::pushQvFrame(frame, true);
    }
    // Makes the set-up for a request whose parsing reports the given sections as changed. The bits
    // are captured by value at both levels, because onParse runs when the reply arrives and not
    // while this function does.
    auto changeBits = [](int own, int fri) {
        return [own, fri](ProbeRequest& r) {
            r.onParse = [own, fri](TiXmlElement*, ProbeRequest& self) {
                *self.myRetFlag() |= own;
                *self.friendRetFlag() |= fri;
            };
        };
    };
    for (int i = 0; i < 3; ++i) server().script(kHarvest, Envelope(kHarvest).reply());
    // Cut down to the frame's sections: 0x13 & 0x0F is 0x03 and 0x10 & 0x30 is 0x10. In the second
    // run 0x40 and 0x01 both come out as 0, so the frame is not called; the third leaves 0x02 and
    // 0.
    ASSERT_TRUE(env.run(kHarvest, changeBits(0x13, 0x10)));
    ASSERT_TRUE(env.run(kHarvest, changeBits(0x40, 0x01)));  // none of its sections
    ASSERT_TRUE(env.run(kHarvest, changeBits(0x02, 0x00)));

    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(frame->updates, (std::vector<std::pair<int, int>>{{0x03, 0x10}, {0x02, 0x00}}));
    // The frame's stamp is 3 although it was told twice. A reply without any of its sections
    // brings the stamp up to date too, so it is not taken for news later on.
    EXPECT_EQ(frame->getFrameStt(), 3);
    EXPECT_EQ(NavigateAction::s_nFrameStt, 3);
    // The stamp is current: telling it again changes nothing.
    IRanchRequest::syncTopFrame();
    EXPECT_EQ(frame->updates.size(), 2u);
}

class RecordingAnimator : public IRewardAnimator {
public:
    // Writes all arguments into one line in their order, so that one comparison covers the whole
    // call.
    void showAnimation(int animId, int gold, int exp, int exp1, const std::string& text, int ms) override {
        shown.push_back(std::to_string(animId) + " " + std::to_string(gold) + " " + std::to_string(exp) + " " +
                        std::to_string(exp1) + " " + text + " " + std::to_string(ms));
    }
    Strings shown;
};

TEST_F(EnvelopeNet, LevelUpPlaysOnceOverRepliesThatRaiseTheLevel) {
    RecordingAnimator animator;
    setRewardAnimator(&animator);
    // The counter may have been raised by earlier tests of the same process, so its increase is
    // checked and not its value.
    const unsigned before = CommonReply::levelUps();
    // Makes a request whose parsing sets the player's level, as the reply of a real act would. The
    // level is thus changed before the envelope compares it with the last one it recorded.
    auto reachLevel = [](unsigned level) {
        return [level](ProbeRequest& r) {
            r.onParse = [level](TiXmlElement*, ProbeRequest&) { CDataPool::getInsance()->m_myUserInfo.uLevel = level; };
        };
    };
    for (int i = 0; i < 4; ++i) server().script(kHarvest, Envelope(kHarvest).reply());
    ASSERT_TRUE(env.run(kHarvest, reachLevel(5)));  // the first reply only records
    ASSERT_TRUE(env.run(kHarvest, reachLevel(6)));
    ASSERT_TRUE(env.run(kHarvest, reachLevel(7)));
    ASSERT_TRUE(env.run(kHarvest, reachLevel(7)));

    CAutoLock lock(&CDataPool::s_critSec);
    // Four replies with the levels 5, 6, 7 and 7 give two animations: the first has nothing to
    // compare with, 5 to 6 and 6 to 7 each play one, and an unchanged 7 plays none.
    EXPECT_EQ(animator.shown, (Strings{"5803 -1 -1 0 [53118] 3000", "5803 -1 -1 0 [53118] 3000"}));
    EXPECT_EQ(CommonReply::levelUps() - before, 2u);
    EXPECT_EQ(CDataPool::getInsance()->m_nLastLevel, 7u);
}

TEST_F(EnvelopeNet, WaitingViewShowsFromTheStartUntilTheReplyIsHandled) {
    // The delay keeps the reply away long enough for the check right after the start to find the
    // waiting view still up.
    server().script(kHarvest, Envelope(kHarvest).reply().delay(400));
    auto probe = std::make_shared<RequestProbe>();
    // Started by hand because env.run() waits for the end, and the moment in between is what
    // matters here. After startRequest() the test no longer uses the request itself and follows it
    // through the probe.
    auto* request = new ProbeRequest(kHarvest, probe);
    request->autoWait(true);
    request->startRequest();
    EXPECT_TRUE(env.waitingShown());
    ASSERT_TRUE(probe->waitDone());
    EXPECT_EQ(probe->parseCount(), 1);
    EXPECT_FALSE(env.waitingShown());
}

// A small compressed reply that inflates far past the cap fails as a malformed
// reply, at once: nothing near its size is buffered, and it is not fetched again.
TEST_F(EnvelopeNet, ReplyInflatingPastTheCapFailsAsAFormatError) {
    // The cap is 1 MiB (2 to the power of 20 bytes). The text below inflates to 256 MiB of blanks,
    // 256 times as much.
    env.server().settings().set(CSettings::kReplyMaxBytes, "1048576");
    Reply bomb = Reply::raw(devserver::gzipFill("<Tillora><Act>3503</Act><Result><Text>", ' ', 256ull << 20));
    // The body is compressed already, so the header is set by hand and identity() keeps the server
    // from packing it once more.
    bomb.header("Content-Encoding", "gzip").identity();
    // A check of the test's own input: the compressed body has to be small, so that the failure
    // comes from inflating it and not from the amount sent.
    ASSERT_LT(bomb.body.size(), 2u << 20);
    server().script(kHarvest, bomb);
    std::shared_ptr<RequestProbe> probe;
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.autoWait(true); }, &probe));
    EXPECT_EQ(probe->parseCount(), 0);
    EXPECT_LE(probe->bufferBytes(), 1048576u);
    // A single request, in contrast to the three of a network failure: a reply of the wrong form
    // is final.
    EXPECT_EQ(server().requestCount(), 1u);
    EXPECT_EQ(env.toasts(), Strings{"[53373]"});
    EXPECT_FALSE(env.waitingShown());
}

// A server trickling a byte every 100 ms never lets a wait time out; the
// request's deadline ends it as a receive time-out all the same, once for all
// three attempts: the waiting view goes after about one deadline, not three.
TEST_F(EnvelopeNet, TricklingServerMeetsTheRequestDeadlineOnceForAllAttempts) {
    env.server().settings().set(CSettings::kReplyDeadlineSeconds, "2");
    // At one byte every 100 ms the 200 letters alone take 20 seconds, ten times the deadline of
    // two.
    const Reply slow = Envelope(kHarvest).result("<Text>" + std::string(200, 'x') + "</Text>").reply().identity().trickle(100);
    // Replies are ready for further attempts too, so that one made against the rule would be
    // answered and would show in the request count.
    for (int i = 0; i < 3; ++i) server().script(kHarvest, slow);
    std::shared_ptr<RequestProbe> probe;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(env.run(kHarvest, [](ProbeRequest& r) { r.autoWait(true); }, &probe));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(2000));
    // Three attempts with a deadline each would take at least 6 seconds, so the limit of 5
    // separates the two ways of counting and leaves room for a slow machine.
    EXPECT_LT(took, std::chrono::milliseconds(5000)) << "the deadline was counted per attempt";
    EXPECT_EQ(probe->parseCount(), 0);
    EXPECT_EQ(server().requestCount(), 1u) << "an attempt followed the deadline";
    EXPECT_EQ(env.toasts(), Strings{"[51008:[52304]]"});
    EXPECT_FALSE(env.waitingShown());
}

// The server's log names acts and codes; no query value of a session, key or
// password reaches it.
TEST_F(EnvelopeNet, ServerLogCarriesNoSecrets) {
    g_encrypt = 1;
    env.server().setGameParam(30);  // the scene parameters were never loaded here
    // Three distinct marks, the password's being set further down, so that a hit in the log would
    // tell which value got there.
    setSession(20001, "SESSION-VALUE-1", "SKEY-VALUE-2");
    server().script(ACT_LOGIN, Envelope(ACT_LOGIN).reply());
    server().script(kHarvest, Envelope(kHarvest, 20001).reply());
    ASSERT_TRUE(env.run(ACT_LOGIN, [](ProbeRequest& r) { r.setParam("Pwd", "PASSWORD-VALUE-3"); }));
    ASSERT_TRUE(env.run(kHarvest));
    const Strings lines = server().logLines();
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared, so nothing can be added to the log without this test noticing.
    // The two requests also cover both outcomes, success and failure.
    EXPECT_EQ(lines[0], "devserver: act=1001 status=200 code=10000 gzip");
    EXPECT_EQ(lines[1], "devserver: act=3503 status=200 code=20001 gzip");
    // Repeats the check for each value on its own, so it still holds when the format of the lines
    // above is changed.
    for (const std::string& line : lines)
        for (const char* secret : {"SESSION-VALUE-1", "SKEY-VALUE-2", "PASSWORD-VALUE-3"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace
