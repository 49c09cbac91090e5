// The web engine on pages of python3's http.server: what it draws, which
// navigations reach the delegate and what a refusal stops, the loader's caps
// seen from the view, page scripts, input, and views that go while busy.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Platform/web/CCurlPageLoader.h"
#include "Platform/web/CWpeWebView.h"
#include "tests/support/PythonHttpServer.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebViewRecorder.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Red covers 100 x 50 = 5000 pixels and green 120 x 40 = 4800. The tests tell by colour which page
// is on the screen.
const char* const kRedPage =
    "<html><body style='margin:0'><div style='width:100px;height:50px;background:#ff0000'></div></body></html>";
const char* const kGreenPage =
    "<html><body style='margin:0'><div style='width:120px;height:40px;background:#00ff00'></div></body></html>";
// A blue 200 x 60 link at the top left to next.html.
std::string linkPage(const std::string& href, const std::string& extra = "") {
    // extra goes into the tag as it stands, for attributes such as target='_blank'.
    return "<html><body style='margin:0'><a href='" + href + "' " + extra +
           " style='display:block;width:200px;height:60px;background:#0000ff'>go</a></body></html>";
}

// Members are destroyed in reverse order, so the view, declared last, goes first while its
// delegate, its loader and the server still exist. Tests that replace the view must set the
// delegate again.
class WpeWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.log();
        server.put("red.html", kRedPage);
        server.put("green.html", kGreenPage);
        server.put("next.html", kGreenPage);
        server.put("link.html", linkPage("next.html"));
        view = std::make_unique<CWpeWebView>(loader, 480, 276);
        ASSERT_TRUE(view->engineReady());
        view->setDelegate(&events);
    }

    // Returns true when the load has ended, whether by finish or by fail, so tests that care look
    // at the last line of events. The lines are counted beforehand to leave out earlier loads. A
    // load the delegate refuses gives neither line, and the wait then runs out.
    bool load(const std::string& path, std::vector<std::pair<std::string, std::string>> headers = {}) {
        const int before = events.count("finish") + events.count("fail");
        view->loadRequest({server.url(path), std::move(headers)});
        return pumpUntil(*view, [&] { return events.count("finish") + events.count("fail") > before; });
    }
    // Runs a script and pumps until its answer is there, since the answer comes in a later pump
    // and not from evaluateScript itself. Numbers arrive as text, which is why callers use stoi.
    std::string script(const std::string& text) {
        tag_script_answer answer;
        bool done = false;
        view->evaluateScript(text, [&](const tag_script_answer& a) {
            answer = a;
            done = true;
        });
        EXPECT_TRUE(pumpUntil(*view, [&] { return done; })) << text;
        EXPECT_TRUE(answer.ok) << text << ": " << answer.error;
        return answer.value;
    }
    // Pumps until the picture holds about `expected` pixels of the colour.
    bool shows(uint8_t r, uint8_t g, uint8_t b, int expected) {
        int seen = -1;
        const bool ok = pumpUntil(*view, [&] {
            seen = countColour(webPicture(*view), r, g, b);
            // A tenth either way, in whole numbers: for 5000 expected pixels, 4501 to 5500 are
            // accepted.
            return seen > expected * 9 / 10 && seen < expected * 11 / 10 + 1;
        }, std::chrono::seconds(10));
        if (!ok) ADD_FAILURE() << "saw " << seen << " pixels, not about " << expected;
        return ok;
    }
    // Both events are at the same point, in pixels of the picture. What the tap leads to shows
    // only after pumping.
    void tap(int x, int y) {
        view->pointerDown(x, y);
        view->pointerUp(x, y);
    }

    PythonHttpServer server{PythonHttpServer::WithRoutes};
    std::shared_ptr<CCurlPageLoader> loader = std::make_shared<CCurlPageLoader>();
    WebViewRecorder events;
    std::unique_ptr<CWpeWebView> view;
};

