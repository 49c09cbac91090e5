// The web engine on the local game server's own pages: the match page asked with
// the player's session is read (compressed on the wire), its Chinese text wraps
// inside 480 points and a tap on the "报名" link's box reaches the delegate with
// its address; without a live session it offers no sign-up. The forum screen on
// the engine hands its page the session through the page's script and lists its
// links in the dump, and the pay page shows the login name it was given.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IPhoneView/BBSWebView.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/WaitView.h"
#include "IPhoneView/WebPageView.h"
#include "IPhoneView/WebScreens.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKWindow.h"
#include "Platform/web/CCurlPageLoader.h"
#include "Platform/web/CWpeWebView.h"
#include "tests/support/WebViewRecorder.h"
#include "tests/webscreens/WebPageNetFixture.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Puts a real engine view on top of the logged-in fixture. Pages are loaded through load() and
// then questioned through script(), both of which pump the view until its callback has come.
class WebPagesEngineNet : public WebPageNetFixture {
protected:
    void SetUp() override {
        WebPageNetFixture::SetUp();
        view = std::make_unique<CWpeWebView>(loader, 480, 276);
        ASSERT_TRUE(view->engineReady());
        view->setDelegate(&events);
    }
    bool load(const std::string& url) {
        // Counted before the request, so the end of an earlier load in the same test is not taken
        // for this one. The last condition looks at the whole test: one failed load makes later
        // calls false too.
        const int before = events.count("finish") + events.count("fail");
        // Asks for compression openly, which lets a test check the header the server received and
        // still read the page as plain text.
        view->loadRequest({url, {{"Accept-Encoding", "gzip,deflate"}}});
        return pumpUntil(*view, [&] { return events.count("finish") + events.count("fail") > before; }) &&
               events.count("fail") == 0;
    }
    std::string script(IWebView& on, const std::string& text) {
        tag_script_answer answer;
        bool done = false;
        // The callback writes to this function's locals, so the view is pumped until the answer is
        // there. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        on.evaluateScript(text, [&](const tag_script_answer& a) {
            answer = a;
            done = true;
        });
        EXPECT_TRUE(pumpUntil(on, [&] { return done; })) << text;
        EXPECT_TRUE(answer.ok) << text << ": " << answer.error;
        return answer.value;
    }
    std::string script(const std::string& text) { return script(*view, text); }

    std::shared_ptr<CCurlPageLoader> loader = std::make_shared<CCurlPageLoader>();
    // Declared before the view and so destroyed after it: the view holds this recorder's address
    // as its delegate.
    WebViewRecorder events;
    std::unique_ptr<CWpeWebView> view;
};

} // namespace

TEST_F(WebPagesEngineNet, TheMatchPageWithTheSessionIsReadWrapsAndItsSignUpLinkTakesATap) {
    const std::string address = env.server().url("/web/match?id=1&T=1") + suffix;
    ASSERT_TRUE(load(address)) << events.joined();
    EXPECT_EQ(script("document.title"), "比赛");
    EXPECT_EQ(script("document.getElementById('apply').textContent"), "报名");
    // Compressed on the wire, read as the page it is.
    bool asked = false;
    // A later request for the page overwrites the result of an earlier one, so the last one
    // decides.
    for (const devserver::RecordedRequest& r : env.server()->requests())
        if (r.path == "/web/match") asked = r.header("accept-encoding").find("gzip") != std::string::npos;
    EXPECT_TRUE(asked);
    // The Chinese rules wrap inside the page's 480 points.
    EXPECT_GE(std::stoi(script("document.getElementById('about').getClientRects().length")), 1);
    // Height divided by line height gives the number of lines: 48 px at 24 px a line would be 2,
    // the least that shows the text wrapped.
    EXPECT_GE(std::stoi(script("Math.round(document.getElementById('about').getBoundingClientRect().height /"
                               " parseFloat(getComputedStyle(document.getElementById('about')).lineHeight))")),
              2);
    // Rounded up, so a right edge at 480.3 counts as 481 and fails.
    EXPECT_LE(std::stoi(script("Math.ceil(document.getElementById('about').getBoundingClientRect().right)")), 480);
    EXPECT_EQ(script("String(document.documentElement.scrollWidth <= window.innerWidth)"), "true");

    // The href property gives the full address even if the page wrote a relative one, so it can be
    // compared with the server's own address.
    const std::string href = script("document.getElementById('apply').href");
    EXPECT_EQ(href, own("/web/qvMatch@qvApply(1,10,0,100,0)"));
    // Gives the middle of the link in the page's coordinates as text, such as "240,100". stoi
    // stops at the comma for x, and the rest after it is y.
    const std::string box = script("(function(){var a=document.getElementById('apply').getBoundingClientRect();"
                                   "return Math.round(a.left+a.width/2)+','+Math.round(a.top+a.height/2);})()");
    const int x = std::stoi(box), y = std::stoi(box.substr(box.find(',') + 1));
    // The command address is turned down, so the tap ends at the question to the delegate and the
    // page is not left.
    events.refuse = [](const std::string& url, e_WebNavigationType) { return url.find("qvMatch@") != std::string::npos; };
    // Loading may already have asked the delegate, so the tap is recognised by one more question
    // than before.
    const int asks = events.count("should");
    view->pointerDown(x, y);
    view->pointerUp(x, y);
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") == asks + 1; })) << events.joined();
    EXPECT_EQ(events.lines.back(), "should " + href + " 0");
}

