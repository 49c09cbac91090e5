// The envelope's parts that need no server: parameters and the query text, the
// signature, the server selection file, the configuration, the frame sync, the
// lost-session box and the change-flag words.
#include "FzClient/ClientScreens.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/protocol/BadNetDialog.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/UiTestEnv.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <gtest/gtest.h>

using namespace GEngine;
using tillora::test::DataPoolEnv;
using tillora::test::TempDir;
using tillora::test::TestLanguage;

namespace {

// A family that only collects parameters.
class ParamsRequest : public IRanchRequest {
public:
    using IRanchRequest::IRanchRequest;
    // Left empty because these tests build requests and look at their parameters or side effects,
    // but hand them no reply.
    void didParseXml(TiXmlElement*, e_act_code, unsigned int, std::string&) override {}
};

// The keys are set out of order on purpose. Byte order puts "SKey" before "Session", because 'K'
// (0x4B) is below 'e' (0x65), and "alpha" after "Zeta", because capitals come before lower case.
TEST(RanchRequestQuery, KeysInByteOrderFirstValueWinsAndValuesEncoded) {
    ParamsRequest r(static_cast<e_act_code>(3503));
    r.setParam("UVID", 1u);
    r.setParam("Session", "s");
    r.setParam("SKey", "k");
    r.setParam("UID", 2u);
    r.setParam("alpha", "lower case sorts last");
    r.setParam("Zeta", -7);
    // A key that is already set keeps its value, so -7 stays and 8 is dropped.
    r.setParam("Zeta", 8);
    // Covers the characters that would break a query. A space becomes '+', so a real '+' has to be
    // sent as %2B, and the byte 0xFF goes out as %FF although it is not valid UTF-8.
    r.setParam("Text", std::string("a&b=c d%\xFF/+"));
    // A null key or a null value adds no parameter at all, which is why seven pairs come back
    // below and there is no "NoValue=".
    r.setParam(nullptr, "x");
    r.setParam("NoValue", static_cast<const char*>(nullptr));
    EXPECT_EQ(IRanchRequest::buildQuery(r.params()),
              "SKey=k&Session=s&Text=a%26b%3Dc+d%25%FF%2F%2B&UID=2&UVID=1&Zeta=-7&alpha=lower+case+sorts+last");
    // The server reads every value back as it was set.
    auto params = devserver::parseQuery(IRanchRequest::buildQuery(r.params()));
    ASSERT_EQ(params.size(), 7u);
    // The indexes follow the sorted query, not the order of the setParam calls: 2 is Text and 6 is
    // alpha.
    EXPECT_EQ(params[2].value, "a&b=c d%\xFF/+");
    EXPECT_EQ(params[6].value, "lower case sorts last");
}

TEST(RanchRequestQuery, SignatureMatchesTheServersIndependentDigest) {
    devserver::SignatureRule rule;
    rule.prefix = "abcdef";
    rule.suffix = "wxyz";
    // The number is padded to four digits between prefix and suffix, so 7 must give the same salt
    // as the literal "abcdef0007wxyz" passed to signQuery.
    rule.gameParam = 7;
    const std::string query = "Act=3503&ID=1&UID=20001";
    EXPECT_EQ(IRanchRequest::signQuery(query, "abcdef0007wxyz"), rule.signatureOf(query, 3503));
    // Known value: md5("") = d41d8cd9..., so the signature of an empty query
    // with an empty salt is md5 of that text.
    EXPECT_EQ(IRanchRequest::signQuery("", ""), devserver::md5Hex("d41d8cd98f00b204e9800998ecf8427e"));
}

// Puts its own settings in place for one scope and gives the previous instance back afterwards.
// The destructor body runs before the members are destroyed, so the installed pointer is switched
// back while settings still exists.
class SettingsScope {
public:
    SettingsScope() : m_previous(CSettings::instance()) { CSettings::setInstance(&settings); }
    ~SettingsScope() { CSettings::setInstance(m_previous); }
    CSettings settings;

private:
    const CSettings* m_previous;
};

TEST(ServerConfigTest, DefaultsPointAtLoopbackAndSettingsReplaceThem) {
    const CSettings* previous = CSettings::instance();
    // With no settings installed the lookups must still answer, from their built-in defaults.
    CSettings::setInstance(nullptr);
    EXPECT_EQ(ServerConfig::baseUrl(0), "http://127.0.0.1/game/index.php");
    EXPECT_EQ(ServerConfig::baseUrl(1), "http://127.0.0.1/index.php");
    EXPECT_EQ(ServerConfig::baseUrl(2), "http://127.0.0.1/tillora/index.php");
    EXPECT_EQ(ServerConfig::baseUrl(4), "http://127.0.0.1/test.php");
    EXPECT_EQ(ServerConfig::baseUrl(5), "http://127.0.0.1:81/index.php");
    // An index outside the known servers, above or below, falls back to entry 1.
    EXPECT_EQ(ServerConfig::baseUrl(6), ServerConfig::baseUrl(1));
    EXPECT_EQ(ServerConfig::baseUrl(-1), ServerConfig::baseUrl(1));
    // Prefix and suffix are empty without settings, which leaves the number padded to four digits.
    EXPECT_EQ(ServerConfig::signatureSalt(30), "0030");
    EXPECT_EQ(CHttpMethod::settingsMaxBodyBytes(), CHttpMethod::kDefaultMaxBodyBytes);
    EXPECT_EQ(CHttpMethod::settingsDeadlineMs(), 60000);
    // Must come before SettingsScope is created, because that saves the current instance and would
    // otherwise put back null at the end of the test.
    CSettings::setInstance(previous);

    SettingsScope scope;
    scope.settings.set("server_url_3", "http://game.example:8080/index.php");
    scope.settings.set(CSettings::kSaltPrefix, "ABCDEF");
    scope.settings.set(CSettings::kSaltSuffix, "wxyz");
    scope.settings.set(CSettings::kReplyMaxBytes, "1000");
    // Given in seconds but read back in milliseconds, so 5 becomes 5000.
    scope.settings.set(CSettings::kReplyDeadlineSeconds, "5");
    EXPECT_EQ(ServerConfig::baseUrl(3), "http://game.example:8080/index.php");
    // Setting server 3 does not affect the others; a server without a setting of its own keeps its
    // default.
    EXPECT_EQ(ServerConfig::baseUrl(1), "http://127.0.0.1/index.php");
    EXPECT_EQ(ServerConfig::signatureSalt(2005), "ABCDEF2005wxyz");
    // Four digits is a minimum width: a longer number goes into the salt whole, not cut.
    EXPECT_EQ(ServerConfig::signatureSalt(12345), "ABCDEF12345wxyz");
    EXPECT_EQ(CHttpMethod::settingsMaxBodyBytes(), 1000u);
    EXPECT_EQ(CHttpMethod::settingsDeadlineMs(), 5000);

    // Values that are not positive numbers fall back to the defaults.
    for (const char* bad : {"0", "-5", "many", ""}) {
        SCOPED_TRACE(bad);
        scope.settings.set(CSettings::kReplyMaxBytes, bad);
        scope.settings.set(CSettings::kReplyDeadlineSeconds, bad);
        EXPECT_EQ(CHttpMethod::settingsMaxBodyBytes(), CHttpMethod::kDefaultMaxBodyBytes);
        EXPECT_EQ(CHttpMethod::settingsDeadlineMs(), 60000);
    }
}

// One user.xml and the three selection values expected after it was read.
struct UserXmlCase {
    const char* name;
    const char* text;  // null: no file
    int url, gzip, encrypt;
};

TEST(ServerSelection, UserXmlTable) {
    TempDir dir;
    const UserXmlCase cases[] = {
        {"no file", nullptr, 9, 9, 9},
        {"not XML", "<<<", 9, 9, 9},
        {"no root element", "<!-- nothing -->", 9, 9, 9},
        {"all given", "<cfg><url>3</url><gzip>0</gzip><encrypt>0</encrypt></cfg>", 3, 0, 0},
        {"without encrypt", "<Config><url>0</url><gzip>0</gzip></Config>", 0, 0, 1},
        {"empty elements", "<x><url></url><gzip/><encrypt> </encrypt></x>", 1, 1, 1},
        {"no children", "<x/>", 1, 1, 1},
    };
    for (const UserXmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 9 is a marker set before each case. Where the table still expects 9 the file could not
        // be used and the values were left alone; where it expects 1 the file had a root element,
        // but the value was missing or blank.
        g_urlID = 9;
        g_gzip = 9;
        g_encrypt = 9;
        // The same user.xml is overwritten for each text, while a null text uses a path that the
        // test does not create.
        const std::string path = c.text ? dir.write("user.xml", c.text) : dir.file("missing.xml");
        OSInputRequest::initServerConfig(path);
        EXPECT_EQ(g_urlID.load(), c.url);
        EXPECT_EQ(g_gzip.load(), c.gzip);
        EXPECT_EQ(g_encrypt.load(), c.encrypt);
    }
    // The selection lives in globals, so the values of the last case would otherwise carry over
    // into tests that run later in the same process.
    g_urlID = 1;
    g_gzip = 1;
    g_encrypt = 0;
}

TEST(ServerSelection, ReadsUserXmlFromTheRunFolder) {
    DataPoolEnv folders(false);
    // The overload without a path looks for res/user.xml below the run folder, so the file has to
    // be written there before the call.
    folders.dir().write("res/user.xml", "<u><url>2</url><gzip>0</gzip><encrypt>1</encrypt></u>");
    OSInputRequest::initServerConfig();
    EXPECT_EQ(g_urlID.load(), 2);
    EXPECT_EQ(g_gzip.load(), 0);
    EXPECT_EQ(g_encrypt.load(), 1);
    g_urlID = 1;
    g_gzip = 1;
    g_encrypt = 0;
}

// Keeps the pairs of flag words it is told, in order, so a test can check both their values and
// how many updates came.
class LoggingFrame : public QvFrame {
public:
    LoggingFrame() : QvFrame(0, 0, false) {}
    void frameWillUpdate(int own, int fri) override { updates.push_back({own, fri}); }
    std::vector<std::pair<int, int>> updates;
};

// Holds the game lock for the whole test and has one logging frame on top of the queue. The
// destructor body clears the queue, the UI and the pool while the lock is still held, since
// members are destroyed after it.
class FrameSync : public ::testing::Test {
protected:
    FrameSync() : lock(&CDataPool::s_critSec) {
        tillora::test::makeUiSingletons();
        installClientScreens();
        NavigateAction::clearFrameQueue();
        frame = new LoggingFrame();
        // Registers the low four bits of the own flags and bits 0x10 and 0x20 of the friend flags;
        // the expected updates below follow from these masks.
        frame->registerRetFlag(0x0F, 0x30);
        NavigateAction::pushQvFrame(frame, true);
        pool = CDataPool::getInsance();
    }
    ~FrameSync() override {
        NavigateAction::clearFrameQueue();
        tillora::test::dropUiSingletons();
        CDataPool::destroy();
    }
    // Plays the end of a reply. The stamp has to move first, because a sync with a stamp the frame
    // has already seen tells it nothing.
    void reply(int own, int fri) {
        ++NavigateAction::s_nFrameStt;
        NavigateAction::s_nMyRetFlag = own;
        NavigateAction::s_nFridRetFlag = fri;
        IRanchRequest::syncTopFrame();
    }