TEST_F(WpeWebViewTest, APageFromTheServerIsDrawnAndEachStepIsTold) {
    int redraws = 0;
    view->setRedrawCallback([&] { ++redraws; });
    // Before the first page there is no picture at all, not a blank one.
    EXPECT_TRUE(webPicture(*view).empty());
    ASSERT_TRUE(load("/red.html"));
    EXPECT_EQ(events.joined(), "should " + server.url("/red.html") + " 5\nstart\nfinish\n");
    ASSERT_TRUE(pumpUntil(*view, [&] { return view->needsRedraw(); }));
    EXPECT_GT(redraws, 0);
    EXPECT_TRUE(shows(255, 0, 0, 100 * 50));
    EXPECT_EQ(view->url(), server.url("/red.html"));
    EXPECT_FALSE(view->isLoading());
    // The flag was set before shows and is down again once the picture has been read.
    EXPECT_FALSE(view->needsRedraw());
}

TEST_F(WpeWebViewTest, ATappedLinkAsksTheDelegateAndARefusalLeavesThePage) {
    struct Case {
        bool refuse;
        const char* href;
    };
    // The refused next.html has to come before the allowed one: the server's list of paths runs on
    // through the rounds, and the refused round checks that next.html is not in it. The third
    // address is no real page, but the engine resolves it against the server like any relative
    // link.
    for (const Case c : {Case{true, "next.html"}, Case{false, "next.html"}, Case{true, "qvMatch@qvApply(3,10,9,0,0)"}}) {
        SCOPED_TRACE(std::string(c.href) + (c.refuse ? " refused" : " allowed"));
        server.put("tap.html", linkPage(c.href));
        events.lines.clear();
        ASSERT_TRUE(load("/tap.html"));
        ASSERT_TRUE(shows(0, 0, 255, 200 * 60));
        const std::string target = server.url("/" + std::string(c.href));
        // Set after the page has loaded and tied to the target, so only the tapped link is
        // refused.
        events.refuse = [&](const std::string& url, e_WebNavigationType) { return c.refuse && url == target; };
        events.lines.clear();
        tap(50, 30);
        ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") > 0; })) << events.joined();
        EXPECT_EQ(events.lines[0], "should " + target + " 0");
        if (c.refuse) {
            // Time for a load that should not happen.
            pumpUntil(*view, [] { return false; }, std::chrono::milliseconds(600));
            EXPECT_EQ(events.joined(), "should " + target + " 0\n");
            EXPECT_EQ(view->url(), server.url("/tap.html"));
            EXPECT_TRUE(shows(0, 0, 255, 200 * 60));
            // A refusal has to come before the fetch: the server must not have seen the request
            // either.
            for (const std::string& p : server.paths()) EXPECT_NE(p, "/" + std::string(c.href));
        } else {
            ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 1; })) << events.joined();
            EXPECT_EQ(events.joined(), "should " + target + " 0\nstart\nfinish\n");
            EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
            EXPECT_EQ(view->url(), target);
            EXPECT_EQ(server.paths().back(), "/next.html");
        }
        // The function refers to c and target, which end with this round, and the next round's
        // load would call it.
        events.refuse = nullptr;
    }
}

TEST_F(WpeWebViewTest, ARefusedLinkCanBeLoadedLongerFromInsideTheRefusal) {
    ASSERT_TRUE(load("/link.html"));
    ASSERT_TRUE(shows(0, 0, 255, 200 * 60));
    events.lines.clear();
    bool combining = false;
    events.refuse = [&](const std::string& url, e_WebNavigationType) {
        // The longer load asks the delegate too. The flag lets that second question through;
        // otherwise each refusal would add the suffix once more and nothing would load.
        if (combining) return false;
        combining = true;
        view->loadRequest({url + "?&Session=s1&T=1", {}});
        // True refuses the plain link. The load queued above belongs to the owner and goes on,
        // with type 5 instead of 0.
        return true;
    };
    tap(50, 30);
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 1; })) << events.joined();
    const std::string longer = server.url("/next.html?&Session=s1&T=1");
    EXPECT_EQ(events.joined(), "should " + server.url("/next.html") + " 0\nshould " + longer + " 5\nstart\nfinish\n");
    EXPECT_EQ(server.paths().back(), "/next.html?&Session=s1&T=1");
    // The two requests are link.html and the longer address; the plain next.html was not fetched.
    EXPECT_EQ(server.paths().size(), 2u);
    EXPECT_EQ(view->url(), longer);
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
}

