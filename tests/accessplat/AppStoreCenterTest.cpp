// The purchase centre against a fake store and a fake URL loader: the record it
// builds, the store's outcomes, the upload's retries and give-up, the order
// serial across retries and purchases, attempt ids, and the record kept on disk
// until the server confirms it.
#include "AccessPlat/AppStoreCenter.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/CFakeUrlLoader.h"
#include "Platform/services/FakeStoreKit.h"
#include "tests/support/PostQueue.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestRandom.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace GEngine;
using namespace tillora::test;

namespace {

// Sixteen characters long. The test of the missing key uses a shorter one, which is turned down.
const char kKey[] = "0123456789abcdef";
const char kGiveUp[] = "和服务器同步Qv豆失败,您可以到个人信息界面向GM反馈,也可以重新开始同步";

// What the centre passed to its alert callback. Keeping onButton lets a test press a button by its
// index, counted from 0 in the order of buttons.
struct Alert {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(int)> onButton;
};

// Turns each callback into one line of text, so a single comparison checks which came, in what
// order and with what content.
class Delegate : public AppStorePurchaseDelegate {
public:
    void purchaseCompleteTransaction(const tag_store_transaction& t) override { events.push_back("complete " + t.transactionId); }
    void purchaseRestoreTransaction(const tag_store_transaction& t) override { events.push_back("restore " + t.transactionId); }
    void pruchaseFailedTranscation(const tag_store_transaction&, const std::string& m) override { events.push_back("failed " + m); }
    void syncReceiptResult(bool ok) override { events.push_back(ok ? "sync true" : "sync false"); }
    std::vector<std::string> events;
};

// A completed purchase of one tier 1 product. Tests change single fields of it for other states,
// quantities or products.
tag_store_transaction purchased(const std::string& id, const std::string& receipt = "receipt-bytes") {
    tag_store_transaction t;
    t.transactionId = id;
    t.productId = "tillora.qvb.1";
    t.quantity = 1;
    t.state = STORE_TX_PURCHASED;
    t.date = 1305036189;  // 2011-05-10 14:03:09 UTC
    t.receipt = receipt;
    return t;
}

tag_store_transaction purchasedOf(const std::string& id, const std::string& product) {
    tag_store_transaction t = purchased(id);
    t.productId = product;
    return t;
}

// Stands in for the list of products on sale. A product it does not know gives 0, the answer from
// which the centre must count no beans.
int soldTier(const std::string& product) {
    const std::pair<const char*, int> tiers[] = {{"tillora.qvb.1", 1}, {"tillora.qvb.2", 2}, {"tillora.qvb.5", 5}};
    for (const auto& t : tiers)
        if (product == t.first) return t.second;
    return 0;
}

// The text of the success alert for a number of beans, 70 for each tier: tier 5 is checked with
// credited(350).
std::string credited(int beans) {
    return "成功充值" + std::to_string(beans) + "个Qv豆，请稍候查询你的Qv豆数量";
}

tag_url_result reply(int status, const std::string& body) {
    tag_url_result r;
    r.ok = true;
    r.status = status;
    r.body = body;
    return r;
}

// The server's answer to an upload, in the nesting the centre reads. Of the values tried here only
// 1 confirms the purchase.
tag_url_result payStatus(int value) {
    return reply(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tillora><Act>1202</Act><Result><Pay><Status>" +
                          std::to_string(value) + "</Status></Pay></Result></Tillora>");
}

// A request that never got an answer: an error text, with no HTTP status or body filled in.
tag_url_result transportFailure() {
    tag_url_result r;
    r.error = "connection refused";
    return r;
}

// The store and the loader post their results to queue instead of calling straight back. A test
// therefore decides when each result arrives, and can look at the centre between two of them.
// queue is declared ahead of both because they are built with its post function.
class AppStoreCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the zone so that the purchase date expected in the record is the same on every
        // machine. tzset makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // Builds a centre whose callbacks write into the fixture, so it must not outlive it.
    // clientExists is looked up at each call, but productTier is copied here, so a test has to set
    // it before it makes the centre. A loader passed as use takes the place of the fixture's own.
    std::unique_ptr<AppStoreCenter> makeCenter(const std::string& pendingPath = std::string(), IUrlLoader* use = nullptr) {
        AppStoreCenter::Config config;
        config.indexUrl = "http://127.0.0.1:9/index.php";
        config.payKey = "P";
        config.receiptKey = kKey;
        config.version = "1.2.3";
        config.pendingPath = pendingPath;
        config.login = [] {
            tag_login_info info;
            info.uUserID = 20001;
            info.strSession = "sess";
            info.strSessionKey = "skey";
            return info;
        };
        config.clientExists = [this] { return clientExists; };
        config.refreshRanch = [this] { ++refreshes; };
        // Gives SERIAL1, SERIAL2 and so on, so that a URL shows which purchase it belongs to and
        // serials tells how many were handed out.
        config.newSerial = [this] { return "SERIAL" + std::to_string(++serials); };
        config.productTier = productTier;
        config.random = &random;
        AppStoreCenter::Ui ui;
        ui.showWait = [this](const std::string& tip) { waits.push_back(tip); };
        ui.hideWait = [this] { waits.push_back("(hidden)"); };
        ui.alert = [this](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                          std::function<void(int)> onButton) { alerts.push_back({title, message, buttons, onButton}); };
        auto center = std::make_unique<AppStoreCenter>(store, use ? *use : loader, config, ui);
        center->setPurchaseDelegate(delegate);
        return center;
    }

