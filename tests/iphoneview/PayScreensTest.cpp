// The top-up screens on the shell toolkit: the form's amounts from "提交" to the
// platform order, the chooser's rows and its two operations, the pay page's
// web view and wait view, the tier list buying through the real purchase
// centre on the fake store, the back buttons that detach the centre's
// delegate, and which screen code 8 opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AccessPlat/AppStoreCenter.h"
#include "AccessPlat/NDDataCenter.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/AppStoreTierView.h"
#include "IPhoneView/ExitCodeSwitch.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/PayScreens.h"
#include "IPhoneView/PaySelView.h"
#include "IPhoneView/PayWebview.h"
#include "IPhoneView/PlatPayView.h"
#include "IPhoneView/TextRowList.h"
#include "IPhoneView/WaitView.h"
#include "Platform/services/CFakeUrlLoader.h"
#include "Platform/services/FakePlatformKit.h"
#include "Platform/services/FakeStoreKit.h"
#include "Platform/shellkit/FakeWebView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/TempDir.h"

using namespace GEngine;

namespace {

const SKRect kScreen{0, 0, 480, 320};
const std::string kKey(48, 'a');

// A delegate the centre can hold while a screen is not its delegate.
struct Listener : AppStorePurchaseDelegate {};

// The screens run on a fake clock and a fake store, platform kit and loader, with the real data
// centre and purchase centre between them. Member order matters: app comes before the store and
// loader whose callbacks post to its queue, and center comes last, so it is destroyed before the
// things it was built from.
class PayScreensTest : public ::testing::Test {
protected:
    // The navigation stack starts with one plain controller, so one pushed screen makes two and a
    // return to the game leaves one. The observer counts the notifications that ask for the game.
    PayScreensTest() {
        nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
        app.window().setRootViewController(nav);
        token = app.notifications().addObserver(FarmView::kToGameNotification, [this](const SKNotification&) { ++toGame; });
        center = std::make_unique<AppStoreCenter>(store, loader, AppStoreCenter::Config(), AppStoreCenter::Ui());
    }
    // The observer's lambda captures this fixture, so it is removed before the counter it writes
    // to goes away.
    ~PayScreensTest() override { app.notifications().removeObserver(token); }

    // Runs 40 frames after the push, so that a test looks at the screen after the transition has
    // had time to run.
    void push(const std::shared_ptr<FarmView>& screen) {
        NativeScreenFrame::push(screen, *nav);
        driver.frames(40);
    }
    // Builds the form with its services wired as a test needs them: paying goes through the data
    // centre to the fake kit, and detaching clears the purchase centre's delegate. Only the
    // platform type varies between callers.
    std::shared_ptr<PlatPayView> openForm(int platType) {
        PlatPayView::Services s;
        s.platType = platType;
        s.beanSite = "http://beans.example/";
        s.pay = [this](long long beans) { nd.payPlatformBeans(beans); };
        s.detachPurchaseDelegate = [this] { center->setPurchaseDelegate({}); };
        auto form = std::make_shared<PlatPayView>(kScreen, s);
        push(form);
        return form;
    }
    SKAlertView* alert() { return app.window().visibleAlert(); }
    std::string alertText() { return alert() ? alert()->message() : std::string("(none)"); }
    // Taps whatever shows this text, so it serves list rows and the back button as well as alert
    // buttons. A failed ASSERT here leaves only this helper; the calling test goes on.
    void answer(const std::string& button) {
        ASSERT_TRUE(driver.tapText(button)) << driver.error() << driver.dump();
        driver.frames(20);
    }

    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
    int token = 0;
    int toGame = 0;
    FakePlatformKit kit;
    NDDataCenter nd{kit, 100200, kKey};
    // Results from the store and the loader are posted to the app's main queue and not delivered
    // inside the call, so a test runs frames before it looks at their effect.
    FakeStoreKit store{[this](std::function<void()> task) { app.mainQueue().post(std::move(task)); }};
    CFakeUrlLoader loader{[this](std::function<void()> task) { app.mainQueue().post(std::move(task)); }};
    std::unique_ptr<AppStoreCenter> center;
};

} // namespace

