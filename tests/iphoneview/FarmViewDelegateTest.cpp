// The request delegate of the native screens: which screen answer and message
// each result becomes on the main thread, the texts converted and cut at a whole
// character, screens without an answer skipped, a closed screen's reply dropped,
// and the info-form refresh on the calling thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/data/tag_login_info.h"
#include "FzClient/protocol/IInputScreens.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKMainQueue.h"
#include "Platform/shellkit/SKUtf8.h"
#include "tests/iphoneview/RequestScreenRecorder.h"
#include "tests/support/GbkText.h"
#include "tests/support/TestLanguage.h"

using namespace GEngine;
using tillora::test::BareRequestScreen;
using tillora::test::FullRequestScreen;
using tillora::test::gbk;
using tillora::test::RegisterRequestScreen;
using tillora::test::TestLanguage;
using Calls = std::vector<std::string>;

namespace {

constexpr int kTableCode = 20002;    // the table has a text for it
constexpr int kUnknownCode = 20999;  // the table has none

// Records every callback by name, not just the refresh the tests wait for, so a wrong callback
// shows up as an extra entry.
class CountingScreens : public IInputScreens {
public:
    void settingsSaved() override { calls.push_back("settingsSaved"); }
    void feedGiftReceived() override { calls.push_back("feedGiftReceived"); }
    void infoFormChanged() override { calls.push_back("infoFormChanged"); }
    void visitRanch(uint32_t) override { calls.push_back("visitRanch"); }
    Calls calls;
};

class FarmViewDelegateTest : public ::testing::Test {
protected:
    // Runs the callback as a request's worker would, then the main queue.
    template <class Screen>
    Calls deliver(const std::shared_ptr<Screen>& screen, const std::function<void(OSInputDelegate&)>& slot) {
        // The same screen serves many rows, so the calls of the row before must go first.
        screen->calls.clear();
        {
            FarmViewDelegate delegate(screen, queue);
            // The slot sees the base interface, so the call takes the same virtual path as one
            // from a request.
            slot(delegate);
        }  // the request deletes its delegate before the main thread runs the post
        queue.runPending();
        return screen->calls;
    }

    SKFakeClock clock;
    SKMainQueue queue{clock};
    // 90001 is in the table as well, so its row below shows that the server's text is used for
    // that code although an entry exists.
    TestLanguage language{{{kTableCode, ""}, {90001, ""}}};
};

// One delegate callback with the calls it must cause on each kind of screen. An empty list means
// that nothing may reach the screen, which is checked as strictly as a message.
struct Row {
    const char* name;
    std::function<void(OSInputDelegate&)> slot;
    Calls full;  // a screen with every answer
    Calls bare;  // a screen with only the alerts
};

} // namespace

