// The local store kit against the local server's store on loopback: its own
// confirmation sheet, the purchase and its receipt, cancelling, the store's
// error codes, finishing, and the unfinished purchases handed over on attach;
// then a whole purchase from the sheet to the beans credited by the pay act.
#include "AccessPlat/AppStoreCenter.h"
#include "AccessPlat/CHttpUrlLoader.h"
#include "Platform/services/LocalStoreKit.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/PostQueue.h"
#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/PayActs.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/StoreService.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

using namespace GEngine;
using namespace tillora::test;

namespace {

// The store keeps open purchases per device id, so the kit and the direct calls on the store have
// to name the same device to see the same purchase.
const char kDevice[] = "device-7";
const char kProduct[] = "tillora.qvb.1";

// Gathers the transactions of successive calls in one list, so an index counts over the whole test
// and not per call. A purchase bought through the sheet leaves two entries: purchasing at 0, the
// outcome at 1. Tests clear the list to start counting again.
struct Recorder : IStoreKitObserver {
    void updatedTransactions(const std::vector<tag_store_transaction>& ts) override {
        for (const auto& t : ts) seen.push_back(t);
    }
    std::vector<tag_store_transaction> seen;
};

// Joins three parts: the app that shows the sheet, the store behind a loopback server, and the
// queue that holds the kit's replies until a test runs them. Loaders and kits are locals of the
// tests, so they are gone before TearDown.
class LocalStoreKitNet : public ::testing::Test {
protected:
    void SetUp() override {
        store->addProduct({kProduct, 1, 70});
        devserver::installStoreService(server, store);
        // Port 0 lets the system choose a free port, so server.url gives a usable address only
        // after this; makeKit relies on that.
        ASSERT_TRUE(server.start(0));
    }
    void TearDown() override {
        server.stop();
        EXPECT_TRUE(shutDownHttpClient());
    }
    std::unique_ptr<LocalStoreKit> makeKit(IUrlLoader& loader) {
        return std::make_unique<LocalStoreKit>(loader, server.url("/store/"), kDevice, queue.post());
    }
    // Answers the shown sheet with the button of that text.
    void answerSheet(const std::string& button) {
        // The sheet is looked for after one frame. The text is made for a quantity of 2, so
        // callers have to buy kProduct twice over. A failed ASSERT here leaves this helper only,
        // and the test goes on.
        driver.frames(1);
        ASSERT_NE(driver.findText(LocalStoreKit::sheetMessage(kProduct, 2)), nullptr) << driver.dump();
        ASSERT_TRUE(driver.tapText(button)) << driver.error();
        driver.frames(1);
    }

    // The order matters: the app is built on the clock and the driver on both, and members are
    // initialised from top to bottom.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    devserver::DevServer server;
    std::shared_ptr<devserver::StoreService> store = std::make_shared<devserver::StoreService>();
    PostQueue queue;
    Recorder observer;
};

} // namespace

TEST_F(LocalStoreKitNet, TheSheetBuysAndTheReceiptIsTheStores) {
    CHttpUrlLoader loader(queue.post());
    auto kit = makeKit(loader);
    EXPECT_TRUE(kit->canMakePayments());
    kit->setObserver(&observer);
    // Attaching asks the store for open purchases, and the answer waits as one closure. It has to
    // be run here, or the next runOne would take it in place of the purchase's reply.
    ASSERT_TRUE(queue.runOne());
    EXPECT_TRUE(observer.seen.empty()) << "nothing open yet";

    kit->addPayment(kProduct, 2);
    const size_t before = server.requestCount();
    answerSheet(LocalStoreKit::kBuy);
    // Purchasing is reported with the tap, before the queue runs; the purchased state comes with
    // the store's reply.
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(observer.seen[0].state, STORE_TX_PURCHASING);
    ASSERT_TRUE(queue.runOne());
    ASSERT_EQ(observer.seen.size(), 2u);
    // A reference into the recorder's vector: another transaction added to the list could leave it
    // dangling, so it is used only while the list stands still.
    const tag_store_transaction& t = observer.seen[1];
    EXPECT_EQ(t.state, STORE_TX_PURCHASED);
    EXPECT_EQ(t.productId, kProduct);
    EXPECT_EQ(t.quantity, 2);
    devserver::StoreService::Purchase p;
    ASSERT_TRUE(store->verify(t.receipt, p)) << "the bytes as the store made them";
    EXPECT_EQ(p.transactionId, t.transactionId);
    EXPECT_EQ(server.requestCount(), before + 1);
    // A paid purchase stays open at the store until it is finished, even though the kit has
    // already reported it.
    EXPECT_EQ(store->unfinished(kDevice).size(), 1u);

    kit->finishTransaction(t.transactionId);
    ASSERT_TRUE(queue.runOne());
    EXPECT_TRUE(store->unfinished(kDevice).empty());
}

