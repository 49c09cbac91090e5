// The purchase centre's receipt upload through the real URL loader to the local
// game server's pay act, store and ranch world on loopback: the beans arrive
// once per transaction, the body arrives byte-exact, bad receipts and keys are
// refused, a purchase left unconfirmed by a killed client goes up at the next
// start, and no log line holds a secret.
#include "AccessPlat/AppStoreCenter.h"
#include "AccessPlat/CHttpUrlLoader.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/FakeStoreKit.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/PostQueue.h"
#include "tests/support/ServerReply.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestRandom.h"
#include "tools/devserver/lib/AccountActs.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/PayActs.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/StoreService.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace GEngine;
using namespace tillora::test;

namespace {

const char kPayKey[] = "Q";
const char kReceiptKey[] = "k3y-0f-receipts!";
const char kProduct[] = "tillora.qvb.1";
constexpr int kBalanceAct = 9901;  // the test's own look at the ranch's balance
constexpr uint32_t kUid = 20001;

// The store service makes the purchases and the fake kit hands them to the centre; buy is the only
// link between them. Finishing a transaction in the kit therefore says nothing about the store's
// own open list.
class ReceiptUploadNet : public ::testing::Test {
protected:
    void SetUp() override {
        TiXmlDocument doc;
        // The ranch starts with 10 beans, and the balances expected below build on that: 10 + 70 =
        // 80 after one purchase of the small product.
        doc.Parse("<Scenario><Ranch uid=\"20001\"><LScene stt=\"3\"><uQvB>10</uQvB></LScene></Ranch></Scenario>");
        world->load(doc.RootElement());
        store->payKey = kPayKey;
        store->receiptKey = kReceiptKey;
        store->addProduct({kProduct, 1, 70});
        store->addProduct({"tillora.qvb.5", 5, 350});
        pay = std::make_shared<devserver::PayActs>(store, world);
        ASSERT_EQ(accounts.addUser("farmer", "pw", kUid), kUid);
        accounts.setPayActs(pay);
        accounts.install(server);
        // The handler takes its own shared pointer, so the world lives as long as the handler
        // does, and a member cannot be captured by its name alone.
        auto w = world;
        // Lets the tests ask for the balance over the wire while the server runs, in place of
        // reading the world from the test's thread.
        server.setHandler(kBalanceAct, [w](const devserver::RecordedRequest&) {
            const long long qvb = devserver::RanchWorld::number(w->section(kUid, "LScene"), "uQvB");
            return devserver::Envelope(kBalanceAct).result(devserver::element("QvB", qvb)).reply();
        });
        ASSERT_TRUE(server.start(0));
        // The login has to come before the user is copied out, since the copy carries the session
        // the uploads will use. It is also the first request the server answers, which the restart
        // test counts on.
        ASSERT_EQ(replyCode(replies.ask(server.port(), 1001, {{"Pwd", "pw"}, {"Usr", "farmer"}})), 10000);
        ASSERT_TRUE(accounts.userById(kUid, user));
        ASSERT_FALSE(user.session.empty());
    }
    void TearDown() override {
        server.stop();
        EXPECT_TRUE(shutDownHttpClient());
    }

    // Gives -1 when the reply or the element is absent, a value no test expects, so a failed
    // question cannot pass for a balance.
    long long balance() {
        const TiXmlElement* reply = replies.ask(server.port(), kBalanceAct, {});
        const TiXmlElement* r = reply ? reply->FirstChildElement("Result") : nullptr;
        const TiXmlElement* q = r ? r->FirstChildElement("QvB") : nullptr;
        return q && q->GetText() ? std::stoll(q->GetText()) : -1;
    }

    std::unique_ptr<AppStoreCenter> makeCenter(IUrlLoader& loader, const std::string& pendingPath = std::string(),
                                               const std::string& payKey = kPayKey) {
        AppStoreCenter::Config config;
        config.indexUrl = server.url("/index.php");
        config.payKey = payKey;
        config.receiptKey = kReceiptKey;
        config.version = "1.2.3";
        config.pendingPath = pendingPath;
        const devserver::DevUser u = user;
        config.login = [u] {
            tag_login_info info;
            info.uUserID = u.uid;
            info.strSession = u.session;
            info.strSessionKey = u.sessionKey;
            return info;
        };
        // A pointer to the fixture's generator, not a copy: a test that assigns a new seed to
        // random decides what the centre draws next.
        config.random = &random;
        // Gives the tier for a transaction this run did not start itself; with stratPayment the
        // caller names the tier. An unknown product gives 0.
        config.productTier = [](const std::string& product) {
            return product == kProduct ? 1 : product == "tillora.qvb.5" ? 5 : 0;
        };
        AppStoreCenter::Ui ui;
        ui.alert = [this](const std::string&, const std::string& message, const std::vector<std::string>&,
                          std::function<void(int)>) { alerts.push_back(message); };
        return std::make_unique<AppStoreCenter>(kit, loader, config, ui);
    }