TEST_F(FarmViewDelegateTest, EachResultBecomesItsScreenAnswer) {
    // The registration row captures this by reference, so it is declared before the rows and
    // outlives them.
    tag_login_info login;
    // Plain success messages and the HTTP and format errors reach both screens. Answers such as
    // successlogin or onAccountBind, and the request errors, are skipped without a substitute on a
    // screen that lacks them. Rows with two empty lists are results that no screen hears of. For a
    // request error the table's text wins over the server's (20002), an unknown code shows the
    // server's text (20999), and a null or empty text leaves nothing between the two spaces before
    // the code.
    const std::vector<Row> rows = {
        {"didSetting", [](OSInputDelegate& d) { d.didSetting(); }, {"successTip 修改成功"}, {"successTip 修改成功"}},
        {"didSendMsgGM", [](OSInputDelegate& d) { d.didSendMsgGM(); }, {"successTip 反馈成功"}, {"successTip 反馈成功"}},
        {"didLeaveMess", [](OSInputDelegate& d) { d.didLeaveMess(); }, {"successTip 留言成功"}, {"successTip 留言成功"}},
        {"didUseBar", [](OSInputDelegate& d) { d.didUseBar(); }, {"successTip 喊喇叭成功"}, {"successTip 喊喇叭成功"}},
        {"didSuccessLogin", [](OSInputDelegate& d) { d.didSuccessLogin(); }, {"successlogin"}, {}},
        {"didZADererResult", [](OSInputDelegate& d) { d.didZADererResult(3); }, {"otherPlatLoginQvServerResult 3"}, {}},
        {"didBindAccount", [](OSInputDelegate& d) { d.didBindAccount(20005, 2); }, {"onAccountBind 20005 2"}, {}},
        {"didCreateNewQvAccount", [](OSInputDelegate& d) { d.didCreateNewQvAccount(20007); }, {"onCreateNewAccout 20007"},
         {}},
        {"didMyPassword", [](OSInputDelegate& d) { d.didMyPassword(); }, {"successTip 修改密码成功"},
         {"successTip 修改密码成功"}},
        {"didAddFriend", [](OSInputDelegate& d) { d.didAddFriend(); }, {"successTip 查找牧友成功,是否前去逛逛"},
         {"successTip 查找牧友成功,是否前去逛逛"}},
        {"didFetchUserInfo", [](OSInputDelegate& d) { d.didFetchUserInfo(); }, {"getDetailUserInfo"}, {}},
        {"didGFanPay", [](OSInputDelegate& d) { d.didGFanPay(1, "x"); }, {}, {}},
        {"didGetOrder", [](OSInputDelegate& d) { d.didGetOrder("o"); }, {}, {}},
        {"didD189hiPay", [](OSInputDelegate& d) { d.didD189hiPay("p"); }, {}, {}},
        {"didD189hiPayQuery", [](OSInputDelegate& d) { d.didD189hiPayQuery(1); }, {}, {}},
        {"didSuccessRegister", [&login](OSInputDelegate& d) { d.didSuccessRegister(login, 20008); }, {"successRegister"},
         {}},
        {"didFailWithError", [](OSInputDelegate& d) { d.didFailWithError(HTTP_ERROR_READ, gbk("读取失败").c_str()); },
         {"showErrorTip HTTP错误:读取失败"}, {"showErrorTip HTTP错误:读取失败"}},
        {"xmlBaseFormatError", [](OSInputDelegate& d) { d.xmlBaseFormatError("<bad"); }, {"showErrorTip 格式出错"},
         {"showErrorTip 格式出错"}},
        {"didRequestError table",
         [](OSInputDelegate& d) { d.didRequestError(static_cast<e_error_code>(kTableCode), gbk("服务器").c_str()); },
         {"showErrorTipWithArgs [20002] 20002"}, {}},
        {"didRequestError server text",
         [](OSInputDelegate& d) { d.didRequestError(static_cast<e_error_code>(kUnknownCode), gbk("余额不足").c_str()); },
         {"showErrorTipWithArgs 余额不足 20999"}, {}},
        {"didRequestError 90001",
         [](OSInputDelegate& d) { d.didRequestError(ERROR_CODE_SERVER_TEXT, gbk("服务器维护中").c_str()); },
         {"showErrorTipWithArgs 服务器维护中 90001"}, {}},
        {"didRequestError no text",
         [](OSInputDelegate& d) { d.didRequestError(static_cast<e_error_code>(kUnknownCode), nullptr); },
         {"showErrorTipWithArgs  20999"}, {}},
        {"didRequestError empty text",
         [](OSInputDelegate& d) { d.didRequestError(static_cast<e_error_code>(kUnknownCode), ""); },
         {"showErrorTipWithArgs  20999"}, {}},
        {"didApplyMatch", [](OSInputDelegate& d) { d.didApplyMatch(); }, {"successTip 报名成功"}, {"successTip 报名成功"}},
        {"didSupportFriend", [](OSInputDelegate& d) { d.didSupportFriend(); }, {"successTip 成功支持好友"},
         {"successTip 成功支持好友"}},
        {"didGetInfoBillInfo", [](OSInputDelegate& d) { d.didGetInfoBillInfo(); }, {}, {}},
        {"didConfirmInAppBilling", [](OSInputDelegate& d) { d.didConfirmInAppBilling(); }, {}, {}},
        {"didGetFeedGift", [](OSInputDelegate& d) { d.didGetFeedGift(); }, {}, {}},
        {"didGetGfanOrderId", [](OSInputDelegate& d) { d.didGetGfanOrderId(); }, {}, {}},
        {"didModifySign", [](OSInputDelegate& d) { d.didModifySign(); }, {"successTip 修改签名成功"},
         {"successTip 修改签名成功"}},
    };
    auto full = std::make_shared<FullRequestScreen>();
    auto bare = std::make_shared<BareRequestScreen>();
    // Both screens get the same slot, so a difference in the calls comes from the kind of screen
    // alone. The row's name in the message tells which callback failed.
    for (const Row& row : rows) {
        EXPECT_EQ(deliver(full, row.slot), row.full) << row.name;
        EXPECT_EQ(deliver(bare, row.slot), row.bare) << row.name;
    }
}

TEST_F(FarmViewDelegateTest, ALoginOnTheRegistrationScreenIsItsOwnAnswer) {
    auto reg = std::make_shared<RegisterRequestScreen>();
    // The same callback gives successlogin on the full screen above, so the answer depends on the
    // screen and not on the request.
    EXPECT_EQ(deliver(reg, [](OSInputDelegate& d) { d.didSuccessLogin(); }), (Calls{"registerToLoginSuccess"}));
}

TEST_F(FarmViewDelegateTest, NothingReachesTheScreenBeforeTheMainThreadRuns) {
    auto screen = std::make_shared<FullRequestScreen>();
    FarmViewDelegate delegate(screen, queue);
    delegate.didSetting();
    // This text is plain ASCII, which reads the same in GBK and UTF-8, so it needs no conversion
    // helper.
    delegate.didRequestError(ERROR_CODE_SERVER_TEXT, "busy");
    EXPECT_TRUE(screen->calls.empty());
    // runPending returns the number of posts it ran, one for each callback here, and they run in
    // the order they were posted.
    EXPECT_EQ(queue.runPending(), 2u);
    EXPECT_EQ(screen->calls, (Calls{"successTip 修改成功", "showErrorTipWithArgs busy 90001"}));
}

