// The link bridge of the forum and match pages as a table of navigations, and
// the web-page screens carrying its steps out on a recording web view: the
// session suffix only for our own hosts, the session given only to our own
// pages, match commands checked against the player's own level and gold, the
// return commands, the address cap, the five screens' titles and page views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/AdWebView.h"
#include "IPhoneView/BBSWebView.h"
#include "IPhoneView/BetView.h"
#include "IPhoneView/ChatWebView.h"
#include "IPhoneView/FAQView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/WaitView.h"
#include "IPhoneView/WebLinkBridge.h"
#include "IPhoneView/WebPageView.h"
#include "IPhoneView/WebScreens.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "Platform/shellkit/FakeWebView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKWindow.h"

using namespace GEngine;

namespace {

// Begins with an ampersand because it is glued onto addresses that already hold a query.
const std::string kSuffix = "&Session=S1&UID=20001&SKey=K1&T=1";
// Already ends with the whole of kSuffix, which lets the tests tell "has the suffix" apart from
// "was re-issued with the suffix".
const std::string kPage = "http://127.0.0.1:8080/web/match?id=1&Session=S1&UID=20001&SKey=K1&T=1";

// The defaults are the limits the command rows are built around: level 12 and 15800 gold. Both are
// captured by value, so the callback stays valid after this function returns.
WebLinkBridge::Config config(long long level = 12, long long gold = 15800) {
    WebLinkBridge::Config c;
    c.hosts = {"127.0.0.1", "localhost"};
    c.suffix = [] { return kSuffix; };
    c.player = [level, gold] { return WebLinkBridge::tag_player{level, gold}; };
    return c;
}

// The port is part of the address but not of the host list in config(), so these addresses count
// as ours only if the host is compared without its port.
std::string own(const std::string& path) { return "http://127.0.0.1:8080" + path; }

} // namespace