// One form serves all the cases. Each case types an amount, submits, reads the alert and presses
// its button; a refused amount must leave the orders alone, an accepted one must add exactly one.
TEST_F(PayScreensTest, TheFormChecksTheAmountAndOrdersTenGameBeansAPlatformBean) {
    struct Case {
        const char* text;
        const char* message;  // the first alert
        int count;            // the order's count after "确定"; 0: no order
    };
    const Case cases[] = {
        {"10", "当前充值100个Qv豆(10个91豆)", 100},
        {"", "输入数量不能为空或者为0", 0},
        {"0", "输入数量不能为空或者为0", 0},
        {"-5", "输入数量不能为空或者为0", 0},
        {"123456789", "输入位数请勿超过8位", 0},
        {"99999999", "当前充值999999990个Qv豆(99999999个91豆)", 999999990},
        {"12abc", "当前充值120个Qv豆(12个91豆)", 120},
    };
    auto form = openForm(10002);
    EXPECT_EQ(form->m_NumField().text(), "10") << "the initial amount";
    EXPECT_EQ(form->m_navigateItem()->title(), "充值Qv豆");
    EXPECT_NE(driver.findText("91豆可以通过http://beans.example/进行在线充值"), nullptr) << driver.dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing the calls makes the first recorded call below belong to this case. Orders are
        // compared with the number taken here, since earlier cases have already added theirs.
        kit.clearCalls();
        const size_t orders = kit.orders().size();
        form->m_NumField().setText(c.text);
        ASSERT_TRUE(driver.tapText("提交")) << driver.error();
        driver.frames(20);
        EXPECT_EQ(alertText(), c.message);
        // Both kinds of alert have this button: on a refusal it just closes the alert, on the
        // confirmation it places the order.
        answer("确定");
        EXPECT_EQ(alert(), nullptr);
        if (!c.count) {
            EXPECT_EQ(kit.orders().size(), orders) << "nothing ordered";
            continue;
        }
        ASSERT_EQ(kit.orders().size(), orders + 1);
        const tag_platform_order& order = kit.orders().back();
        EXPECT_EQ(order.count, c.count);
        EXPECT_EQ(order.unitPriceTenths, 1) << "0.1 a game bean";
        // The price is counted in tenths of a platform bean, one tenth a game bean, so the total
        // in tenths equals the count: 100 game beans cost 100 tenths, which is 10 platform beans.
        EXPECT_EQ(order.totalTenths(), static_cast<long long>(c.count));
        ASSERT_FALSE(kit.calls().empty());
        // rfind from position 0 tests for a prefix. The orientation call has to be the first one
        // the kit hears in this case, ahead of the order.
        EXPECT_EQ(kit.calls().front().rfind("orientation 3", 0), 0u) << kit.calls().front();
        EXPECT_EQ(form->m_NumField().text(), c.text) << "the form stays as it was";
    }
}

// The confirmation alone must not order anything: the initial amount of 10 is submitted, the alert
// is cancelled, and the kit still has no order.
TEST_F(PayScreensTest, CancellingTheConfirmationOrdersNothing) {
    openForm(10002);
    ASSERT_TRUE(driver.tapText("提交"));
    driver.frames(20);
    EXPECT_EQ(alertText(), "当前充值100个Qv豆(10个91豆)");
    answer("取消");
    EXPECT_TRUE(kit.orders().empty());
    EXPECT_EQ(alert(), nullptr);
}

// Going back tells the game once on each of the three types, but the delegate is cleared on 10005
// and 10001 and kept on 10002.
TEST_F(PayScreensTest, TheFormsBackDetachesThePurchaseDelegateButOnTheStorePlatform) {
    for (int platType : {10005, 10001, 10002}) {
        SCOPED_TRACE(platType);
        // The test holds the listener until the end of the round, so a null delegate below means
        // that it was cleared, not that the object had gone.
        auto listener = std::make_shared<Listener>();
        center->setPurchaseDelegate(listener);
        // The counter runs on through the rounds, so each round compares with its own starting
        // value.
        const int before = toGame;
        openForm(platType);
        answer("返回");
        driver.frames(40);
        EXPECT_EQ(toGame, before + 1);
        // Only the root controller is left, so the next round opens its form on the same starting
        // stack.
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_EQ(center->purchaseDelegate() == nullptr, platType != 10002);
    }
}