    // Buys one of tier 1 and runs the store's update.
    void buy(AppStoreCenter& center, const tag_store_transaction& t) {
        center.stratPayment(t.productId, t.quantity, 1);
        store.update(t);
        // The update is only posted until now. Running it lets the centre take the purchase and,
        // if no other is under way, start its upload. A failed ASSERT here leaves this helper
        // alone, not the test that called it.
        ASSERT_TRUE(queue.runOne());
    }
    // Gives 0 before anything is sent. lastRequest has no such case and needs at least one
    // request.
    uint64_t lastAttempt() const { return loader.requests().empty() ? 0 : loader.requests().back().first; }
    const tag_url_request& lastRequest() const { return loader.requests().back().second; }
    // Answers the latest attempt and runs the result.
    void answer(tag_url_result r) {
        ASSERT_TRUE(loader.answer(lastAttempt(), std::move(r)));
        // Running the result may start the next attempt or the next purchase at once, so
        // lastRequest can be a new one afterwards.
        ASSERT_TRUE(queue.runOne());
    }

    PostQueue queue;
    FakeStoreKit store{queue.post()};
    CFakeUrlLoader loader{queue.post()};
    // The upload test repeats this seed to build the same body a second time.
    SeededRandom random{7};
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::vector<std::string> waits;
    std::vector<Alert> alerts;
    bool clientExists = true;
    // The tiers this build sells; empty: none known.
    std::function<int(const std::string&)> productTier;
    int refreshes = 0;
    int serials = 0;
};

} // namespace

TEST_F(AppStoreCenterTest, PriceRulesAndTheRecord) {
    // A tier costs its number less one cent and gives 70 beans for each step: tier 3 is 2.99 and
    // 210.
    EXPECT_FLOAT_EQ(AppStoreCenter::cacluteAppDollar(1), 0.99f);
    EXPECT_FLOAT_EQ(AppStoreCenter::cacluteAppDollar(5), 4.99f);
    EXPECT_EQ(AppStoreCenter::cacluteAppQvBean(1), 70);
    EXPECT_EQ(AppStoreCenter::cacluteAppQvBean(3), 210);
    EXPECT_EQ(AppStoreCenter::tierRow(1), "0.99$兑换70个Qv豆");
    EXPECT_EQ(AppStoreCenter::tierRow(10), "9.99$兑换700个Qv豆");
    // The bytes FB FF become "+/8=" in Base64, which brings in both special characters and the
    // padding. The length is passed so that the string is made from exactly two bytes.
    tag_store_transaction t = purchased("1000000001", std::string("\xfb\xff", 2));
    // The quantity appears in the record by itself and multiplies nothing: with 2 of tier 3 the
    // price stays 2.99 and the beans 210.
    t.quantity = 2;
    EXPECT_EQ(AppStoreCenter::payRecord(t, 3),
              "<Pay><quantity>2</quantity><productId>tillora.qvb.1</productId><tier>2.99</tier><qvbean>210</qvbean>"
              "<receipt><![CDATA[+/8=]]></receipt><transactionId>1000000001</transactionId>"
              "<purchaseDate>2011-05-10-14:03:09</purchaseDate></Pay>");
    // Zero is taken as a real time, the start of the epoch, and not as a missing date.
    EXPECT_EQ(AppStoreCenter::purchaseDate(0), "1970-01-01-00:00:00");
}