TEST_F(WpeWebViewTest, ARefusedLinkCanCallBackIntoThePageThatStays) {
    // The page's callback writes its arguments into the title, where the test can read them back.
    server.put("bbs.html", "<html><head><script>var wap={iPhoneCallBack:function(k,o){document.title=k+'|'+o.a;}};"
                           "</script></head><body style='margin:0'><a href='qvBBS@qvGetSession()' style='display:block;"
                           "width:200px;height:60px;background:#0000ff'>登录</a></body></html>");
    ASSERT_TRUE(load("/bbs.html"));
    ASSERT_TRUE(shows(0, 0, 255, 200 * 60));
    events.refuse = [&](const std::string& url, e_WebNavigationType) {
        if (url.find("qvBBS@") == std::string::npos) return false;
        // Called while the delegate is still deciding. The script must run in the page that stays,
        // not be lost with the refused navigation.
        view->evaluateScript("wap.iPhoneCallBack('sessioncheck',{'a':'&Session=s1&UID=7&SKey=k&T=1'})", nullptr);
        return true;
    };
    tap(50, 30);
    // The first question was for bbs.html itself, the second is for the link.
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") == 2; })) << events.joined();
    EXPECT_EQ(events.lines.back(), "should " + server.url("/qvBBS@qvGetSession()") + " 0");
    EXPECT_TRUE(pumpUntil(*view, [&] { return script("document.title") == "sessioncheck|&Session=s1&UID=7&SKey=k&T=1"; }));
    EXPECT_EQ(view->url(), server.url("/bbs.html"));
    // The one start belongs to bbs.html, so the refused link began no load.
    EXPECT_EQ(events.count("start"), 1);
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/bbs.html"});
}

TEST_F(WpeWebViewTest, ThePagesOwnNavigationsAskTheDelegateToo) {
    // A script going somewhere by itself, a link to a new window, a form sent by GET.
    server.put("script.html", "<html><body onload=\"setTimeout(function(){location.href='green.html'},50)\">"
                              "</body></html>");
    server.put("blank.html", linkPage("green.html", "target='_blank'"));
    server.put("form.html", "<html><body style='margin:0'><form action='green.html'><input type=hidden name=q "
                            "value='1'><input type=submit style='width:200px;height:60px' value=go></form>"
                            "</body></html>");
    struct Case {
        const char* page;
        std::string target;
        int type;
        bool tapped;
    };
    // The type tells the delegate where a navigation comes from: a script gives Other, a link to a
    // new window LinkClicked, and a form FormSubmitted with its field in the query.
    for (const Case& c : {Case{"/script.html", server.url("/green.html"), WebNavigationOther, false},
                          Case{"/blank.html", server.url("/green.html"), WebNavigationLinkClicked, true},
                          Case{"/form.html", server.url("/green.html?q=1"), WebNavigationFormSubmitted, true}}) {
        SCOPED_TRACE(c.page);
        // Set before the load, because script.html goes off by itself 50 ms after it has loaded.
        // Only the target is refused, so the page itself still comes.
        events.refuse = [&](const std::string& url, e_WebNavigationType) { return url == c.target; };
        events.lines.clear();
        ASSERT_TRUE(load(c.page));
        if (c.tapped) {
            // The form has no coloured area to wait for with shows, so the page gets a fixed time
            // before the tap.
            pumpUntil(*view, [] { return false; }, std::chrono::milliseconds(300));
            tap(50, 30);
        }
        ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") == 2; })) << events.joined();
        EXPECT_EQ(events.lines.back(), "should " + c.target + " " + std::to_string(c.type));
        // Allowed the second time, it loads.
        events.refuse = nullptr;
        if (c.tapped) {
            tap(50, 30);
        } else {
            // The page's timer has already run, so the test starts the same navigation again by
            // script.
            view->evaluateScript("location.href='green.html'", nullptr);
        }
        // Waits for the address and not for a count of lines, since loads from before and after
        // the refusal are in the same list.
        ASSERT_TRUE(pumpUntil(*view, [&] { return view->url() == c.target && !view->isLoading(); })) << events.joined();
        EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
    }
}