TEST_F(PayScreensTest, TheChooserHasTheOwnAccountsTwoRowsAndNoneElsewhere) {
    auto own = std::make_shared<PaySelView>(kScreen, 10001, "http://site.example/", nullptr);
    push(own);
    EXPECT_EQ(own->m_navigateItem()->title(), "支付选择");
    // The table is 320 wide and centred on the 480 wide screen, (480 - 320) / 2 = 80. It starts 44
    // down and fills the rest: 44 + 276 = 320.
    EXPECT_EQ(own->table().frame(), (SKRect{80, 44, 320, 276}));
    ASSERT_EQ(own->m_cellDataArr().size(), 2u);
    EXPECT_NE(driver.findText("手机支付(支持手机充值卡和淘宝支付)"), nullptr) << driver.dump();
    EXPECT_NE(driver.findText("官网充值"), nullptr);
    EXPECT_EQ(own->table().rectForRow({0, 1}).height, 40);

    // This row shows an alert and pushes nothing, with the site given to the constructor placed in
    // its text.
    answer("官网充值");
    EXPECT_EQ(alertText(), "官网充值支持银联，手机充值卡和淘宝支付，在PC上登陆付费网页(http://site.example/)进行支付");
    EXPECT_EQ(alert()->title(), "提示");
    answer("确定");
    EXPECT_FALSE(own->table().hasSelection()) << "the row is deselected";

    auto microblog = std::make_shared<PaySelView>(kScreen, 10003, "http://site.example/", nullptr);
    push(microblog);
    EXPECT_TRUE(microblog->m_cellDataArr().empty());
    // Rows are 40 high, so a content height below 40 leaves no space for even one.
    EXPECT_EQ(microblog->table().contentHeight() < 40, true) << "an empty list";
}

// The page loads twice here, once ending well and once failing. Touches must be blocked during
// each load and freed after both endings, or a failed page would leave the user unable to press
// back.
TEST_F(PayScreensTest, ThePhonePaymentRowOpensThePayPageWithTheWaitViewWhileItLoads) {
    FakeWebView* web = nullptr;
    // The page takes ownership of the web view; the test keeps a plain pointer to drive it. That
    // pointer is used only while the page is still on the navigation stack, so not after the back
    // button below.
    auto chooser = std::make_shared<PaySelView>(kScreen, 10001, "x", [&web](const SKRect& frame) {
        auto page = std::make_unique<FakeWebView>();
        web = page.get();
        return std::make_shared<PayWebview>(frame, std::move(page), "http://127.0.0.1/wap/index.php?N=demo%40x");
    });
    push(chooser);
    answer("手机支付(支持手机充值卡和淘宝支付)");
    driver.frames(40);
    ASSERT_NE(web, nullptr);
    ASSERT_EQ(nav->viewControllers().size(), 3u) << "pushed over the chooser";
    // The address reaches the web view exactly as given, with %40 neither decoded nor encoded a
    // second time.
    EXPECT_EQ(web->loaded(), (std::vector<std::string>{"http://127.0.0.1/wap/index.php?N=demo%40x"}));
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_NE(driver.findText("Qv豆充值"), nullptr) << driver.dump();
    EXPECT_NE(driver.findText("正在载入页面"), nullptr) << driver.dump();
    EXPECT_TRUE(app.interaction().blocked()) << "touches wait for the page";

    web->finishLoad();
    driver.frames(5);
    EXPECT_FALSE(app.interaction().blocked());
    // A link in the page is let through; its failure only stops the wait.
    EXPECT_TRUE(web->navigate("http://127.0.0.1/wap/next"));
    // Following a link starts a new load, so the wait has to block touches again although the
    // first load has finished.
    driver.frames(5);
    EXPECT_TRUE(app.interaction().blocked());
    web->failLoad("refused");
    driver.frames(5);
    EXPECT_FALSE(app.interaction().blocked());

    answer("返回");
    driver.frames(40);
    // Back from this page pops one screen and sends no notification to the game, unlike back from
    // the amount form.
    EXPECT_EQ(toGame, 0) << "back to the chooser, which the game stays under";
    EXPECT_EQ(nav->viewControllers().size(), 2u) << "back to the chooser";
}