TEST_F(AppStoreCenterTest, VersionLosesEveryDot) {
    // Dots go wherever they stand, doubled or at the end, and nothing replaces them. "2.0" becomes
    // "20", so versions of different shape can end up alike.
    const std::pair<const char*, const char*> cases[] = {{"1.2.3", "123"}, {"2.0", "20"}, {"10", "10"}, {"", ""}, {"1..2.", "12"}};
    for (const auto& c : cases) EXPECT_EQ(AppStoreCenter::versionValue(c.first), c.second) << c.first;
}

TEST_F(AppStoreCenterTest, OrderSerialsAreUpperCaseHexWithoutDashes) {
    const std::string a = AppStoreCenter::makeOrderSerial(), b = AppStoreCenter::makeOrderSerial();
    EXPECT_NE(a, b);
    for (const std::string& s : {a, b}) {
        // A UUID has 36 characters, and 32 are left without its four dashes.
        ASSERT_EQ(s.size(), 32u) << s;
        EXPECT_EQ(s.find_first_not_of("0123456789ABCDEF"), std::string::npos) << s;
        // The version digit is at index 14 in the dashed form. Two dashes come before it, so it
        // moves to 12.
        EXPECT_EQ(s[12], '4') << "a version 4 UUID";
    }
}

TEST_F(AppStoreCenterTest, StoreErrorsGiveTheirMessagesAndCancellingNone) {
    auto center = makeCenter();
    center->attach();
    // Code 2 is the buyer's own cancelling and carries no message. The texts for 0 and 5 differ
    // only in the exclamation mark, full-width in the first and plain in the second, so they must
    // not be merged. Code -1 shows that an unlisted code gets the text of 5.
    const std::pair<int, const char*> cases[] = {
        {0, "对不起，连接Itunes失败！"},          {1, "对不起，客户端无法发出请求！"},
        {3, "对不起，购买标识无效！"},            {4, "对不起，您的设备不允许提交支付！"},
        {5, "对不起，连接Itunes失败!"},           {-1, "对不起，连接Itunes失败!"},
        {2, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        delegate->events.clear();
        tag_store_transaction t;
        t.transactionId = "f" + std::to_string(++n);
        t.state = STORE_TX_FAILED;
        t.errorCode = c.first;
        store.update(t);
        ASSERT_TRUE(queue.runOne());
        // After a cancel the delegate hears nothing at all, not even a failure with empty text.
        if (c.second)
            EXPECT_EQ(delegate->events, (std::vector<std::string>{std::string("failed ") + c.second}));
        else
            EXPECT_TRUE(delegate->events.empty());
        // A failed transaction is finished too, cancelled or not, and the wait box goes away in
        // either case.
        EXPECT_EQ(store.finished().back(), t.transactionId);
        EXPECT_EQ(waits.back(), "(hidden)");
    }
    EXPECT_TRUE(loader.requests().empty());
    EXPECT_EQ(AppStoreCenter::storeErrorMessage(2), "");
}

TEST_F(AppStoreCenterTest, RefusedPaymentsAlertAndQueueNothing) {
    auto center = makeCenter();
    store.setCanMakePayments(false);
    // The refusal comes before anything else happens: no wait box is shown and the store's queue
    // stays empty.
    center->stratPayment("tillora.qvb.1", 1, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "提示");
    EXPECT_EQ(alerts[0].message, "您禁止了程序内支付功能，请先开启该功能");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"确定"}));
    EXPECT_TRUE(store.payments().empty());
    EXPECT_TRUE(waits.empty());
}

