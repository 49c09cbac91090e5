// The recording web view the screens' suites use: it writes down the owner's
// calls, asks the delegate as the engine does (its own loads in the next pump,
// the page's navigations at once), and survives a delegate that drops it.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/shellkit/FakeWebView.h"
#include "tests/support/WebViewRecorder.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

TEST(FakeWebViewTest, ItsOwnLoadsAskTheDelegateInTheNextPump) {
    FakeWebView view;
    WebViewRecorder events;
    view.setDelegate(&events);
    view.loadRequest({"http://127.0.0.1/match?a=1", {{"Accept-Encoding", "gzip,deflate"}}});
    // The call is written down at once, while the delegate hears nothing and the url stays empty
    // until the pump.
    EXPECT_EQ(view.calls(), std::vector<std::string>{"load http://127.0.0.1/match?a=1 | Accept-Encoding: gzip,deflate"});
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(view.url(), "");
    view.pump();
    // The number after the address is the navigation type: 5 for a load the owner starts, 3 for a
    // reload, 0 for a link the page follows.
    EXPECT_EQ(events.joined(), "should http://127.0.0.1/match?a=1 5\nstart\n");
    EXPECT_TRUE(view.isLoading());
    EXPECT_EQ(view.url(), "http://127.0.0.1/match?a=1");
    view.finishLoad();
    EXPECT_EQ(events.lines.back(), "finish");
    EXPECT_FALSE(view.isLoading());

    view.reload();
    view.pump();
    EXPECT_EQ(events.lines.at(3), "should http://127.0.0.1/match?a=1 3");
    view.failLoad("gone");
    EXPECT_EQ(events.lines.back(), "fail gone");
    EXPECT_EQ(view.loaded(), (std::vector<std::string>{"http://127.0.0.1/match?a=1", "http://127.0.0.1/match?a=1"}));
}

TEST(FakeWebViewTest, ARefusedNavigationLoadsNothingAndALoadFromInsideTheRefusalRuns) {
    FakeWebView view;
    WebViewRecorder events;
    view.setDelegate(&events);
    // As a screen does: refuse the link and load a longer address instead.
    events.refuse = [&](const std::string& url, e_WebNavigationType) {
        // The longer address is put to the delegate as well and has to pass here; without this
        // check it would be refused and lengthened again on each pump.
        if (url.find("&T=1") != std::string::npos) return false;
        view.loadRequest({url + "&T=1", {}});
        return true;
    };
    // navigate asks at once and returns the answer. The load queued inside the refusal has not run
    // yet, which is why loaded() is still empty and isLoading() false until the pump.
    EXPECT_FALSE(view.navigate("http://h/a?x=1"));
    EXPECT_TRUE(view.loaded().empty());
    EXPECT_FALSE(view.isLoading());
    view.pump();
    EXPECT_EQ(events.joined(), "should http://h/a?x=1 0\nshould http://h/a?x=1&T=1 5\nstart\n");
    EXPECT_EQ(view.loaded(), std::vector<std::string>{"http://h/a?x=1&T=1"});
}

TEST(FakeWebViewTest, ScriptsAnswerInThePumpWithWhatTheSuiteSet) {
    FakeWebView view;
    std::vector<std::string> answers;
    // Puts the supported flag before the value, so an unsupported script can be told from one with
    // an empty answer.
    auto keep = [&](const tag_script_answer& a) { answers.push_back((a.supported ? "yes " : "no ") + a.value); };
    view.evaluateScript("document.title", keep);
    EXPECT_TRUE(answers.empty());
    view.pump();
    // Before the suite sets its answers, a script counts as supported and its value is empty.
    EXPECT_EQ(answers, std::vector<std::string>{"yes "});
    view.setScriptAnswers([](const std::string& script) {
        tag_script_answer a;
        a.supported = script != "unsupported";
        a.ok = a.supported;
        a.value = a.supported ? "[" + script + "]" : "";
        return a;
    });
    view.evaluateScript("1", keep);
    view.evaluateScript("unsupported", keep);
    // A script without a callback is still written down in calls(), but adds nothing to answers.
    view.evaluateScript("2", nullptr);
    view.pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"yes ", "yes [1]", "no "}));
    EXPECT_EQ(view.calls(), (std::vector<std::string>{"script document.title", "script 1", "script unsupported",
                                                       "script 2"}));
}