    // A purchase the local store made, as the store kit reports it.
    tag_store_transaction buy(const std::string& product, int quantity, const std::string& receipt = std::string()) {
        // With an empty receipt the store makes one of its own; a test that needs certain bytes
        // passes them in. The failure check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        devserver::StoreService::Purchase p;
        int code = 0;
        EXPECT_TRUE(store->purchase("device-1", product, quantity, p, code, receipt)) << code;
        tag_store_transaction t;
        t.transactionId = p.transactionId;
        t.productId = p.productId;
        t.quantity = p.quantity;
        t.state = STORE_TX_PURCHASED;
        t.date = p.date;
        t.receipt = p.receipt;
        return t;
    }

    // Runs posted closures until the centre is done with its record.
    void settle(AppStoreCenter& center) {
        // Stops at once if the centre has no record yet, so tests first run the closure that
        // delivers the transaction. After 20 closures it gives up without a failure of its own,
        // and the caller's checks have to show it.
        for (int i = 0; i < 20 && center.hasRecord(); ++i) ASSERT_TRUE(queue.runOne());
    }

    devserver::DevServer server;
    devserver::AccountActs accounts;
    std::shared_ptr<devserver::RanchWorld> world = std::make_shared<devserver::RanchWorld>();
    std::shared_ptr<devserver::StoreService> store = std::make_shared<devserver::StoreService>();
    std::shared_ptr<devserver::PayActs> pay;
    devserver::DevUser user;
    // Declared ahead of the kit, which takes its post function while it is being built.
    PostQueue queue;
    FakeStoreKit kit{queue.post()};
    SeededRandom random{11};
    std::vector<std::string> alerts;
    ActReplies replies;
};

} // namespace

TEST_F(ReceiptUploadNet, TheServerCreditsTheStoresProductTimesQuantityOnce) {
    CHttpUrlLoader loader(queue.post());
    auto center = makeCenter(loader);
    center->attach();
    const long long before = balance();
    ASSERT_EQ(before, 10);
    // The client's record says tier 1 (70 beans); the receipt says 2 of the 350-bean product.
    center->stratPayment("tillora.qvb.5", 2, 1);
    kit.update(buy("tillora.qvb.5", 2));
    // This closure brings the transaction to the centre, which then holds a record and sends the
    // upload.
    ASSERT_TRUE(queue.runOne());
    settle(*center);
    EXPECT_EQ(alerts, (std::vector<std::string>{"成功充值70个Qv豆，请稍候查询你的Qv豆数量"}));
    // The credit follows the receipt, 2 * 350 = 700, so the balance goes from 10 to 710; the alert
    // above follows the tier given to stratPayment and says 70.
    EXPECT_EQ(balance(), before + 700);
    ASSERT_EQ(kit.finished().size(), 1u);
    EXPECT_EQ(pay->creditedCount(kit.finished()[0]), 1u);
    const auto uploads = server.requestsFor(1202);
    ASSERT_EQ(uploads.size(), 1u);
    // The version goes out without its dots: 1.2.3 becomes 123.
    EXPECT_EQ(uploads[0].value("Version"), "123");
    EXPECT_EQ(uploads[0].header("accept-encoding"), "gzip,deflate");
}

TEST_F(ReceiptUploadNet, APurchaseTheStoreHandsBackAtStartShowsTheBeansItsProductCredits) {
    // An earlier run bought and never uploaded; this run has started no purchase.
    kit.update(buy("tillora.qvb.5", 1));
    while (queue.waiting()) queue.runOne();
    CHttpUrlLoader loader(queue.post());
    auto center = makeCenter(loader);
    center->attach();
    ASSERT_TRUE(queue.runOne());
    // The record exists without stratPayment. Its tier comes from productTier, 5 for this product,
    // hence the 350 in the alert.
    ASSERT_TRUE(center->hasRecord());
    settle(*center);
    EXPECT_EQ(balance(), 10 + 350);
    EXPECT_EQ(alerts, (std::vector<std::string>{"成功充值350个Qv豆，请稍候查询你的Qv豆数量"}));
    EXPECT_EQ(kit.finished().size(), 1u);
}