TEST_F(AppStoreCenterTest, RestoredPurchasesAreFinishedAndNotUploaded) {
    auto center = makeCenter();
    center->attach();
    tag_store_transaction t = purchased("r1");
    // A restored purchase has nothing for the server to confirm, so it is finished at once, where
    // a bought one stays open until its upload succeeds.
    t.state = STORE_TX_RESTORED;
    store.update(t);
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"restore r1"}));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"r1"}));
    EXPECT_TRUE(loader.requests().empty());
}

TEST_F(AppStoreCenterTest, TheUploadCarriesTheQueryHeaderAndBodyAsFixed) {
    auto center = makeCenter();
    center->attach();
    buy(*center, purchased("1000000001"));
    EXPECT_EQ(store.payments(), (std::vector<std::pair<std::string, int>>{{"tillora.qvb.1", 1}}));
    ASSERT_EQ(loader.requests().size(), 1u);
    const tag_url_request& r = lastRequest();
    EXPECT_EQ(r.method, "POST");
    // The version 1.2.3 goes out without its dots. SERIAL1 shows that the serial was made for this
    // purchase, before the first attempt.
    EXPECT_EQ(r.url, "http://127.0.0.1:9/index.php?Act=1202&AppID=10005&AppOrderSN=SERIAL1&AppPayKey=P&Session=sess"
                     "&SKey=skey&UID=20001&Version=123");
    bool gzip = false;
    for (const auto& h : r.headers) gzip |= h.first == "Accept-Encoding" && h.second == "gzip,deflate";
    EXPECT_TRUE(gzip);
    // A second generator with the fixture's seed draws the same values, so the body can be built
    // again and compared whole. This works only while nothing else draws from random before the
    // upload.
    SeededRandom same(7);
    EXPECT_EQ(r.body, AppStoreCenter::orderBody(center->payInfo(), kKey, &same));
    EXPECT_EQ(r.body.rfind("AppOrderData=", 0), 0u);
    EXPECT_EQ(r.body.find('%'), std::string::npos) << "the Base64 text is not percent-encoded";
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"complete 1000000001"}));
    // The list fixes the number of calls as well as the texts, so the repeated last entry is part
    // of what is checked.
    EXPECT_EQ(waits, (std::vector<std::string>{"正在请求iTunes", "正在同步充值信息", "正在同步充值信息"}));
    EXPECT_TRUE(store.finished().empty()) << "open until the server has seen it";
}

TEST_F(AppStoreCenterTest, FourTransportFailuresThenSuccessEndInTheSuccessAlert) {
    auto center = makeCenter();
    center->attach();
    buy(*center, purchased("t1"));
    // The even turns answer with HTTP 500 and a body that says Status 1, the odd ones fail in
    // transport. The body of a 500 must not count as success, and both kinds use up the same
    // allowance of attempts.
    for (int i = 0; i < 4; ++i) answer(i % 2 ? transportFailure() : reply(500, "<Tillora><Result><Pay><Status>1</Status></Pay></Result></Tillora>"));
    // The first attempt and four retries, each under the same serial, so the server can tell that
    // they are one order.
    ASSERT_EQ(loader.requests().size(), 5u);
    for (const auto& r : loader.requests()) EXPECT_NE(r.second.url.find("AppOrderSN=SERIAL1&"), std::string::npos);
    EXPECT_TRUE(alerts.empty());
    answer(payStatus(1));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "成功充值70个Qv豆，请稍候查询你的Qv豆数量");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"确定"}));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"complete t1", "sync true"}));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t1"}));
    EXPECT_EQ(refreshes, 1);
    // Success clears all that belonged to the purchase: the serial, the record and the count of
    // failures.
    EXPECT_TRUE(center->orderSerial().empty());
    EXPECT_FALSE(center->hasRecord());
    EXPECT_EQ(center->failedAttempts(), 0);
    EXPECT_EQ(waits.back(), "(hidden)");
}