TEST_F(WpeWebViewTest, RedirectsUpToFiveArriveAndMoreFailWithTheOldPageKept) {
    ASSERT_TRUE(load("/red.html"));
    // Five is the limit and still arrives; the view then reports the address of the last hop, not
    // the one it was asked for.
    ASSERT_TRUE(load("/redirect/5/green.html"));
    EXPECT_EQ(events.lines.back(), "finish");
    EXPECT_EQ(view->url(), server.url("/redirect/0/green.html"));
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));

    ASSERT_TRUE(load("/redirect/6/red.html"));
    EXPECT_EQ(events.lines.back(), "fail more than 5 redirects");
    // The page behind the sixth redirect is red, so green on the screen shows that the failed load
    // left the old page alone.
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WpeWebViewTest, APageOverTwoMebibytesFailsAndOneJustUnderIsShown) {
    const std::string head = "<html><body style='margin:0'><div style='width:100px;height:50px;background:#f00'>"
                             "</div><!--";
    const std::string tail = "--></body></html>";
    const size_t cap = IPageLoader::kMaxBody;
    // Filling of cap - head - tail makes the whole page exactly the cap, and one more 'x' takes it
    // over. It sits inside an HTML comment, so both pages draw the same red box.
    server.put("full.html", head + std::string(cap - head.size() - tail.size(), 'x') + tail);
    server.put("over.html", head + std::string(cap + 1 - head.size() - tail.size(), 'x') + tail);
    // Green goes first, so that the page kept after the failure differs from the one that failed.
    ASSERT_TRUE(load("/green.html"));
    ASSERT_TRUE(load("/over.html"));
    EXPECT_EQ(events.lines.back(), "fail the page is larger than 2 MiB");
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
    ASSERT_TRUE(load("/full.html"));
    EXPECT_EQ(events.lines.back(), "finish");
    EXPECT_TRUE(shows(255, 0, 0, 100 * 50));
}

TEST_F(WpeWebViewTest, ACompressedPageIsReadAndTheRequestsHeadersAreSent) {
    for (const char* path : {"/gzip/red.html", "/deflate/red.html"}) {
        SCOPED_TRACE(path);
        // Going back to green between the rounds keeps the red of the round before from passing
        // for this one.
        ASSERT_TRUE(load("/green.html"));
        ASSERT_TRUE(load(path, {{"Accept-Encoding", "gzip,deflate"}, {"X-Screen", "match"}}));
        EXPECT_EQ(events.lines.back(), "finish");
        EXPECT_TRUE(shows(255, 0, 0, 100 * 50));
        const std::string sent = server.headersOf(path);
        EXPECT_NE(sent.find("Accept-Encoding: gzip,deflate\n"), std::string::npos) << sent;
        EXPECT_NE(sent.find("X-Screen: match\n"), std::string::npos) << sent;
    }
}

TEST_F(WpeWebViewTest, ScriptsAnswerWithTheirValueOrTheirError) {
    server.put("titled.html", "<html><head><title>比赛</title></head><body></body></html>");
    ASSERT_TRUE(load("/titled.html"));
    struct Case {
        const char* script;
        bool ok;
        const char* value;
        const char* error;
    };
    // undefined and null are good answers with an empty value. A thrown error and a script that
    // does not parse both clear ok and leave a text in error.
    for (const Case& c : {Case{"document.title", true, "比赛", ""}, Case{"6 * 7", true, "42", ""},
                          Case{"undefined", true, "", ""}, Case{"null", true, "", ""},
                          Case{"throw new Error('boom')", false, "", "boom"}, Case{"1 +", false, "", "Syntax"}}) {
        SCOPED_TRACE(c.script);
        tag_script_answer answer;
        bool done = false;
        view->evaluateScript(c.script, [&](const tag_script_answer& a) {
            answer = a;
            done = true;
        });
        // The answer must not come from inside evaluateScript; callers rely on it arriving in a
        // pump.
        EXPECT_FALSE(done);
        ASSERT_TRUE(pumpUntil(*view, [&] { return done; }));
        EXPECT_TRUE(answer.supported);
        EXPECT_EQ(answer.ok, c.ok) << answer.error;
        EXPECT_EQ(answer.value, c.value);
        // For the scripts that succeed the expected text is empty, which find meets in any string,
        // so there the check is on ok and value.
        EXPECT_NE(answer.error.find(c.error), std::string::npos) << answer.error;
    }
}