TEST_F(LocalStoreKitNet, CancellingAndTheStoresCodesFail) {
    CHttpUrlLoader loader(queue.post());
    auto kit = makeKit(loader);
    kit->setObserver(&observer);
    ASSERT_TRUE(queue.runOne());

    const size_t before = server.requestCount();
    kit->addPayment(kProduct, 2);
    answerSheet(LocalStoreKit::kCancel);
    // Cancelling yields a single entry, with no purchasing state before it.
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(observer.seen[0].state, STORE_TX_FAILED);
    EXPECT_EQ(observer.seen[0].errorCode, STORE_ERROR_PAYMENT_CANCELLED);
    EXPECT_EQ(server.requestCount(), before) << "nothing asked of the store";

    // Each code has to come out of the kit unchanged, 0 included. The failure is scripted anew in
    // each round, and the list is cleared so that the outcome is again at index 1.
    for (int code : {0, 1, 4}) {
        SCOPED_TRACE(code);
        observer.seen.clear();
        store->scriptFailure(code);
        kit->addPayment(kProduct, 2);
        answerSheet(LocalStoreKit::kBuy);
        ASSERT_TRUE(queue.runOne());
        ASSERT_EQ(observer.seen.size(), 2u);
        EXPECT_EQ(observer.seen[1].state, STORE_TX_FAILED);
        EXPECT_EQ(observer.seen[1].errorCode, code);
    }
    EXPECT_TRUE(store->unfinished(kDevice).empty());

    observer.seen.clear();
    // With the server gone the purchase still ends through the queue, as a failed transaction and
    // not as silence.
    server.stop();
    kit->addPayment(kProduct, 2);
    answerSheet(LocalStoreKit::kBuy);
    ASSERT_TRUE(queue.runOne());
    ASSERT_EQ(observer.seen.size(), 2u);
    EXPECT_EQ(observer.seen[1].errorCode, STORE_ERROR_UNKNOWN) << "no reply";
}

TEST_F(LocalStoreKitNet, UnfinishedPurchasesComeAgainOnAttach) {
    // Of the three purchases, a is finished and other belongs to another device, so b alone may
    // come back.
    devserver::StoreService::Purchase a, b, other;
    int code = 0;
    ASSERT_TRUE(store->purchase(kDevice, kProduct, 1, a, code));
    ASSERT_TRUE(store->purchase("someone-else", kProduct, 1, other, code));
    // The length is given because the receipt starts with a zero byte; built from the bare literal
    // the string would be empty.
    ASSERT_TRUE(store->purchase(kDevice, kProduct, 3, b, code, std::string("\0\xff+/", 4)));
    ASSERT_TRUE(store->finish(kDevice, a.transactionId));
    CHttpUrlLoader loader(queue.post());
    auto kit = makeKit(loader);
    kit->setObserver(&observer);
    ASSERT_TRUE(queue.runOne());
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(observer.seen[0].transactionId, b.transactionId);
    EXPECT_EQ(observer.seen[0].state, STORE_TX_PURCHASED);
    EXPECT_EQ(observer.seen[0].quantity, 3);
    EXPECT_EQ(observer.seen[0].receipt, std::string("\0\xff+/", 4));
    EXPECT_EQ(observer.seen[0].date, b.date);

    // A fetch for an observer that has been replaced is dropped.
    Recorder later;
    // Both calls start a fetch, so two closures wait, and b is still open for each. The first is
    // dropped, leaving observer at its earlier 1; the second gives later its 1.
    kit->setObserver(&observer);
    kit->setObserver(&later);
    ASSERT_TRUE(queue.runOne());
    ASSERT_TRUE(queue.runOne());
    EXPECT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(later.seen.size(), 1u);
}