TEST_F(AppStoreCenterTest, FiveFailuresGiveUpAndSyncAgainReusesTheSerial) {
    auto center = makeCenter();
    center->attach();
    buy(*center, purchased("t1"));
    // The fifth failure in a row brings the alert in place of a sixth attempt. The count is back
    // at 0 afterwards, so a new series starts with its full allowance.
    for (int i = 0; i < 5; ++i) answer(transportFailure());
    EXPECT_EQ(loader.requests().size(), 5u);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "提示");
    EXPECT_EQ(alerts[0].message, kGiveUp);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"重新同步", "取消"}));
    EXPECT_EQ(delegate->events.back(), "sync false");
    EXPECT_EQ(center->failedAttempts(), 0);
    // Giving up does not finish the transaction, so the store still holds it for a later try.
    EXPECT_TRUE(store.finished().empty());

    // "取消" keeps the record; "重新同步" on a later alert starts a new series under the same serial.
    alerts[0].onButton(1);
    EXPECT_EQ(waits.back(), "(hidden)");
    EXPECT_EQ(loader.requests().size(), 5u);
    // The kept callback can be called again after the other button, which shows that cancelling
    // did not lose the record.
    alerts[0].onButton(0);
    ASSERT_EQ(loader.requests().size(), 6u);
    EXPECT_EQ(waits.back(), "正在同步充值信息");
    EXPECT_NE(lastRequest().url.find("AppOrderSN=SERIAL1&"), std::string::npos);
    answer(payStatus(1));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t1"}));

    // A new purchase after a confirmed one: a new serial.
    buy(*center, purchased("t2"));
    EXPECT_NE(lastRequest().url.find("AppOrderSN=SERIAL2&"), std::string::npos);
    EXPECT_EQ(serials, 2);
}

// An answer with HTTP 200 ends the series at the first attempt, unlike a transport failure or a
// 500, which is tried again. The case "1x" shows that the number must fill the whole node: a
// leading 1 is not enough.
TEST_F(AppStoreCenterTest, AnythingButStatusOneGivesUpAtOnce) {
    const std::pair<const char*, tag_url_result> cases[] = {
        {"Status 0", payStatus(0)},
        {"Status 2", payStatus(2)},
        {"not XML", reply(200, "<html>oops")},
        {"no Status node", reply(200, "<Tillora><Result><Pay/></Result></Tillora>")},
        {"Status not a number", reply(200, "<Tillora><Result><Pay><Status>1x</Status></Pay></Result></Tillora>")},
        {"empty", reply(200, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        alerts.clear();
        // A fresh loader forgets the earlier cases' requests, so the count of one below is this
        // case's own.
        loader = CFakeUrlLoader(queue.post());
        // The earlier case's purchase stays open in the store: out of this case's way.
        const std::vector<tag_store_transaction> open = store.unfinished();
        // open is a copy, because finishing a transaction changes the store's own list while the
        // loop runs.
        for (const tag_store_transaction& t : open) store.finishTransaction(t.transactionId);
        auto center = makeCenter();
        center->attach();
        buy(*center, purchased(c.first));
        answer(c.second);
        EXPECT_EQ(loader.requests().size(), 1u) << "no further attempt";
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, kGiveUp);
        // The serial survives giving up, ready for another try. The counter runs on through the
        // cases, so the number expected grows with them.
        EXPECT_EQ(center->orderSerial(), "SERIAL" + std::to_string(serials));
    }
}

TEST_F(AppStoreCenterTest, AnAbandonedAttemptsReplyNeverReachesTheNextAttempt) {
    // A loader whose cancelled attempts still answer, as a reply already on its way would.
    struct LateLoader : CFakeUrlLoader {
        using CFakeUrlLoader::CFakeUrlLoader;
        // Doing nothing leaves the abandoned attempt open, so the test can still answer it after
        // the second one has started.
        void cancel(uint64_t) override {}
    } late(queue.post());
    auto center = makeCenter(std::string(), &late);
    center->attach();
    buy(*center, purchased("t1"));
    const uint64_t first = late.requests().back().first;
    // Starts a second attempt while the first is still unanswered. The centre now listens only for
    // the second one's id.
    center->startSynReceipt();
    ASSERT_EQ(late.requests().size(), 2u);
    const uint64_t second = late.requests().back().first;
    ASSERT_TRUE(late.answer(first, payStatus(1)));
    ASSERT_TRUE(queue.runOne());
    EXPECT_TRUE(center->hasRecord()) << "the first attempt's reply is not the second's";
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(store.finished().empty());
    ASSERT_TRUE(late.answer(second, transportFailure()));
    ASSERT_TRUE(queue.runOne());
    // One failure, not two or none: the late reply neither counted nor reset anything, and the
    // second attempt's own failure was the first to be counted.
    EXPECT_EQ(center->failedAttempts(), 1);
    ASSERT_EQ(late.requests().size(), 3u);
    ASSERT_TRUE(late.answer(late.requests().back().first, payStatus(1)));
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"complete t1", "sync true"}));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t1"}));
}