TEST_F(WebPagesEngineNet, WithoutALiveSessionTheMatchPageOffersNoSignUp) {
    // The second address carries alice's real player number with a made-up session, so a known
    // number alone does not bring the sign-up.
    for (const char* query : {"/web/match?id=1&T=1", "/web/match?id=1&Session=forged&UID=20005&SKey=x&T=1"}) {
        ASSERT_TRUE(load(env.server().url(query))) << events.joined();
        // A missing element is null in the script, and String() turns that into a text that can be
        // compared.
        EXPECT_EQ(script("String(document.getElementById('apply'))"), "null") << query;
        EXPECT_EQ(script("document.getElementById('login').textContent"), "请从游戏中打开比赛页面。") << query;
    }
}

TEST_F(WebPagesEngineNet, ThePayPageShowsTheLoginNameEscaped) {
    // The name is percent-coded UTF-8: the first six bytes are 小明 and %3Cb%3E is <b>.
    ASSERT_TRUE(load(env.server().url("/wap/index.php?N=%E5%B0%8F%E6%98%8E%3Cb%3E"))) << events.joined();
    EXPECT_EQ(script("document.getElementById('account').textContent"), "小明<b>");
    // No b element exists, so the tag in the name was shown as text and did not become part of the
    // page.
    EXPECT_EQ(script("String(document.getElementsByTagName('b').length)"), "0");
}

TEST_F(WebPagesEngineNet, TheForumScreenHandsItsPageTheSessionAndListsItsLinks) {
    // The fixture's own view is not needed here: the screen brings its own one on the same loader.
    view.reset();
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
    app.window().setRootViewController(nav);
    const std::string address = env.server().url("/web/bbs?f=2&T=1") + suffix;
    auto screen = std::make_shared<BBSWebView>(SKRect{0, 0, 480, 320}, std::make_unique<CWpeWebView>(loader, 480, 276),
                                               address, WebScreens::bridgeConfig());
    NativeScreenFrame::push(screen, *nav);
    // Up to 2000 frames with 5 ms between them, so at least 10 s of real time before it gives up.
    const auto framesUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    // The links are read once the load finished; the first picture can come a
    // few frames later.
    ASSERT_TRUE(framesUntil([&] { return screen->pageView().links().size() >= 4 && screen->pageView().hasPicture(); }))
        << driver.dump();
    EXPECT_FALSE(screen->activeView()->ignoresEvents()) << "the waiting box stopped with the load";
    const std::string dump = driver.dump();
    EXPECT_NE(dump.find("登录论坛 -> qvBBS@qvGetSession()"), std::string::npos) << dump;
    EXPECT_NE(dump.find("返回游戏 -> qvBBS@qvReturn()"), std::string::npos) << dump;
    // Looks for the part of the suffix before "&UID": from "&Session=S1&UID=20001" that would be
    // "&Session=S1".
    EXPECT_EQ(dump.find(suffix.substr(0, suffix.find("&UID"))), std::string::npos) << "no session in the dump";

    IWebView& page = screen->page();
    const std::string box = script(page, "(function(){var a=document.getElementById('login').getBoundingClientRect();"
                                         "return Math.round(a.left+a.width/2)+','+Math.round(a.top+a.height/2);})()");
    const int x = std::stoi(box), y = std::stoi(box.substr(box.find(',') + 1));
    // The press goes straight to the web view, so the point is in page coordinates and needs no
    // offset for the view's place on the screen.
    page.pointerDown(x, y);
    page.pointerUp(x, y);
    // The page's text changes some time after the tap, so it is read anew on each pass. Unlike
    // script(), an answer that is not there yet just leads to another try.
    ASSERT_TRUE(framesUntil([&] {
        tag_script_answer answer;
        bool done = false;
        page.evaluateScript("document.getElementById('state').textContent", [&](const tag_script_answer& a) {
            answer = a;
            done = true;
        });
        pumpUntil(page, [&] { return done; });
        return answer.value == "已登录论坛";
    }));
    // The login link is a command for the game, so the address is still the one first asked for,
    // suffix included.
    EXPECT_EQ(page.url(), address) << "the page stays";
}