TEST_F(FarmViewDelegateTest, AReplyForAClosedScreenIsDropped) {
    auto screen = std::make_shared<FullRequestScreen>();
    // Watches the screen without owning it, to show whether the delegate or a waiting post keeps
    // it alive.
    std::weak_ptr<FullRequestScreen> watch = screen;
    {
        FarmViewDelegate delegate(screen, queue);
        delegate.didLeaveMess();
        delegate.didFailWithError(HTTP_ERROR_CONNECT, "Connect exp");
    }
    screen.reset();  // closed while the posts wait
    // A post that held a strong reference would fail here, because the test has just given up its
    // own. The assertion comes before the queue runs, while both posts are still waiting.
    ASSERT_TRUE(watch.expired());
    // The posts are still counted, since closing the screen does not remove them from the queue.
    // Each has to find out for itself that the screen is gone.
    EXPECT_EQ(queue.runPending(), 2u);  // they run and find no screen
}

TEST_F(FarmViewDelegateTest, TextsAreCutAtAWholeCharacterWithinTheirCaps) {
    // One ASCII byte puts every three-byte character off the caps' boundaries.
    std::string utf8 = "a";
    // Gives 1 + 200 * 3 = 601 bytes of UTF-8, longer than both caps.
    for (int i = 0; i < 200; ++i) utf8 += "牧";
    // In GBK the same text takes 1 + 200 * 2 = 401 bytes, fewer than 511. The cut in the second
    // half can therefore come only from measuring the converted text, not the incoming bytes.
    const std::string longGbk = gbk(utf8);

    auto screen = std::make_shared<BareRequestScreen>();
    Calls calls = deliver(screen, [&](OSInputDelegate& d) { d.didFailWithError(HTTP_ERROR_READ, longGbk.c_str()); });
    ASSERT_EQ(calls.size(), 1u);
    // Takes off the recorder's method name and the fixed HTTP prefix, so the cap is measured on
    // the server's text alone.
    const std::string httpText = calls[0].substr(std::string("showErrorTip HTTP错误:").size());
    EXPECT_TRUE(SKUtf8::valid(httpText));
    // 84 characters end at byte 253, and one more would end at 256.
    EXPECT_EQ(httpText.size(), 1u + 84 * 3);  // 255 would split the 85th character
    // The kept part must be an unchanged beginning of the text, which a check of length and
    // validity alone would not show.
    EXPECT_EQ(httpText, utf8.substr(0, httpText.size()));

    // Request errors need the full screen, as the bare one has no answer for them and would record
    // nothing.
    auto full = std::make_shared<FullRequestScreen>();
    calls = deliver(full, [&](OSInputDelegate& d) { d.didRequestError(ERROR_CODE_SERVER_TEXT, longGbk.c_str()); });
    ASSERT_EQ(calls.size(), 1u);
    const std::string head = "showErrorTipWithArgs ", tail = " 90001";
    // The text lies between the method name and the code, so its length is the whole line less
    // both ends.
    const std::string requestText = calls[0].substr(head.size(), calls[0].size() - head.size() - tail.size());
    EXPECT_TRUE(SKUtf8::valid(requestText));
    // The 170th character ends at byte 1 + 510 = 511, and the next one would need 514.
    EXPECT_EQ(requestText.size(), 1u + 170 * 3);  // 511 would split the 171st
    EXPECT_EQ(requestText, utf8.substr(0, requestText.size()));

    // 81 opens a two-byte GBK character whose second byte is not there. Like a null pointer, it
    // gives an empty text.
    EXPECT_EQ(FarmViewDelegate::utf8Text("\x81", 10), "");  // half a GBK character: nothing shown
    EXPECT_EQ(FarmViewDelegate::utf8Text(nullptr, 10), "");
}

TEST_F(FarmViewDelegateTest, MatchRepliesRefreshTheInfoFormOnTheCallingThread) {
    auto screen = std::make_shared<BareRequestScreen>();
    {
        FarmViewDelegate delegate(screen, queue);
        // The refresh is skipped when no input screens are set, but the alert is still posted and
        // waits in the queue until the end of the test.
        delegate.didApplyMatch();  // no client: nothing to refresh
    }
    CountingScreens screens;
    // Registers a pointer to a local object for the whole process, so it has to be taken back
    // before the test ends.
    setInputScreens(&screens);
    {
        FarmViewDelegate delegate(screen, queue);
        delegate.didApplyMatch();
        delegate.didSupportFriend();
        // Saving the settings posts its message too but is no match reply, so it must not add a
        // third refresh.
        delegate.didSetting();
    }
    // Refreshed before the main thread ran anything.
    EXPECT_EQ(screens.calls, (Calls{"infoFormChanged", "infoFormChanged"}));
    // Clears the pointer before the local object goes away. The check above is an EXPECT, which
    // does not return on failure, so this line is reached either way.
    setInputScreens(nullptr);
    queue.runPending();
    // Four messages for four callbacks: the first comes from the delegate that ran without input
    // screens, the other three from the second one, in the order of the calls.
    EXPECT_EQ(screen->calls, (Calls{"successTip 报名成功", "successTip 报名成功", "successTip 成功支持好友", "successTip 修改成功"}));
}