// A missing delegate or a missing client each prevents the refresh, but neither keeps the purchase
// from being confirmed or the success alert from being shown.
TEST_F(AppStoreCenterTest, TheRanchIsRefreshedOnlyWithADelegateAndAClient) {
    struct Case {
        bool delegate, client;
        int refreshes;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delegate) + std::to_string(c.client));
        refreshes = 0;
        clientExists = c.client;
        auto center = makeCenter();
        if (!c.delegate) center->setPurchaseDelegate({});
        center->attach();
        // serials has grown with each earlier case, so every purchase gets an id of its own in the
        // store they share.
        buy(*center, purchased("t" + std::to_string(serials)));
        answer(payStatus(1));
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_EQ(alerts.back().message, "成功充值70个Qv豆，请稍候查询你的Qv豆数量");
    }
}

TEST_F(AppStoreCenterTest, ADelegateThatWentIsNotCalled) {
    auto center = makeCenter();
    center->attach();
    std::weak_ptr<Delegate> gone = delegate;
    delegate.reset();
    // The fixture held the only owning pointer, so the centre must keep a weak one. If it owned
    // the delegate, this line would fail.
    EXPECT_TRUE(gone.expired());
    // The purchase is uploaded and finished all the same: confirming it does not depend on anyone
    // listening.
    buy(*center, purchased("t1"));
    answer(payStatus(1));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t1"}));
}

TEST_F(AppStoreCenterTest, TheRecordWaitsOnDiskOwnerOnlyAndEncipheredUntilConfirmed) {
    TempDir dir;
    const std::string path = dir.path() + "/pending-pay";
    const std::string receipt = "RECEIPT-PLAIN-MARKER";
    {
        auto center = makeCenter(path);
        center->attach();
        buy(*center, purchased("t1", receipt));
        std::string saved;
        ASSERT_TRUE(readWholeFile(path, saved));
        struct stat st{};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Only the owner may read or write the file, and the receipt must not appear in it as
        // plain text.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(saved.find(receipt), std::string::npos);
        EXPECT_NE(saved.find(lastRequest().body), std::string::npos) << "the enciphered body as sent";
        // The failure starts a second attempt, which is still open when the centre is destroyed at
        // the end of this block.
        answer(transportFailure());
        // The process ends here, before any confirmation.
    }
    while (queue.waiting()) queue.runOne();
    ASSERT_EQ(store.unfinished().size(), 1u);
    const std::string sentBefore = loader.requests().back().second.body;

    auto next = makeCenter(path);
    next->attach();
    // Two of these are the first centre's, the upload and its retry. The third is sent by attach
    // itself, from the file, before the store has handed anything over.
    ASSERT_EQ(loader.requests().size(), 3u) << "uploaded at the start";
    EXPECT_NE(lastRequest().url.find("AppOrderSN=SERIAL1&"), std::string::npos) << "under the saved serial";
    // The saved body has to go out again byte for byte, together with the saved serial.
    EXPECT_EQ(lastRequest().body, sentBefore);
    ASSERT_TRUE(queue.runOne());  // the store hands the open transaction again: not taken twice
    EXPECT_EQ(loader.requests().size(), 3u);
    answer(payStatus(1));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t1"}));
    EXPECT_TRUE(store.unfinished().empty());
    std::string left;
    EXPECT_FALSE(readWholeFile(path, left)) << "gone once confirmed";
}