TEST_F(WpeWebViewTest, ChineseTextWrapsInsideTheViewsWidth) {
    std::string text;
    // Eight times 12 characters of 16 px is about 1536 px, more than three widths of the 480 px
    // view, so the text has to break.
    for (int i = 0; i < 8; ++i) text += "报名参加本周的牧场比赛，";
    server.put("cjk.html", "<html><head><meta charset='utf-8'></head><body style='margin:0;font-size:16px'>"
                           "<span id=t>" + text + "</span></body></html>");
    ASSERT_TRUE(load("/cjk.html"));
    EXPECT_EQ(script("document.getElementById('t').textContent"), text);
    // An inline element has one rectangle for each line it runs over, so their number is the
    // number of lines.
    EXPECT_GE(std::stoi(script("document.getElementById('t').getClientRects().length")), 3);
    EXPECT_LE(std::stoi(script("Math.ceil(document.getElementById('t').getBoundingClientRect().right)")), 480);
    // Nothing reaches past the window, so the page cannot be scrolled sideways.
    EXPECT_EQ(script("String(document.documentElement.scrollWidth <= window.innerWidth)"), "true");
}

TEST_F(WpeWebViewTest, TheSignUpLinksBoxFoundOnAMatchPageTakesATap) {
    server.put("match.html",
               "<html><head><meta charset='utf-8'><title>比赛</title></head><body style='font-size:18px'>"
               "<p>本周牧场比赛：报名需要等级10以上，花费100金币。</p>"
               "<p>第3场 <a id=apply href='qvMatch@qvApply(3,10,9,100,50)'>报名</a> "
               "<a href='qvMatch@qvSupport(3,20001,0,1,10,9,100,50)'>支持好友</a></p></body></html>");
    ASSERT_TRUE(load("/match.html"));
    // Finds the link by its text and answers with the middle of its box as "x,y", so the tap does
    // not depend on how the fonts lay out the page.
    const std::string box = script("(function(){var a=[].slice.call(document.links).filter(function(l){"
                                   "return l.textContent=='报名';})[0].getBoundingClientRect();"
                                   "return Math.round(a.left+a.width/2)+','+Math.round(a.top+a.height/2);})()");
    // stoi stops at the comma: "137,95" gives x = 137, and the part after the comma gives y = 95.
    const int x = std::stoi(box), y = std::stoi(box.substr(box.find(',') + 1));
    events.refuse = [](const std::string& url, e_WebNavigationType) { return url.find("qvMatch@") != std::string::npos; };
    tap(x, y);
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") == 2; })) << events.joined();
    // The commas and brackets reach the delegate unescaped, so the owner can read the arguments
    // out of the address.
    EXPECT_EQ(events.lines.back(), "should " + server.url("/qvMatch@qvApply(3,10,9,100,50)") + " 0");
    pumpUntil(*view, [] { return false; }, std::chrono::milliseconds(300));
    // Still only the start of match.html, 300 ms after the refusal.
    EXPECT_EQ(events.count("start"), 1);
    EXPECT_EQ(view->url(), server.url("/match.html"));
}

TEST_F(WpeWebViewTest, TheTextEncodingComesFromTheHeaderOrThePage) {
    // "比赛" in GBK.
    const std::string gbk = "\xb1\xc8\xc8\xfc";
    server.put("gbk.html", "<html><head><title>" + gbk + "</title></head></html>");
    server.put("gbk-meta.html", "<html><head><meta charset='gbk'><title>" + gbk + "</title></head></html>");
    server.put("utf8.html", "<html><head><title>比赛</title></head></html>");
    // gbk.html names no encoding itself, so the header has to supply it, while gbk-meta.html
    // carries its own. utf8.html is read both without a declared encoding in the page and with one
    // from the header.
    for (const char* path : {"/charset/gbk/gbk.html", "/gbk-meta.html", "/utf8.html", "/charset/utf-8/utf8.html"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(load(path));
        EXPECT_EQ(script("document.title"), "比赛");
    }
}

TEST_F(WpeWebViewTest, ABundlePageLoadsFromItsFileAndItsLinksGoThroughTheLoader) {
    TempDir bundle;
    // The link is a full address, because a relative one would lead to another file in the bundle.
    const std::string page = bundle.write("login_res/index.html", linkPage(server.url("/green.html")));
    view->loadFile(page);
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 1; })) << events.joined();
    EXPECT_EQ(events.lines[0], "should file://" + page + " 5");
    EXPECT_TRUE(shows(0, 0, 255, 200 * 60));
    tap(50, 30);
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 2; })) << events.joined();
    EXPECT_EQ(events.lines[3], "should " + server.url("/green.html") + " 0");
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
    // The file itself was not asked of the server; only the link's page was.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/green.html"});
}