TEST_F(ReceiptUploadNet, TheBodyArrivesByteExactAndNoLogLineHoldsASecret) {
    // A receipt whose Base64 ends in "+/8=", and a fill that gives the body '+', '/' and a
    // closing '=' (the record's length decides the last, the fill the others).
    tag_store_transaction t;
    std::string expected;
    uint32_t seed = 0;
    // The search varies two things. Each m adds three bytes to the receipt, which keeps the last
    // two bytes in a Base64 group of their own and changes the record's length; each s gives
    // another fill. Both loops stop once seed is set, so t and expected stay those of the hit.
    for (int m = 0; m < 6 && !seed; ++m) {
        // The bytes fb ff split into the six-bit values 62, 63 and 60, which Base64 writes as
        // "+/8" and closes with one '='.
        t = buy(kProduct, 1, std::string(3 * m, 'a') + "\xfb\xff");
        const std::string record = AppStoreCenter::payRecord(t, 1);
        ASSERT_NE(record.find("+/8=]]>"), std::string::npos);
        for (uint32_t s = 1; s < 500 && !seed; ++s) {
            // A new generator for each trial, so expected is the body made from the very start of
            // that seed's stream.
            SeededRandom trial(s);
            expected = AppStoreCenter::orderBody(record, kReceiptKey, &trial);
            if (expected.find('+') != std::string::npos && expected.find('/') != std::string::npos &&
                expected.back() == '=')
                seed = s;
        }
    }
    ASSERT_NE(seed, 0u);
    // Puts the centre's generator at the start of the same stream. Were anything drawn from it
    // before the body, the upload would differ from expected.
    random = SeededRandom(seed);

    std::vector<std::string> serverLog;
    server.setLogger([&serverLog](const std::string& line) { serverLog.push_back(line); });
    testing::internal::CaptureStderr();
    {
        CHttpUrlLoader loader(queue.post());
        auto center = makeCenter(loader);
        center->attach();
        center->stratPayment(kProduct, 1, 1);
        kit.update(t);
        ASSERT_TRUE(queue.runOne());
        settle(*center);
    }
    // Read after the block has ended, so lines written while the centre and the loader are torn
    // down are searched too.
    const std::string err = testing::internal::GetCapturedStderr();
    const auto uploads = server.requestsFor(1202);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].body, expected);
    EXPECT_EQ(balance(), 80) << "read as sent: '+' stayed '+'";

    std::vector<std::string> lines = server.logLines();
    lines.push_back(err);
    // Cuts off the field name, leaving the encoded record to be searched for by itself.
    const std::string base64 = expected.substr(std::string("AppOrderData=").size());
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The pay key is a single letter that ordinary text would contain, so it is looked for
        // together with its field name. The first 16 characters of the body are tried as well, to
        // catch a line that shows it cut short.
        for (const std::string& secret : {std::string("AppPayKey"), std::string("AppPayKey=") + kPayKey,
                                          std::string("AppOrderData"), user.session, user.sessionKey,
                                          std::string(kReceiptKey), base64, base64.substr(0, 16)})
            EXPECT_EQ(line.find(secret), std::string::npos) << secret;
        EXPECT_EQ(line.find("Session="), std::string::npos);
        EXPECT_EQ(line.find("SKey="), std::string::npos);
    }
}