// A tap on a row travels from the list through the buy service to the centre and the fake store; a
// failure comes back from the store through the centre to the list, which is its delegate.
TEST_F(PayScreensTest, TheTierListBuysThroughTheCentreAndShowsFailures) {
    AppStoreTierView::Services s;
    s.tiers = PayScreens::storeTiers();
    s.buy = [this](const std::string& product, int quantity, int tier) { center->stratPayment(product, quantity, tier); };
    s.detachPurchaseDelegate = [this] { center->setPurchaseDelegate({}); };
    auto tiers = std::make_shared<AppStoreTierView>(kScreen, s);
    // This form of shared_ptr shares ownership with the list while pointing at its delegate base,
    // so no second owner is made for the same object.
    center->setPurchaseDelegate(std::shared_ptr<AppStorePurchaseDelegate>(tiers, tiers.get()));
    center->attach();
    push(tiers);
    EXPECT_NE(driver.findText("推荐在wifi环境下充值Qv豆，如果充值失败请到个人信息界面向GM反馈"), nullptr) << driver.dump();
    for (const char* row : {"0.99$兑换70个Qv豆", "1.99$兑换140个Qv豆", "4.99$兑换350个Qv豆"})
        EXPECT_NE(driver.findText(row), nullptr) << row << driver.dump();

    answer("1.99$兑换140个Qv豆");
    ASSERT_EQ(store.payments().size(), 1u);
    // The tier is in the product's name and the quantity stays 1: the 140 bean row buys one
    // tillora.qvb.2, not two of a smaller product.
    EXPECT_EQ(store.payments()[0], (std::pair<std::string, int>{"tillora.qvb.2", 1}));

    struct Failure {
        int code;
        const char* message;  // "" for none
    };
    // Codes 3 and 9 each bring their own message, while code 2 passes in silence. The silent one
    // stands between the others, so the case after it shows that alerts still work.
    for (const Failure& f : {Failure{3, "对不起，购买标识无效！"}, Failure{2, ""}, Failure{9, "对不起，连接Itunes失败!"}}) {
        SCOPED_TRACE(f.code);
        tag_store_transaction t;
        // Each failure gets an id of its own, T3, T2 and T9, so they are separate transactions for
        // the same product.
        t.transactionId = "T" + std::to_string(f.code);
        t.productId = "tillora.qvb.2";
        t.state = STORE_TX_FAILED;
        t.errorCode = f.code;
        store.update(t);
        driver.frames(20);
        if (!*f.message) {
            EXPECT_EQ(alert(), nullptr);
            continue;
        }
        EXPECT_EQ(alertText(), f.message);
        answer("确定");
    }

    answer("返回");
    driver.frames(40);
    // The test still holds the list here, so the delegate is null because the back button detached
    // it and not because the list was destroyed.
    EXPECT_EQ(center->purchaseDelegate(), nullptr);
    EXPECT_EQ(toGame, 1);
}

// Names must match in full and in case; 0 means no tier. "tillora.qvb.3" gives 0, so the number is
// not simply read off the end of the name.
TEST(PayScreenChoice, EveryProductOfTheTierListNamesItsTierAndNoOtherDoes) {
    const std::pair<const char*, int> cases[] = {{"tillora.qvb.1", 1}, {"tillora.qvb.2", 2}, {"tillora.qvb.5", 5},
                                                 {"tillora.qvb.3", 0}, {"", 0}, {"TILLORA.QVB.1", 0}};
    for (const auto& c : cases) EXPECT_EQ(PayScreens::tierOf(c.first), c.second) << c.first;
}