TEST_F(LocalStoreKitNet, FromTheSheetToTheBeansOnTheRanch) {
    auto world = std::make_shared<devserver::RanchWorld>();
    TiXmlDocument doc;
    doc.Parse("<Scenario><Ranch uid=\"20001\"><LScene><uQvB>5</uQvB></LScene></Ranch></Scenario>");
    world->load(doc.RootElement());
    store->payKey = "K";
    store->receiptKey = "sixteen-byte-key";
    devserver::AccountActs accounts;
    accounts.addUser("farmer", "pw", 20001);
    // The pay acts share the store the kit buys from and the world read at the end, so one
    // purchase can be followed through both.
    accounts.setPayActs(std::make_shared<devserver::PayActs>(store, world));
    accounts.install(server);
    CHttpUrlLoader loader(queue.post());
    auto kit = makeKit(loader);
    AppStoreCenter::Config config;
    config.indexUrl = server.url("/index.php");
    config.payKey = "K";
    config.receiptKey = "sixteen-byte-key";
    config.version = "1.0";
    std::vector<std::string> alerts, tips;
    AppStoreCenter::Ui ui;
    ui.showWait = [&tips](const std::string& tip) { tips.push_back(tip); };
    ui.alert = [&alerts](const std::string&, const std::string& m, const std::vector<std::string>&,
                         std::function<void(int)>) { alerts.push_back(m); };
    // Looks the user up at the time of the call, because the login through the act happens further
    // down.
    config.login = [&accounts] {
        devserver::DevUser u;
        accounts.userById(20001, u);
        tag_login_info info;
        info.uUserID = u.uid;
        info.strSession = u.session;
        info.strSessionKey = u.sessionKey;
        return info;
    };
    AppStoreCenter center(*kit, loader, config, ui);
    center.attach();
    ASSERT_TRUE(queue.runOne());  // nothing open

    // The account acts want a logged-in session: log in through the act.
    {
        tag_url_request r;
        r.url = server.url("/index.php") + "?Act=1001&Pwd=pw&Usr=farmer";
        bool done = false;
        loader.load(r, [&done](const tag_url_result&) { done = true; });
        ASSERT_TRUE(queue.runOne());
        ASSERT_TRUE(done);
    }
    center.stratPayment(kProduct, 2, 1);
    answerSheet(LocalStoreKit::kBuy);
    // Runs closures until the alert shows, at most 10, so the test does not depend on how many
    // steps lie between the purchase and the credit.
    for (int i = 0; i < 10 && alerts.empty(); ++i) ASSERT_TRUE(queue.runOne());
    // The alert names the 70 beans of tier 1, while the ranch is credited for the quantity too: 5
    // + 2 * 70 = 145.
    EXPECT_EQ(alerts, (std::vector<std::string>{"成功充值70个Qv豆，请稍候查询你的Qv豆数量"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"正在请求iTunes", "正在同步充值信息", "正在同步充值信息"}));
    ASSERT_TRUE(queue.runOne());  // the finish
    EXPECT_TRUE(store->unfinished(kDevice).empty());
    server.stop();  // the world is read once the server's handlers are done
    EXPECT_EQ(devserver::RanchWorld::number(world->section(20001, "LScene"), "uQvB"), 5 + 2 * 70);
}