TEST_F(WpeWebViewTest, OnlyALocalPageOpensALocalFileInANewWindow) {
    TempDir bundle;
    const std::string green = bundle.write("green.html", kGreenPage);
    const std::string local = bundle.write("index.html", linkPage("file://" + green, "target='_blank'"));
    server.put("remote.html", linkPage("file://" + green, "target='_blank'"));
    struct Case {
        std::string page;
        bool opens;
    };
    // The same link to the same file, once on a page from the server and once on a page from the
    // disk. What decides is where the page came from.
    for (const Case& c : {Case{server.url("/remote.html"), false}, Case{"file://" + local, true}}) {
        SCOPED_TRACE(c.page);
        events.lines.clear();
        // Goes past load, which would put the server's address in front of a path.
        view->loadRequest({c.page, {}});
        ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 1; })) << events.joined();
        ASSERT_TRUE(shows(0, 0, 255, 200 * 60));
        tap(50, 30);
        if (c.opens) {
            ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 2; })) << events.joined();
            EXPECT_EQ(events.lines.at(3), "should file://" + green + " 0");
            EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
        } else {
            // The engine may stop it before asking.
            pumpUntil(*view, [] { return false; }, std::chrono::milliseconds(800));
            // Counts start and not should, because both ways of stopping are allowed; the one
            // start is the page's own.
            EXPECT_EQ(events.count("start"), 1);
            EXPECT_EQ(view->url(), c.page);
            EXPECT_TRUE(shows(0, 0, 255, 200 * 60));
        }
    }
}

TEST_F(WpeWebViewTest, ReloadAsksAgainAsAReloadWithTheSameHeaders) {
    ASSERT_TRUE(load("/red.html", {{"X-Screen", "bet"}}));
    events.lines.clear();
    view->reload();
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("finish") == 1; })) << events.joined();
    // Type 3 tells the delegate that this is a reload, although the address is the same as before.
    EXPECT_EQ(events.joined(), "should " + server.url("/red.html") + " 3\nstart\nfinish\n");
    // The second request shows that the reload goes to the server and is not answered from a copy
    // kept in the view.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/red.html", "/red.html"}));
    EXPECT_NE(server.headersOf("/red.html").find("X-Screen: bet\n"), std::string::npos);

    // Refused, nothing is asked of the server.
    events.refuse = [](const std::string&, e_WebNavigationType type) { return type == WebNavigationReload; };
    view->reload();
    // One question from the reload above and one from this refused one.
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") == 2; }));
    pumpUntil(*view, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(server.paths().size(), 2u);
}

TEST_F(WpeWebViewTest, WidePagesShrinkToTheWidthOnlyWhenAsked) {
    server.put("wide.html", "<html><body style='margin:0'><div style='width:960px;height:100px;background:#f00'>"
                            "</div></body></html>");
    ASSERT_TRUE(load("/wide.html"));
    // Without fitting, a 960 px box is cut at the view's width: 480 x 100 is red.
    EXPECT_TRUE(shows(255, 0, 0, 480 * 100));
    view->setScalesPageToFit(true);
    ASSERT_TRUE(load("/wide.html"));
    // Fitted, the page is drawn at 480 / 960 = half size, so the height halves as well: 480 x 50.
    EXPECT_TRUE(shows(255, 0, 0, 480 * 50));
    // A page narrower than the view keeps its size.
    ASSERT_TRUE(load("/red.html"));
    EXPECT_TRUE(shows(255, 0, 0, 100 * 50));
}

TEST_F(WpeWebViewTest, TheWheelScrollsAndTypedTextReachesAField) {
    server.put("form.html", "<html><body style='margin:0'><input id=f style='width:200px;height:40px'>"
                            "<div style='height:3000px'></div></body></html>");
    ASSERT_TRUE(load("/form.html"));
    // Waits until the page is drawn: the view is white but for the field, taken as 204 x 44 with
    // its borders. That leaves 132480 - 8976 = 123504 pixels.
    ASSERT_TRUE(shows(255, 255, 255, 480 * 276 - 204 * 44));
    tap(50, 20);
    // Typing follows the tap that gave the field the focus.
    ASSERT_TRUE(pumpUntil(*view, [&] { return script("document.activeElement.id") == "f"; }));
    view->typeText("ab中文");
    // Takes away one whole character, though it is three bytes in UTF-8: "ab中文" becomes "ab中".
    // Press and release are sent as a pair.
    view->key(WebKeyBackspace, true);
    view->key(WebKeyBackspace, false);
    // Kept outside the wait so that a failure can print the last text seen.
    std::string value;
    EXPECT_TRUE(pumpUntil(*view, [&] { return (value = script("document.getElementById('f').value")) == "ab中"; },
                          std::chrono::seconds(5)))
        << value;
    // A positive amount moves the page down; the 3000 px block gives it room to scroll.
    view->wheel(100, 100, 0, 120);
    EXPECT_TRUE(pumpUntil(*view, [&] { return std::stoi(script("String(Math.round(window.scrollY))")) > 0; }));
}