TEST_F(ReceiptUploadNet, BadReceiptsAndKeysAreRefusedWithoutCredit) {
    // Each case spoils one thing and leaves the rest valid, so a refusal can be traced to that one
    // thing.
    struct Case {
        const char* name;
        std::string payKey;
        bool alterReceipt, otherTransaction;
    } cases[] = {
        {"altered receipt", kPayKey, true, false},
        {"another transaction's id", kPayKey, false, true},
        {"wrong pay key", "X", false, false},
        {"no pay key", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // The server's record of requests grows over all the cases, so each compares with the
        // count at its own start.
        const size_t sent = server.requestsFor(1202).size();
        CHttpUrlLoader loader(queue.post());
        auto center = makeCenter(loader, std::string(), c.payKey);
        center->attach();
        tag_store_transaction t = buy(kProduct, 1);
        // Flips the lowest bit of one byte; the length stays the same.
        if (c.alterReceipt) t.receipt[6] ^= 0x01;
        // The id belongs to a second real purchase, so it is known to the store but does not match
        // the receipt sent with it.
        if (c.otherTransaction) t.transactionId = buy(kProduct, 1).transactionId;
        kit.update(t);
        ASSERT_TRUE(queue.runOne());
        // The first closure delivered the transaction; this one is the upload's reply, and the
        // refusal has to be final with it.
        ASSERT_TRUE(queue.runOne());
        EXPECT_EQ(server.requestsFor(1202).size(), sent + 1) << "Status 0: given up at once";
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], "和服务器同步Qv豆失败,您可以到个人信息界面向GM反馈,也可以重新开始同步");
        EXPECT_EQ(balance(), 10);
        EXPECT_TRUE(kit.finished().empty());
        // Out of the next case's way.
        center.reset();
        // A copy, because finishing changes the kit's list while the loop runs.
        const std::vector<tag_store_transaction> open = kit.unfinished();
        for (const tag_store_transaction& u : open) kit.finishTransaction(u.transactionId);
        while (queue.waiting()) queue.runOne();
        // The clearing up has put ids into finished(), which the next case expects to be empty; a
        // new kit starts with none. The queue is drained before, so no closure of the old kit is
        // left.
        kit = FakeStoreKit(queue.post());
    }
}

TEST_F(ReceiptUploadNet, AClientKilledBeforeStatusOneUploadsAtTheNextStartAndIsCreditedOnce) {
    TempDir dir;
    const std::string pending = dir.path() + "/pending-pay";
    // The server credits the first upload, and its replies are lost on the way until the
    // client starts again (the HTTP client may send a dropped request once more by itself).
    std::atomic<bool> restarted{false};
    server.setReplyFilter([&restarted](const devserver::RecordedRequest& r, devserver::Reply& reply) {
        // Only the upload's replies are dropped, so balance() still gets its answers.
        if (r.act == 1202 && !restarted) reply.dropBeforeHead();
    });
    const tag_store_transaction t = buy(kProduct, 1);
    {
        CHttpUrlLoader loader(queue.post());
        auto center = makeCenter(loader, pending);
        center->attach();
        center->stratPayment(kProduct, 1, 1);
        kit.update(t);
        ASSERT_TRUE(queue.runOne());
        // Waits until the server has dealt with the upload; without it the balance could be read
        // before the credit.
        ASSERT_TRUE(server.waitForAnswers(2));  // the login and the upload
        EXPECT_EQ(balance(), 80);
        // Killed here: neither the reply nor any retry is seen.
    }
    while (queue.waiting()) queue.runOne();
    EXPECT_TRUE(kit.finished().empty());
    std::string saved;
    // The record has to be on disk already, since nothing ran in the client after the upload was
    // sent.
    ASSERT_TRUE(readWholeFile(pending, saved));
    ASSERT_GE(server.requestsFor(1202).size(), 1u);

    // Set before the second centre starts, or its upload would lose its reply too.
    restarted = true;
    CHttpUrlLoader loader(queue.post());
    auto center = makeCenter(loader, pending);
    center->attach();
    // No closure is run first: the saved record is there as soon as attach returns, so settle has
    // something to wait for.
    settle(*center);
    EXPECT_GE(server.requestsFor(1202).size(), 2u);
    // The first and the last upload carry the same number, so the server can tell that they are
    // one purchase.
    EXPECT_EQ(server.requestsFor(1202).back().value("AppOrderSN"), server.requestsFor(1202).front().value("AppOrderSN"));
    EXPECT_EQ(kit.finished(), (std::vector<std::string>{t.transactionId}));
    EXPECT_EQ(balance(), 80) << "credited once although uploaded twice";
    EXPECT_EQ(pay->creditedCount(t.transactionId), 1u);
    // The file is gone once the credit is confirmed, so a further start has nothing to send again.
    EXPECT_FALSE(readWholeFile(pending, saved));
    EXPECT_EQ(alerts, (std::vector<std::string>{"成功充值70个Qv豆，请稍候查询你的Qv豆数量"}));
}