TEST(FakeWebViewTest, InputAndSettingsAreWrittenDown) {
    FakeWebView view;
    view.setScalesPageToFit(true);
    view.setSize(960, 552, 2.0f);
    view.pointerDown(1, 2);
    view.pointerMove(3, 4);
    view.pointerUp(5, 6);
    view.wheel(7, 8, 0, -40);
    view.key(WebKeyReturn, true);
    view.typeText("中文");
    view.stopLoading();
    // takeCalls hands over the list and empties it, as the next check shows. A key is noted as its
    // code and then 1 for pressed.
    EXPECT_EQ(view.takeCalls(), (std::vector<std::string>{"fit 1", "size 960x552@2", "down 1,2", "move 3,4", "up 5,6",
                                                           "wheel 7,8 0,-40", "key 0 1", "type 中文", "stop"}));
    EXPECT_TRUE(view.calls().empty());
    EXPECT_TRUE(view.scalesPageToFit());
    EXPECT_EQ(view.width(), 960);
}

TEST(FakeWebViewTest, ThePictureComesWithTheFinishedPage) {
    FakeWebView view(4, 2);
    int redraws = 0;
    view.setRedrawCallback([&] { ++redraws; });
    // The buffer is 6 x 3 pixels, larger than the 4 x 2 view, and filled with 7 so that a write by
    // the refused copy would show.
    std::vector<uint8_t> rgba(6 * 3 * 4, 7);
    EXPECT_FALSE(view.copyPixels(rgba.data(), 6 * 4, 6, 3));
    EXPECT_EQ(rgba[0], 7);
    view.setPageColour(10, 20, 30);
    view.loadFile("/bundle/login_res/index.html");
    view.pump();
    EXPECT_EQ(view.url(), "file:///bundle/login_res/index.html");
    view.finishLoad();
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(view.needsRedraw());
    ASSERT_TRUE(view.copyPixels(rgba.data(), 6 * 4, 6, 3));
    EXPECT_FALSE(view.needsRedraw());
    // The page covers 4 x 2 = 8 pixels, and the other 10 of the buffer's 18 are filled with white.
    EXPECT_EQ(countColour(rgba, 10, 20, 30, 0), 8);
    EXPECT_EQ(countColour(rgba, 255, 255, 255, 0), 10);
}

TEST(FakeWebViewTest, TheDelegateMayDropTheViewFromInsideAnyCall) {
    // Each round drops the view at one kind of call, matched by the start of the recorded line.
    // The view has to return from that call without touching itself again.
    for (const char* at : {"should", "start", "finish", "fail"}) {
        SCOPED_TRACE(at);
        auto view = std::make_unique<FakeWebView>();
        WebViewRecorder events;
        view->setDelegate(&events);
        events.hook = [&](const std::string& line) {
            if (line.rfind(at, 0) == 0) view.reset();
        };
        view->loadRequest({"http://h/", {}});
        view->pump();
        // The view may be gone after any step, so it is tested before the next one. In the
        // "should" and "start" rounds it goes inside pump, in the "finish" round inside
        // finishLoad.
        if (view) view->finishLoad();
        if (view) {
            // A second navigation gives failLoad a load to fail, because the first one has already
            // finished by then.
            view->navigate("http://h/b");
            view->failLoad("x");
        }
        // Also proves that the call named by the round was made at all, since nothing but the hook
        // resets the view.
        EXPECT_FALSE(view);
    }
}

} // namespace