TEST_F(WpeWebViewTest, TwiceThePixelsAtScaleTwoAndTapsInPixels) {
    // The size is in pixels of the picture: 960 x 552 at scale 2 is a page of 480 x 276, and the
    // 200 x 60 link covers 400 x 120 of them.
    view->setSize(960, 552, 2.0f);
    ASSERT_TRUE(load("/link.html"));
    EXPECT_EQ(view->width(), 960);
    EXPECT_TRUE(shows(0, 0, 255, 400 * 120));
    EXPECT_EQ(script("String(window.innerWidth)"), "480");
    // Halved, the point is (190, 50) in the page, inside the 200 x 60 link. Taken without halving,
    // 380 and 100 would both lie outside it.
    tap(380, 100);  // inside the link only in pixels of the picture
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("should") == 2; })) << events.joined();
    EXPECT_EQ(events.lines.at(3), "should " + server.url("/next.html") + " 0");
}

TEST_F(WpeWebViewTest, TheDelegateMayDropTheViewFromInsideAnyCall) {
    for (const char* at : {"should", "start", "finish"}) {
        SCOPED_TRACE(at);
        // Loaded before the hook is set, so the view is dropped by a call from the tap's
        // navigation and not from this load.
        ASSERT_TRUE(load("/link.html"));
        ASSERT_TRUE(shows(0, 0, 255, 200 * 60));
        bool dropped = false;
        events.hook = [&](const std::string& line) {
            if (line.rfind(at, 0) == 0 && !dropped) {
                dropped = true;
                view.reset();
            }
        };
        tap(50, 30);
        // pumpUntil holds a reference to the view, which is about to go. This loop looks at the
        // pointer before each pump instead.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (view && std::chrono::steady_clock::now() < end) {
            view->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(dropped);
        // The hook refers to dropped, which ends with this round, so it has to go before another
        // view can report.
        events.hook = nullptr;
        events.lines.clear();
        view = std::make_unique<CWpeWebView>(loader, 480, 276);
        view->setDelegate(&events);
    }
}

TEST_F(WpeWebViewTest, AViewGoesWhileItsPageIsStillComing) {
    view->loadRequest({server.url("/slow/red.html"), {}});
    // Waiting for start makes sure that the load is under way when the view is destroyed. The
    // server takes five seconds to answer, so the page is still to come.
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("start") == 1; }));
    view.reset();
    // A new view works beside the fetch still running.
    view = std::make_unique<CWpeWebView>(loader, 480, 276);
    // The new view shares the loader with the one just dropped, so the old fetch must neither
    // block it nor report to it.
    view->setDelegate(&events);
    ASSERT_TRUE(load("/green.html"));
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
}

TEST_F(WpeWebViewTest, ANewerLoadReplacesOneStillComing) {
    view->loadRequest({server.url("/slow/red.html"), {}});
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("start") == 1; }));
    // load returns at the first finish or fail, so if the replaced load reported a failure, the
    // last line below would not be "finish".
    ASSERT_TRUE(load("/green.html"));
    EXPECT_EQ(events.lines.back(), "finish");
    EXPECT_EQ(events.count("finish"), 1);
    EXPECT_EQ(view->url(), server.url("/green.html"));
    // The slow page is red, so it would show if it had taken the newer page's place.
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
}