TEST(WebLinkBridgeTable, MatchNavigationsAndCommands) {
    // For a re-issue, text is the new address; for a refusal, it is the alert's message. The four
    // numbers are filled for accepted commands and stay 0 in the refused rows.
    struct Case {
        std::string url;
        e_bridge_step step;
        std::string text;
        int match, farm, votes, type;
    };
    // One bridge walks the rows in order: the first navigation, then links.
    WebLinkBridge bridge(WebLinkBridge::MATCH, config(12, 15800));
    // The order of the first three rows matters: the first navigation loads untouched, the second
    // is re-issued, and the third is that re-issued address coming back. The command rows then sit
    // on the limits. 10000 votes pass while 0 and 10001 do not. An entry at level 12 costing 15800
    // passes because both equal the player's own values, and 15801 is refused. In qvSupport the
    // fifth argument is the level needed and the seventh the cost; in qvApply they are the second
    // and fourth.
    const std::vector<Case> cases = {
        {kPage, BRIDGE_LOAD, "", 0, 0, 0, 0},
        {own("/web/match/rules?id=1"), BRIDGE_REISSUE, own("/web/match/rules?id=1") + kSuffix, 0, 0, 0, 0},
        // The re-issued address loads while it is loading.
        {own("/web/match/rules?id=1") + kSuffix, BRIDGE_LOAD, "", 0, 0, 0, 0},
        {own("/web/qvMatch@qvSupport(3,20001,0,1,10,99,100,99999)"), BRIDGE_REFUSE_ALERT, "投票数目不能为0", 0, 0, 0, 0},
        {own("/web/qvMatch@qvSupport(3,20001,10001,1,10,99,100,99999)"), BRIDGE_REFUSE_ALERT, "投票数目不要超过10000",
         0, 0, 0, 0},
        {own("/web/qvMatch@qvSupport(3,20001,10000,2,10,0,100,0)"), BRIDGE_SUPPORT, "", 3, 20001, 10000, 2},
        {own("/web/qvMatch@qvSupport(3,20001,5,1,13,99,100,99999)"), BRIDGE_REFUSE_ALERT,
         "您的等级不够,13以上牧场才能支持好友，请加紧升级", 0, 0, 0, 0},
        {own("/web/qvMatch@qvSupport(3,20001,5,1,10,0,20000,0)"), BRIDGE_REFUSE_ALERT,
         "本次为好友投票需要花费20000,您的金币不足，加紧努力吧", 0, 0, 0, 0},
        {own("/web/qvMatch@qvApply(7,12,0,15800,0)"), BRIDGE_APPLY, "", 7, 0, 0, 0},
        {own("/web/qvMatch@qvApply(7,12,0,15801,0)"), BRIDGE_REFUSE_ALERT,
         "本次报名需要花费15801,您的金币不足，加紧努力吧", 0, 0, 0, 0},
        // Missing arguments stay 0: nothing needed.
        {own("/web/qvMatch@qvApply(9"), BRIDGE_APPLY, "", 9, 0, 0, 0},
        // The name anywhere, the arguments read at the name's length: none here.
        {own("/web/qvMatch@xyqvApply(9,1,1,1,1)"), BRIDGE_APPLY, "", 0, 0, 0, 0},
        {own("/web/qvMatch@qvReturn"), BRIDGE_CLOSE, "", 0, 0, 0, 0},
        {own("/web/qvMatch@qvDance(1)"), BRIDGE_DROP, "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The current page is kPage in each row, one of our own, so commands are judged on their
        // content and not dropped for where they come from.
        const tag_bridge_step s = bridge.navigation(c.url, kPage);
        EXPECT_EQ(s.step, c.step) << c.url;
        EXPECT_EQ(s.text, c.text) << c.url;
        EXPECT_EQ(s.match, c.match) << c.url;
        EXPECT_EQ(s.farm, c.farm) << c.url;
        EXPECT_EQ(s.votes, c.votes) << c.url;
        EXPECT_EQ(s.type, c.type) << c.url;
        // A re-issue must not end the load here: the row after it relies on the bridge still
        // waiting for the re-issued address.
        if (c.step == BRIDGE_LOAD) bridge.loadEnded();
    }
}

// The bridge does not look whether the suffix is already there. kPage ends with it, and the second
// navigation still yields kPage plus another copy.
TEST(WebLinkBridgeTable, TheSuffixGoesOnceMoreOntoAnAddressEndingWithIt) {
    WebLinkBridge bridge(WebLinkBridge::MATCH, config());
    // The first navigation is let through as it stands, with no page shown yet, and uses up the
    // firstRequest state.
    EXPECT_EQ(bridge.navigation(kPage, "").step, BRIDGE_LOAD);
    EXPECT_FALSE(bridge.firstRequest());
    const tag_bridge_step again = bridge.navigation(kPage, kPage);
    EXPECT_EQ(again.step, BRIDGE_REISSUE);
    EXPECT_EQ(again.text, kPage + kSuffix);
    // The flag is up from the re-issue until loadEnded, the span in which the re-issued address
    // may pass without being re-issued again.
    EXPECT_TRUE(bridge.urlCombine());
    bridge.loadEnded();
    EXPECT_FALSE(bridge.urlCombine());
}

TEST(WebLinkBridgeTable, TheLevelAndGoldArePoolsNotThePagesOwn) {
    // The page claims level 99 and plenty of gold; the pool has level 9.
    WebLinkBridge bridge(WebLinkBridge::MATCH, config(9, 50));
    bridge.navigation(kPage, "");
    // Both checks would fail here, level 10 against 9 and cost 100 against 50. The expected text
    // shows that the level is tested first.
    const tag_bridge_step s = bridge.navigation(own("/web/qvMatch@qvApply(3,10,99,100,99999)"), kPage);
    EXPECT_EQ(s.step, BRIDGE_REFUSE_ALERT);
    EXPECT_EQ(s.text, "您的等级不够,10以上牧场才能报名参赛，请加紧升级");
    // A needed level of 9 equals the player's 9 and passes, so the refusal now comes from the
    // cost, 100 against 50.
    EXPECT_EQ(bridge.navigation(own("/web/qvMatch@qvApply(3,9,0,100,0)"), kPage).text,
              "本次报名需要花费100,您的金币不足，加紧努力吧");
}

TEST(WebLinkBridgeTable, OtherHostsGetNoSuffixNoSessionAndNoCommands) {
    WebLinkBridge match(WebLinkBridge::MATCH, config());
    // Uses up the first navigation, which loads whatever follows the rules or not; without it the
    // first foreign address would prove nothing.
    match.navigation(kPage, "");
    // Each address has one of our hosts somewhere in its text or uses another scheme, so a plain
    // text search or prefix test would take several of them for ours.
    const std::vector<std::string> foreign = {
        "http://example.com/page?x=1",
        "https://127.0.0.1.example.com/",
        "http://127.0.0.1@example.com/",        // the user part is not the host
        "http://example.com\\@127.0.0.1/",      // the engine ends the host at a backslash
        "ftp://127.0.0.1/file",
    };
    for (const std::string& url : foreign) {
        // The expected step is a plain load with no text: the link is followed as it stands and
        // nothing is appended.
        const tag_bridge_step s = match.navigation(url, kPage);
        EXPECT_EQ(s.step, BRIDGE_LOAD) << url;
        EXPECT_EQ(s.text, "") << url;
    }
    // Commands from another host, or from a page of another host, do nothing.
    EXPECT_EQ(match.navigation("http://example.com/qvMatch@qvApply(1,0,0,0,0)", kPage).step, BRIDGE_DROP);
    // The command's address is ours but the page shown is not, and the page decides: a foreign
    // page cannot start a command by linking to our host.
    EXPECT_EQ(match.navigation(own("/qvMatch@qvApply(1,0,0,0,0)"), "http://example.com/x").step, BRIDGE_DROP);
    // A host of ours with a user part and a port is ours.
    EXPECT_EQ(match.navigation("http://u@LOCALHOST:9/web/x", kPage).step, BRIDGE_REISSUE);

    WebLinkBridge forum(WebLinkBridge::FORUM, config());
    // The forum's session command is checked on both sides too. Here address and page are foreign;
    // in the next line only the page is.
    EXPECT_EQ(forum.navigation("http://example.com/qvBBS@qvGetSession()", "http://example.com/").step, BRIDGE_DROP);
    EXPECT_EQ(forum.navigation(own("/web/qvBBS@qvGetSession()"), "http://example.com/").step, BRIDGE_DROP);
}

// The forum differs from the match page in two ways: its own links load without being re-issued,
// and a command it does not know loads as an ordinary link, where the match page drops it.
TEST(WebLinkBridgeTable, ForumCommands) {
    WebLinkBridge forum(WebLinkBridge::FORUM, config());
    const std::string page = own("/web/bbs?f=2&T=1") + kSuffix;
    // This is the bridge's very first navigation, and it is still recognised as a command.
    const tag_bridge_step session = forum.navigation(own("/web/qvBBS@qvGetSession()"), page);
    EXPECT_EQ(session.step, BRIDGE_SESSION_SCRIPT);
    // The step carries a complete script call, with the suffix as a quoted string, ready to be run
    // in the page.
    EXPECT_EQ(session.text, "wap.iPhoneCallBack('sessioncheck',{'a':'" + kSuffix + "'})");
    const tag_bridge_step back = forum.navigation(own("/web/qvBBS@qvReturn()"), page);
    EXPECT_EQ(back.step, BRIDGE_RETURN_ALERT);
    EXPECT_EQ(back.text, "操作异常，请返回");
    EXPECT_EQ(forum.navigation(own("/web/bbs/topic?id=1"), page).step, BRIDGE_LOAD);
    EXPECT_EQ(forum.navigation(own("/web/qvBBS@qvOther()"), page).step, BRIDGE_LOAD);
}

TEST(WebLinkBridgeTable, TheSessionIsEscapedAsAScriptString) {
    struct Case {
        std::string text, literal;
    };
    // Quotes, backslashes and line breaks would end or alter the literal, and the less-than sign
    // could close a script element. The three bytes E2 80 A8 are U+2028, a line separator, and
    // become one escape, while other multi-byte text such as the Chinese row passes unchanged.
    const std::vector<Case> cases = {
        {"&Session=a'b", "'&Session=a\\'b'"},
        {"x\\y", "'x\\\\y'"},
        {"line\nbreak\r", "'line\\nbreak\\r'"},
        {"</script>", "'\\x3c/script>'"},
        {std::string("nul\x01", 4), "'nul\\x01'"},
        {"\xE2\x80\xA8", "'\\u2028'"},
        {"中文", "'中文'"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebLinkBridge::scriptString(c.text), c.literal) << c.text;

    WebLinkBridge::Config evil = config();
    // Without escaping, the first quote in this suffix would close the string and the rest would
    // run as script. With a backslash before each quote, the whole text stays one argument.
    evil.suffix = [] { return std::string("&Session=');alert(1);('"); };
    WebLinkBridge forum(WebLinkBridge::FORUM, evil);
    EXPECT_EQ(forum.navigation(own("/qvBBS@qvGetSession()"), own("/web/bbs")).text,
              "wap.iPhoneCallBack('sessioncheck',{'a':'&Session=\\');alert(1);(\\''})");
}

TEST(WebLinkBridgeTable, AddressesOverEightKibibytesAreRefused) {
    WebLinkBridge match(WebLinkBridge::MATCH, config());
    // Exactly kMaxUrlBytes long: the filler is the limit less the length of the part before it.
    // Adding one more letter gives the shortest address that is over the limit.
    const std::string longest = own("/web/x?") + std::string(WebLinkBridge::kMaxUrlBytes - own("/web/x?").size(), 'a');
    EXPECT_EQ(match.navigation(longest + "a", "").step, BRIDGE_DROP);
    EXPECT_TRUE(match.firstRequest()) << "a refused address is not the first navigation";
    // An address of exactly the limit passes, and since the dropped one did not count, this is the
    // first navigation and needs no suffix.
    EXPECT_EQ(match.navigation(longest, "").step, BRIDGE_LOAD);
    // With the suffix it would be too long.
    EXPECT_EQ(match.navigation(longest, kPage).step, BRIDGE_DROP);
    // Nothing was re-issued, so the bridge must not be left waiting for a re-issued address.
    EXPECT_FALSE(match.urlCombine());
    WebLinkBridge forum(WebLinkBridge::FORUM, config());
    // The forum adds no suffix to links, yet the same limit holds for it.
    EXPECT_EQ(forum.navigation(longest + "a", "").step, BRIDGE_DROP);
}

TEST(WebLinkBridgeTable, HostsArgumentsAndRedaction) {
    // Spaces, tabs and commas all separate hosts, empty entries vanish, and names are lowered so
    // that a later comparison can ignore case.
    EXPECT_EQ(WebLinkBridge::parseHosts(" 127.0.0.1, Game.Example.COM\tlocalhost,,"),
              (std::vector<std::string>{"127.0.0.1", "game.example.com", "localhost"}));
    // The scheme is matched in either case, the brackets of an IPv6 host are kept and the port is
    // cut off.
    EXPECT_EQ(WebLinkBridge::hostOf("HTTPS://[::1]:80/x"), "[::1]");
    // A question mark ends the host even when no slash comes before it.
    EXPECT_EQ(WebLinkBridge::hostOf("http://a.b:81?q"), "a.b");
    EXPECT_EQ(WebLinkBridge::hostOf("javascript:alert(1)"), "");
    // The second argument is the length of the command's name, where the opening bracket is
    // expected; the third is how many values to return. Three are given and four asked for, so the
    // last is 0.
    EXPECT_EQ(WebLinkBridge::arguments("f(1, -2,3)", 1, 4), (std::vector<long long>{1, -2, 3, 0}));
    // Reading stops at the first value that is not a number: the 3 after the x is not picked up,
    // and the rest is filled with 0.
    EXPECT_EQ(WebLinkBridge::arguments("f(1,x,3)", 1, 3), (std::vector<long long>{1, 0, 0}));
    // No bracket stands at index 1, so no value is read. The same rule gives match 0 for the
    // xyqvApply row of the command table.
    EXPECT_EQ(WebLinkBridge::arguments("f1,2", 1, 2), (std::vector<long long>{0, 0}));
    // Past the int range the values are clamped, never wrapped.
    WebLinkBridge match(WebLinkBridge::MATCH, config());
    match.navigation(kPage, "");
    // Twenty nines do not fit 64 bits either, so the clamp has to hold while the digits are read
    // and not just when the result is narrowed to int.
    EXPECT_EQ(match.navigation(own("/qvMatch@qvApply(99999999999999999999,0,0,0,0)"), kPage).match, 2147483647);
    // Keys are compared whole: XSession keeps its value although it ends in Session, and UID is
    // left readable.
    EXPECT_EQ(WebLinkBridge::redacted("http://h/p?Session=abc&UID=7&SKey=def&T=1&XSession=keep"),
              "http://h/p?Session=***&UID=7&SKey=***&T=1&XSession=keep");
}

// ---- the screens on a recording web view ----

namespace {

const SKRect kScreen{0, 0, 480, 320};

// Runs a whole application on a fake clock with one navigation stack. Tests make a screen around
// fake(), push it, then drive the web view through page and watch the alert and the toGame count.
// The members are declared in dependency order: the application takes the clock and the driver
// takes both, so they must be built in that order and destroyed in reverse.
class WebScreenTest : public ::testing::Test {
protected:
    WebScreenTest() {
        // A plain controller lies at the bottom of the stack, so a count of 1 later means that the
        // pushed screen has gone.
        nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
        app.window().setRootViewController(nav);
        // The observer captures this, so the destructor has to remove it by its token.
        token = app.notifications().addObserver(FarmView::kToGameNotification, [this](const SKNotification&) { ++toGame; });
    }
    ~WebScreenTest() override { app.notifications().removeObserver(token); }

    // Ownership goes to the screen; page keeps a bare pointer for the test and is valid only as
    // long as that view lives. Each call points page at the newest view.
    std::unique_ptr<FakeWebView> fake() {
        auto view = std::make_unique<FakeWebView>();
        page = view.get();
        return view;
    }
    template <class Screen>
    void push(const std::shared_ptr<Screen>& screen) {
        // The frames after the push give it time to finish, so a test finds the screen in place.
        NativeScreenFrame::push(screen, *nav);
        driver.frames(40);
    }
    // Null when no alert is showing, which tests use to prove that a command did nothing.
    SKAlertView* alert() { return app.window().visibleAlert(); }

    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
    FakeWebView* page = nullptr;
    int token = 0;
    int toGame = 0;
};

} // namespace

TEST_F(WebScreenTest, TheMatchPageReissuesOwnLinksWithTheSuffixAndOtherHostsWithout) {
    auto screen = std::make_shared<BetView>(kScreen, fake(), kPage, config());
    push(screen);
    // Stops the test on failure, because the lines below read from these lists without checking
    // their size.
    ASSERT_EQ(page->loaded(), std::vector<std::string>{kPage});
    EXPECT_EQ(page->calls().front(), "fit 0");
    EXPECT_EQ(page->calls()[2], "load " + kPage + " | Accept-Encoding: gzip,deflate");
    // As high as the screen, below the bar.
    EXPECT_EQ(screen->pageView().frame().y, 44);
    // The page starts at 44 and is 320 high, so it reaches 364, which is 44 past the bottom of the
    // screen. The forum's page is 276 high instead.
    EXPECT_EQ(screen->pageView().frame().height, 320);
    page->finishLoad();

    // False means the web view must not follow the link itself; the screen then loads the address
    // with the suffix in its place, looked for after two frames.
    EXPECT_FALSE(page->navigate(own("/web/match/rules?id=1")));
    driver.frames(2);
    EXPECT_EQ(page->loaded().back(), own("/web/match/rules?id=1") + kSuffix);
    page->finishLoad();

    // A link to another site loads in the same view as it stands.
    EXPECT_TRUE(page->navigate("http://example.com/news?a=1"));
    EXPECT_EQ(page->loaded().back(), "http://example.com/news?a=1");
    page->finishLoad();
    for (const std::string& url : page->loaded())
        if (url.find("example.com") != std::string::npos) { EXPECT_EQ(url.find("Session"), std::string::npos) << url; }
    // Commands from that page do nothing.
    page->takeCalls();
    // The address is ours, but the page now showing is example.com, so the command is dropped: no
    // notification, no alert and no call on the web view.
    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvReturn")));
    driver.frames(5);
    EXPECT_EQ(toGame, 0);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(page->calls().empty());
}

TEST_F(WebScreenTest, RefusedMatchCommandsAlertAndTheReturnCommandClosesWithoutLoading) {
    auto screen = std::make_shared<BetView>(kScreen, fake(), kPage, config(9, 50));
    push(screen);
    page->finishLoad();
    // Remembered so that the end of the test can show that neither command caused a load.
    const size_t loads = page->loaded().size();
    // The page asks for level 10 and the configured player has 9, so the bridge refuses before
    // anything is requested.
    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvApply(3,10,9,100,50)")));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), "您的等级不够,10以上牧场才能报名参赛，请加紧升级");
    ASSERT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), "确定");
    ASSERT_TRUE(driver.tapText("确定")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(screen->activeView(), nullptr) << "nothing was sent";

    EXPECT_FALSE(page->navigate(own("/web/qvMatch@qvReturn")));
    driver.frames(40);
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The screen has left the stack, but the local pointer still holds it, so page can still be
    // read.
    EXPECT_EQ(page->loaded().size(), loads);
}

TEST_F(WebScreenTest, TheForumGivesTheSessionToItsScriptAndItsReturnAlertCloses) {
    const std::string address = own("/web/bbs?f=2&T=1") + kSuffix;
    auto screen = std::make_shared<BBSWebView>(kScreen, fake(), address, config());
    push(screen);
    ASSERT_NE(screen->activeView(), nullptr);
    EXPECT_TRUE(screen->activeView()->ignoresEvents()) << "请稍候 until the first load ends";
    EXPECT_EQ(screen->activeView()->m_strTip(), "请稍候");
    // The 320 of the screen less the 44 of the bar.
    EXPECT_EQ(screen->pageView().frame().height, 276);
    page->finishLoad();
    EXPECT_FALSE(screen->activeView()->ignoresEvents());

    page->takeCalls();
    EXPECT_FALSE(page->navigate(own("/web/qvBBS@qvGetSession()")));
    // The session command leads to one script call and no load, so the list must hold exactly this
    // entry.
    EXPECT_EQ(page->calls(), std::vector<std::string>{"script wap.iPhoneCallBack('sessioncheck',{'a':'" + kSuffix + "'})"});
    EXPECT_EQ(page->url(), address) << "the page stays";

    // Unlike the session command, this navigation is allowed to go on while the alert comes up.
    EXPECT_TRUE(page->navigate(own("/web/qvBBS@qvReturn()")));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), "操作异常，请返回");
    ASSERT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), "返回");
    // Showing the alert does not yet leave the screen; the notification comes after its button is
    // tapped.
    EXPECT_EQ(toGame, 0);
    // Alerts come first: the alert's button, not the bar's.
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    driver.frames(40);
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(WebScreenTest, ThePlainScreensLetEveryLinkThroughAndTheHelpPageFits) {
    struct Case {
        std::string name, title, address;
        bool waits, fits;
    };
    const std::vector<Case> cases = {
        {"AdWebView", "宣传", own("/web/promo?id=1&Session=S1&UID=20001&SKey=K1"), false, false},
        {"ChatWebView", "聊天室", own("/web/chat?r=1&T=1"), true, false},
        {"FAQView", "FAQ", "/bundle/login_res/index.html", false, true},
    };
    for (const Case& c : cases) {
        // The count runs on across the rows, so each row compares with its value at the start.
        const int closed = toGame;
        std::shared_ptr<WebPageScreen> screen;
        if (c.name == "AdWebView") screen = std::make_shared<AdWebView>(kScreen, fake(), c.address);
        if (c.name == "ChatWebView") screen = std::make_shared<ChatWebView>(kScreen, fake(), c.address);
        if (c.name == "FAQView") screen = std::make_shared<FAQView>(kScreen, fake(), c.address);
        push(screen);
        EXPECT_STREQ(screen->className(), c.name.c_str());
        EXPECT_EQ(screen->dumpText(), c.title);
        EXPECT_EQ(page->scalesPageToFit(), c.fits) << c.name;
        EXPECT_EQ(screen->activeView() != nullptr, c.waits) << c.name;
        // The help page's address is a file path and is loaded as a file URL; web addresses are
        // used unchanged.
        const std::string expected = c.fits ? "file://" + c.address : c.address;
        ASSERT_EQ(page->loaded(), std::vector<std::string>{expected}) << c.name;
        // A failed load has to release the waiting box just as a finished one does, or the screen
        // would stay blocked.
        page->failLoad("offline");
        if (c.waits) { EXPECT_FALSE(screen->activeView()->ignoresEvents()) << c.name; }
        EXPECT_TRUE(page->navigate("http://example.com/x")) << c.name;
        // These screens do not interpret commands: the address that closes the match page is an
        // ordinary link here.
        EXPECT_TRUE(page->navigate(own("/web/qvMatch@qvReturn"))) << c.name;
        // The filler alone is as long as the limit, so the address is over it. The limit is the
        // one check these screens make on this list of links.
        EXPECT_FALSE(page->navigate(own("/x?") + std::string(WebLinkBridge::kMaxUrlBytes, 'a'))) << c.name;
        EXPECT_EQ(toGame, closed) << c.name;
        // Closes the screen so that the next row starts from the bottom of the stack.
        screen->cancelAction();
        driver.frames(40);
    }
}