TEST_F(AppStoreCenterTest, AnUnreadablePendingFileIsLeftAloneAndNothingIsSent) {
    TempDir dir;
    const std::string path = dir.path() + "/pending-pay";
    // In turn: an empty file, one with a wrong first line, one with the right first line but a bad
    // body, and one whose fields are all empty.
    for (const char* text : {"", "junk\n", "tillora-pending-pay 1\nS\nT\n1\nnot a body\n", "tillora-pending-pay 1\n\n\n\n\n"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(writeFileAtomic(path, std::string(text), 0600));
        auto center = makeCenter(path);
        center->attach();
        EXPECT_TRUE(loader.requests().empty());
        EXPECT_FALSE(center->hasRecord());
        std::string still;
        EXPECT_TRUE(readWholeFile(path, still));
        // The file must be unchanged to the byte, since it may be the last trace of a purchase.
        EXPECT_EQ(still, text);
    }
}

TEST_F(AppStoreCenterTest, PurchasesCompletedDuringAnUploadWaitTheirTurn) {
    auto center = makeCenter();
    center->attach();
    buy(*center, purchased("t1"));
    // The second purchase is taken from the store while the first is still being uploaded, but it
    // sends nothing and does not replace the current record.
    buy(*center, purchased("t2"));
    EXPECT_EQ(loader.requests().size(), 1u);
    EXPECT_EQ(center->transactionId(), "t1");
    // Confirming t1 takes up t2 within the same turn of the queue, so its request is there without
    // another runOne. It gets a serial of its own.
    answer(payStatus(1));
    EXPECT_EQ(center->transactionId(), "t2");
    ASSERT_EQ(loader.requests().size(), 2u);
    EXPECT_NE(lastRequest().url.find("AppOrderSN=SERIAL2&"), std::string::npos);
    answer(payStatus(1));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t1", "t2"}));
}

TEST_F(AppStoreCenterTest, AMissingReceiptKeyGivesUpWithoutSending) {
    AppStoreCenter::Config config;
    config.receiptKey = "short";
    // Neither the configuration nor the Ui has any callbacks here, so giving up has to work
    // without a wait box, an alert or a login.
    AppStoreCenter center(store, loader, config, {});
    center.attach();
    store.update(purchased("t1"));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(queue.runOne());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("receipt key"), std::string::npos);
    EXPECT_TRUE(loader.requests().empty());
    // Nothing was confirmed, so the transaction stays open in the store and can be handed over
    // again.
    EXPECT_TRUE(store.finished().empty());
}

TEST_F(AppStoreCenterTest, TheSettingsGiveTheKeysTheVersionAndTheGamesOwnServer) {
    CSettings settings;
    ASSERT_TRUE(settings.parse("app_pay_key = W\nreceipt_key = fedcba9876543210\nbundle_version = 2.4.1\n"
                               "server_url_3 = http://127.0.0.1:7777/index.php\n"));
    CSettings::setInstance(&settings);
    // The server number is shared by the whole process. It is swapped for 3, which selects
    // server_url_3, and put back right after the call so that other tests see the old one.
    const int urlBefore = g_urlID.exchange(3);
    const AppStoreCenter::Config config = AppStoreCenter::settingsConfig();
    g_urlID = urlBefore;
    CSettings::setInstance(nullptr);
    EXPECT_EQ(config.indexUrl, "http://127.0.0.1:7777/index.php");
    EXPECT_EQ(config.payKey, "W");
    EXPECT_EQ(config.receiptKey, "fedcba9876543210");
    EXPECT_EQ(config.version, "2.4.1");
    ASSERT_TRUE(config.login);
    EXPECT_TRUE(config.refreshRanch);
    EXPECT_FALSE(config.clientExists) << "the shell's to give";

    // With no settings instance the version falls back to "1.0" and the pay key stays empty.
    const AppStoreCenter::Config bare = AppStoreCenter::settingsConfig();
    EXPECT_EQ(bare.version, "1.0");
    EXPECT_TRUE(bare.payKey.empty());
}