// Three things must hold together: code 8, type 10005 and the setting at "1". A setting that is
// absent counts the same as "0".
TEST(PayScreenChoice, CodeEightOnTheAppStoreBuildOpensTheTiersOnlyWhenTheSettingSaysSo) {
    struct Case {
        int code;
        int platType;
        const char* setting;  // nullptr: absent
        bool tiers;
    };
    const Case cases[] = {
        {8, 10005, "1", true},      {8, 10005, "0", false}, {8, 10005, nullptr, false},
        {10, 10005, "1", false},    {8, 10002, "1", false}, {8, 10001, "1", false},
    };
    // The settings instance is global, so the one in place is remembered and put back in each
    // round. The round's own settings object dies at the end of the loop body and must not stay
    // installed.
    const CSettings* before = CSettings::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.platType << " " << (c.setting ? c.setting : "-"));
        CSettings settings;
        if (c.setting) settings.set(PayScreens::kTiersSetting, c.setting);
        CSettings::setInstance(&settings);
        const tag_exit_choice choice = ExitCodeSwitch::choose(c.code, c.platType, 1);
        EXPECT_EQ(choice.code, c.code);
        EXPECT_EQ(PayScreens::opensTiers(choice, c.platType), c.tiers);
        CSettings::setInstance(before);
    }
}

// The makers read the platform type at the moment a screen is made. Code 8 leads to the chooser,
// the tier list or the form depending on the type, while code 10 opens the form on both types
// tried.
TEST(PayScreensInstall, TheMakersOpenTheScreenOfTheTypeAndGoWithTheObject) {
    // The store's device id and the waiting purchase go to a save folder of the test's own.
    tillora::test::TempDir save;
    setenv("TILLORA_SAVE", save.path().c_str(), 1);
    setenv("TILLORA_BUNDLE", save.path().c_str(), 1);
    // The reset comes after both variables are set, so that the paths are worked out from them.
    // The end of the test unsets them and resets again, which keeps this folder out of later
    // tests.
    resetAppPathsForTest();
    SKFakeClock clock;
    SKApplication app{clock};
    CSettings settings;
    settings.set(PayScreens::kTiersSetting, "1");
    settings.set(PayScreens::kStoreUrlSetting, "http://127.0.0.1:9/store/");
    const CSettings* before = CSettings::instance();
    CSettings::setInstance(&settings);
    int platType = 10001;
    struct Case {
        int type;
        int code;
        const char* screen;
    };
    const Case cases[] = {
        {10001, 8, "PaySelView"}, {10003, 8, "PaySelView"},    {10005, 8, "AppStoreTierView"},
        {10005, 10, "PlatPayView"}, {10002, 8, "PlatPayView"}, {10001, 10, "PlatPayView"},
    };
    {
        // The makers last as long as this object, hence the inner block. The type is captured by
        // reference, so changing platType is enough to change what the next screen will be.
        PayScreens screens(app, {[] { return true; }, {}, [&platType] { return platType; }});
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.type << " code " << c.code);
            platType = c.type;
            const std::shared_ptr<FarmView> screen =
                NativeScreenFrame::make(kScreen, ExitCodeSwitch::choose(c.code, c.type, 1));
            ASSERT_TRUE(screen);
            EXPECT_STREQ(screen->className(), c.screen);
        }
        // The tier list is the centre's delegate while it lives.
        platType = 10005;
        auto tiers = NativeScreenFrame::make(kScreen, ExitCodeSwitch::choose(8, 10005, 1));
        // The screen comes back as a FarmView, so a dynamic_cast crosses to its delegate base and
        // the two addresses can be compared.
        EXPECT_EQ(screens.center().purchaseDelegate().get(), dynamic_cast<AppStorePurchaseDelegate*>(tiers.get()));
        // This drops the test's reference to the list, and the centre must not keep the list alive
        // or go on pointing at it.
        tiers.reset();
        EXPECT_EQ(screens.center().purchaseDelegate(), nullptr);
    }
    // Gone with the object: the bare frame again.
    const std::shared_ptr<FarmView> bare = NativeScreenFrame::make(kScreen, ExitCodeSwitch::choose(8, 10001, 1));
    ASSERT_TRUE(bare);
    EXPECT_STREQ(bare->className(), "FarmView");
    // The earlier settings go back while the local object still exists, so the global pointer is
    // never left on a dead one.
    CSettings::setInstance(before);
    EXPECT_TRUE(tillora::test::shutDownHttpClient()) << "the store's request to nowhere ended";
    unsetenv("TILLORA_SAVE");
    unsetenv("TILLORA_BUNDLE");
    resetAppPathsForTest();
}