// A screen given no address of the web and no whole file path (the promotion
// without an advertisement, the match page without the dialog's address) loads
// nothing rather than a file of the working folder, and its waiting box stops.
TEST_F(WebScreenTest, AScreenWithoutAPageAddressLoadsNothingAndDoesNotBlock) {
    struct Case {
        const char* name;
        std::string address;
    };
    // The values beginning with an ampersand are what remains when the pool holds no address and
    // the usual endings are added to the empty text. The last two are relative file names.
    const std::vector<Case> cases = {
        {"AdWebView", ""}, {"ChatWebView", ""}, {"BetView", "&T=1"}, {"BBSWebView", "&T=1&Session=S1"},
        {"AdWebView", "index.html"}, {"ChatWebView", "file:index.html"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<WebPageScreen> screen;
        const std::string name = c.name;
        if (name == "AdWebView") screen = std::make_shared<AdWebView>(kScreen, fake(), c.address);
        if (name == "ChatWebView") screen = std::make_shared<ChatWebView>(kScreen, fake(), c.address);
        if (name == "BetView") screen = std::make_shared<BetView>(kScreen, fake(), c.address, config());
        if (name == "BBSWebView") screen = std::make_shared<BBSWebView>(kScreen, fake(), c.address, config());
        push(screen);
        // Lets the web view work off anything pending before the check that nothing was loaded.
        page->pump();
        // The message reads front() of the list, which is sound because it is evaluated only on
        // failure, when the list is not empty.
        EXPECT_TRUE(page->loaded().empty()) << c.name << " " << c.address << ": " << page->loaded().front();
        // The search is pinned to position 0, so this asks whether the call begins with "load".
        for (const std::string& call : page->calls()) EXPECT_NE(call.rfind("load", 0), 0u) << c.name << " " << call;
        // Screens without a waiting box have no active view, so there is nothing to check for
        // them.
        if (screen->activeView()) {
            EXPECT_FALSE(screen->activeView()->ignoresEvents()) << c.name << " " << c.address;
        }
        screen->cancelAction();
        driver.frames(40);
    }
}

TEST_F(WebScreenTest, ThePageIsDrawnInTheScreenAndInputReachesIt) {
    auto screen = std::make_shared<ChatWebView>(kScreen, fake(), own("/web/chat?r=1&T=1"));
    push(screen);
    page->setPageColour(10, 200, 30);
    page->finishLoad();
    driver.frames(3);
    EXPECT_TRUE(screen->pageView().hasPicture());
    // Forgets the calls made while loading, leaving only the input in the list compared below.
    page->takeCalls();
    ASSERT_TRUE(driver.tapView(&screen->pageView())) << driver.error();
    screen->pageView().wheel(0, -1);
    screen->pageView().keyDown(SK_KEY_RETURN, 0);
    screen->pageView().textInput("你好");
    const std::vector<std::string> calls = page->takeCalls();
    // Positions are relative to the page view: its centre is 240 across and 138 down, half of 480
    // and 276. The wheel has no position of its own and is reported where the tap was; one step of
    // -1 becomes 40, with the sign turned. One keyDown produces a press and a release.
    const std::vector<std::string> expected = {"down 240,138", "up 240,138", "wheel 240,138 0,40", "key 0 1",
                                               "key 0 0", "type 你好"};
    EXPECT_EQ(calls, expected);
}

TEST(WebScreensTest, AddressesComeFromThePoolWithTheSessionWhereTheyNeedIt) {
    {
        // The lock covers the writes to the shared pool and ends with the braces, before
        // WebScreens is asked for addresses.
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        // The same user, session and key as in kSuffix, so the suffix built from the pool can be
        // compared with it.
        pool->setLoginSession(20001, "S1", "K1");
        pool->m_strBBSUrl = "http://127.0.0.1:8/web/bbs?f=2";
        pool->m_strChatUrl = "http://127.0.0.1:8/web/chat?r=1";
        pool->m_strWebUrl = "http://127.0.0.1:8/web/match?id=1&Session=S1&UID=20001&SKey=K1";
        pool->getCurUserInfo(WHOSE_OWN_RANCH).uLevel = 14;
        pool->getCurUserInfo(WHOSE_OWN_RANCH).uGold = 321;
    }
    // The forum's address gets its own T=1 and then the full suffix, so T=1 appears twice.
    EXPECT_EQ(WebScreens::address(SCREEN_BBS_WEB), "http://127.0.0.1:8/web/bbs?f=2&T=1" + kSuffix);
    // The chat page gets no session, only the ending.
    EXPECT_EQ(WebScreens::address(SCREEN_CHAT_WEB), "http://127.0.0.1:8/web/chat?r=1&T=1");
    // The pool's match address already carries the session, so only T=1 is added; its ending then
    // equals kSuffix.
    EXPECT_EQ(WebScreens::address(SCREEN_BET), "http://127.0.0.1:8/web/match?id=1&Session=S1&UID=20001&SKey=K1&T=1");
    const std::string faq = WebScreens::address(SCREEN_FAQ);
    // The compared ending is 21 characters long; the folder before it depends on where the
    // resources lie.
    EXPECT_EQ(faq.substr(faq.size() - 21), "/login_res/index.html");
    // A screen that shows no web page has no address.
    EXPECT_EQ(WebScreens::address(SCREEN_NICK_NAME), "");
    const WebLinkBridge::Config c = WebScreens::bridgeConfig();
    EXPECT_EQ(c.suffix(), kSuffix);
    // Level and gold come from the player's own ranch in the pool, the values set above.
    EXPECT_EQ(c.player().level, 14);
    EXPECT_EQ(c.player().gold, 321);
    CAutoLock lock(&CDataPool::s_critSec);
    // Removes the pool under its lock so that the session and addresses set here do not reach
    // later tests.
    CDataPool::destroy();
}