TEST_F(AppStoreCenterTest, APurchaseHandedBackAtStartIsCountedByItsOwnProduct) {
    productTier = soldTier;
    // Left open by an earlier run: the store hands it over when the centre attaches.
    store.update(purchasedOf("t-old", "tillora.qvb.5"));
    while (queue.waiting()) queue.runOne();
    // No centre was listening when the queue ran dry, so the purchase is still open in the store
    // when this one attaches.
    auto center = makeCenter();
    center->attach();
    ASSERT_TRUE(queue.runOne());
    ASSERT_EQ(center->transactionId(), "t-old");
    // No payment was started in this run, so the tier can come only from the product: 4.99 and 5
    // times 70 beans.
    EXPECT_NE(center->payInfo().find("<tier>4.99</tier><qvbean>350</qvbean>"), std::string::npos) << center->payInfo();
    answer(payStatus(1));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, credited(350));
}

TEST_F(AppStoreCenterTest, AHandedBackPurchaseTakesNoTierOfThisRunsPurchases) {
    productTier = soldTier;
    auto center = makeCenter();
    center->attach();
    // A purchase of tier 2 is under way when the store hands over an open one of tier 1.
    center->stratPayment("tillora.qvb.2", 1, 2);
    // The old purchase arrives first and is uploaded first. It must count 70 beans by its own
    // product, not the 140 of the tier 2 payment that is under way.
    store.update(purchasedOf("t-old", "tillora.qvb.1"));
    ASSERT_TRUE(queue.runOne());
    store.update(purchasedOf("t-new", "tillora.qvb.2"));
    ASSERT_TRUE(queue.runOne());
    // Answers t-old, which makes way for t-new.
    answer(payStatus(1));
    ASSERT_EQ(center->transactionId(), "t-new");
    EXPECT_NE(center->payInfo().find("<tier>1.99</tier><qvbean>140</qvbean>"), std::string::npos) << center->payInfo();
    answer(payStatus(1));
    // Once that purchase is done, another open one of tier 1 still counts its own.
    store.update(purchasedOf("t-later", "tillora.qvb.1"));
    ASSERT_TRUE(queue.runOne());
    answer(payStatus(1));
    std::vector<std::string> messages;
    for (const Alert& a : alerts) messages.push_back(a.message);
    // One alert for each purchase, in the order they arrived, each with the beans of its own tier.
    EXPECT_EQ(messages, (std::vector<std::string>{credited(70), credited(140), credited(70)}));
    EXPECT_EQ(store.finished(), (std::vector<std::string>{"t-old", "t-new", "t-later"}));
}

TEST_F(AppStoreCenterTest, AHandedBackProductThisBuildDoesNotSellCountsNoBeansAndSaysSo) {
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "with a tier list" : "without one");
        // Without a list there is nothing to look the product up in, and with one soldTier answers
        // 0. Both must end the same way.
        productTier = known ? std::function<int(const std::string&)>(soldTier) : nullptr;
        alerts.clear();
        auto center = makeCenter();
        center->attach();
        // Even right after a purchase of tier 5 started for another product.
        center->stratPayment("tillora.qvb.5", 1, 5);
        store.update(purchasedOf(known ? "t-a" : "t-b", "other.product"));
        // Capturing starts only now because the update is still waiting in the queue. The message
        // is printed when it runs.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(queue.runOne());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("\"other.product\" is not one this build sells"), std::string::npos) << err;
        answer(payStatus(1));
        ASSERT_EQ(alerts.size(), 1u);
        // The purchase is uploaded and confirmed like any other. Only the number of beans is 0, in
        // place of the 350 that tier 5 would give.
        EXPECT_EQ(alerts[0].message, credited(0));
    }
}