    DataPoolEnv folders{false};
    CAutoLock lock;
    LoggingFrame* frame = nullptr;
    CDataPool* pool = nullptr;
};

TEST_F(FrameSync, TellsTheMaskedBitsOncePerReplyStamp) {
    // Masked with 0x0F and 0x30, 0x11 leaves 0x01 and 0x21 leaves 0x20. The second sync, with the
    // stamp unchanged, adds no update.
    reply(0x11, 0x21);
    IRanchRequest::syncTopFrame();
    reply(0x40, 0x01);  // nothing the frame registered
    reply(0x00, 0x10);
    EXPECT_EQ(frame->updates, (std::vector<std::pair<int, int>>{{0x01, 0x20}, {0x00, 0x10}}));
    // The frame's stamp must have caught up with the global one after the last reply.
    EXPECT_EQ(frame->getFrameStt(), NavigateAction::s_nFrameStt);
}

// Both flag words are zero here, so the 0x40 can come only from the changed dynamic messages. It
// reaches the frame although 0x40 is not in the mask it registered.
TEST_F(FrameSync, ChangedDynamicMessagesOfAVisitedRanchTellTheFriendBit) {
    pool->setLoginSession(20001, "s", "k");
    // The ranch id differs from the logged-in user 20001, which makes this a visit.
    pool->setCurRanchId(30001);
    pool->m_messData.setFridDynChange(1);
    reply(0x00, 0x00);
    // In the own ranch the flag means nothing.
    pool->setCurRanchId(20001);
    reply(0x00, 0x00);
    EXPECT_EQ(frame->updates, (std::vector<std::pair<int, int>>{{0x00, 0x40}}));
}

TEST(ChangeFlags, ConstructorWithoutActClearsThemTheOtherLeavesThem) {
    CAutoLock lock(&CDataPool::s_critSec);
    installClientScreens();
    // Two different values other than zero, so clearing one word alone or mixing them up would
    // show.
    NavigateAction::s_nMyRetFlag = 5;
    NavigateAction::s_nFridRetFlag = 6;
    { ParamsRequest withAct(static_cast<e_act_code>(3503)); }
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 5);
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, 6);
    { ParamsRequest withoutAct; }
    EXPECT_EQ(NavigateAction::s_nMyRetFlag, 0);
    EXPECT_EQ(NavigateAction::s_nFridRetFlag, 0);
}