TEST_F(WpeWebViewTest, NoServerFailsWithoutTheAddressInTheError) {
    const uint16_t port = ServerProcess::freePort();
    view->loadRequest({ServerProcess::loopbackUrl(port, "/page.html?Session=abc"), {}});
    ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("fail") == 1; })) << events.joined();
    EXPECT_EQ(events.lines[1], "start");
    EXPECT_EQ(events.lines[2].find("Session"), std::string::npos) << events.lines[2];
    EXPECT_EQ(events.lines[2].find(std::to_string(port)), std::string::npos) << events.lines[2];
    EXPECT_FALSE(view->isLoading());
}

// A server that accepts and never answers, for the page itself (the loader's
// fetch) or for a script the page pulls in (the engine's own network side,
// which waits as long as the socket stays): the load fails at the view's time
// limit, the page shown so far stays, and nothing of it is told later.
TEST_F(WpeWebViewTest, ALoadThatNeverEndsFailsAtTheTimeLimitAndThePageShownStays) {
    struct Case {
        const char* name;
        bool pageComes;  // the page comes, a script it pulls in never does
    };
    for (const Case c : {Case{"the page", false}, Case{"a script of the page", true}}) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer;
        if (c.pageComes) {
            // The script tag goes just before the end of the body, after the red box, so the box
            // can be drawn while the page still waits for the script.
            const std::string page = std::string(kRedPage).insert(std::string(kRedPage).find("</body>"),
                                                                  "<script src='" + peer.url("/never.js") + "'></script>");
            peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(page, "Content-Type: text/html\r\n")).close());
        }
        // The connection that is never answered: the first one when the page itself hangs, the
        // second when its script does.
        peer.expect(ScriptedPeer::Script().readRequest().silence());
        events.lines.clear();
        view = std::make_unique<CWpeWebView>(loader, 480, 276);
        view->setDelegate(&events);
        // Set on a new view before its load, since the limit has to be in place when the load
        // starts.
        view->setLoadTimeLimit(std::chrono::milliseconds(1500));
        const auto started = std::chrono::steady_clock::now();
        view->loadRequest({peer.url("/page.html"), {}});
        // The wait of 20 seconds is far above the limit of 1.5, so a view without a working limit
        // fails here and does not hang the suite.
        ASSERT_TRUE(pumpUntil(*view, [&] { return events.count("fail") == 1; }, std::chrono::seconds(20)))
            << events.joined();
        // The load must not be given up early either.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
        EXPECT_EQ(events.lines.back(), "fail the page did not load in time");
        EXPECT_EQ(events.count("finish"), 0);
        EXPECT_FALSE(view->isLoading());
        // Two requests when the page comes, one for it and one for the script. This rules out a
        // failure that came without reaching the silent server.
        EXPECT_TRUE(peer.waitForRequests(c.pageComes ? 2 : 1)) << "the silent server was asked";
        if (c.pageComes) {
            EXPECT_TRUE(shows(255, 0, 0, 100 * 50)) << "what the page drew stays";
        }
        // Nothing more is told of the load given up.
        const auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        pumpUntil(*view, [&] { return std::chrono::steady_clock::now() > quiet; });
        EXPECT_EQ(events.count("fail"), 1);
        EXPECT_EQ(events.count("finish"), 0);
        // The view goes before the peer it may still be connected to, which ends with this round.
        view.reset();
    }
}

// The time limit counts from each load's start: a page that loads in time is
// not failed later, and a new load after a failed one gets its own time.
TEST_F(WpeWebViewTest, TheTimeLimitIsEachLoadsOwn) {
    view->setLoadTimeLimit(std::chrono::milliseconds(1500));
    ASSERT_TRUE(load("/red.html"));
    EXPECT_EQ(events.lines.back(), "finish");
    // Two seconds from here are past the limit of 1.5 seconds whatever the load took, so a timer
    // left running after finish would have told a failure.
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    pumpUntil(*view, [&] { return std::chrono::steady_clock::now() > later; });
    EXPECT_EQ(events.count("fail"), 0) << events.joined();
    // Five seconds for the slow page: over the limit, so it fails, and the next
    // page, started at once, loads within its own time.
    ASSERT_TRUE(load("/slow/green.html"));
    EXPECT_EQ(events.lines.back(), "fail the page did not load in time");
    // The slow page used up the whole limit. If its time were carried over, this load would fail
    // at once.
    ASSERT_TRUE(load("/green.html"));
    EXPECT_EQ(events.lines.back(), "finish");
    EXPECT_TRUE(shows(0, 255, 0, 120 * 40));
}

} // namespace