TEST(LostSessionBox, ShowsItsTextsAndItsButtonReturnsToLogin) {
    TestLanguage language({{53324, ""}, {52403, ""}, {52404, ""}, {53360, ""}});
    CUIManager* ui = tillora::test::makeUiSingletons();
    auto* box = new CMessageBox(CMessageBox::STYLE_POSITIVE);
    // Hidden first, so that being visible later proves the dialog showed it.
    box->setVisible(false);
    ui->addMessageBox(box);
    ExitCode::s_RetCode = 0;
    installClientScreens();

    BadNetDialog dialog;
    EXPECT_EQ(dialog.getText(), "[52403]");
    {
        CAutoLock lock(&CDataPool::s_critSec);  // as the reply that lost the session shows it
        dialog();
    }
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getTitleView()->getCaption(), "[53324]");
    EXPECT_EQ(box->getContentView()->getText(), "[52403]");
    CUIMouseListener* button = box->getPositiveButton()->getMouseListener();
    ASSERT_NE(button, nullptr);
    // The click goes straight to the listener, without hit testing or a UI loop. It must hide the
    // box and change the return code from the 0 set above to 1.
    button->mouseClicked(CUIMouseEvent(0, box->getPositiveButton(), 0, 0));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(ExitCode::s_RetCode.load(), 1);

    // The return code is global and would still read 1 in the next test.
    ExitCode::s_RetCode = 0;
    tillora::test::dropUiSingletons();
}

} // namespace
