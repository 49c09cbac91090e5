/*
 * Registers makers for two native screens and owns what they share: the URL loader, the local
 * store, the purchase centre and one wait view. When the frame asks for a screen, a maker reads
 * the platform type and settings at that moment and passes the screen its services as closures.
 * The centre is created on first use but attached separately, either by a repeating timer once a
 * client exists or when the tier list opens. Most closures reach back into this object or its
 * centre, so the destructor unhooks them before it frees anything.
 */
#include "IPhoneView/PayScreens.h"

#include "AccessPlat/AppStoreCenter.h"
#include "AccessPlat/CHttpUrlLoader.h"
#include "AccessPlat/NDDataCenter.h"
#include "AccessPlat/PlatCenter.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/PaySelView.h"
#include "IPhoneView/PayWebview.h"
#include "IPhoneView/PlatPayView.h"
#include "IPhoneView/WaitView.h"
#include "Platform/services/CDeviceInfo.h"
#include "Platform/services/LocalStoreKit.h"
#include "Platform/shellkit/FakeWebView.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {
namespace {

// The pay page until a page engine is wired in: every load finishes at once in
// a plain page.
class PlainPayPage : public FakeWebView {
public:
    // The base class pumps first; a load still running after that is finished in the same call, so
    // the delegate's wait view does not linger.
    void pump() override {
        FakeWebView::pump();
        if (isLoading()) finishLoad();
    }
};

// The fallback also serves when no settings object exists yet.
std::string setting(const char* key, const std::string& fallback) {
    const CSettings* settings = CSettings::instance();
    return settings ? settings->get(key, fallback) : fallback;
}

} // namespace

PayScreens::PayScreens(SKApplication& app, Options options) : m_app(app), m_options(std::move(options)) {
    SKMainQueue* queue = &app.mainQueue();
    // Both the loader and the store get this function to put their tasks on the main queue. It
    // holds the queue by plain pointer, so the application must outlive them.
    auto post = [queue](std::function<void()> task) { queue->post(std::move(task)); };
    m_loader = std::make_unique<CHttpUrlLoader>(post);
    m_store = std::make_unique<LocalStoreKit>(*m_loader, storeUrl(), CDeviceInfo::deviceId(getSavePath()), post);

    // The upload wants a session: attach once the game runs.
    m_attachTimer = queue->scheduleTimer(0.5, true, [this] {
        // Checked every half second until attachCenter() cancels the timer. An empty clientExists
        // counts as a running client, so the first tick attaches.
        if (!m_options.clientExists || m_options.clientExists()) attachCenter();
    });

    // The makers capture this object, which is why the destructor replaces them with null.
    NativeScreenFrame::setMaker(SCREEN_PAY_SEL, [this](const SKRect& frame, const tag_exit_choice&) {
        return makePaySel(frame);
    });
    NativeScreenFrame::setMaker(SCREEN_PLAT_PAY, [this](const SKRect& frame, const tag_exit_choice& choice) {
        return makePlatPay(frame, choice);
    });
}

PayScreens::~PayScreens() {
    // Order matters: the makers and the timer go first because they call into this object. The
    // centre was built on the store and the loader, and the store on the loader, so they are
    // released in the reverse of their creation.
    NativeScreenFrame::setMaker(SCREEN_PAY_SEL, nullptr);
    NativeScreenFrame::setMaker(SCREEN_PLAT_PAY, nullptr);
    if (m_attachTimer >= 0) m_app.mainQueue().cancelTimer(m_attachTimer);
    hideWait();
    m_center.reset();
    m_store.reset();
    m_loader.reset();
}

AppStoreCenter& PayScreens::center() {
    // Later calls return the same centre, so the configuration and the callbacks below are fixed
    // at the first call.
    if (m_center) return *m_center;
    AppStoreCenter::Config config = AppStoreCenter::settingsConfig();
    config.pendingPath = getSavePath() + "/" + kPendingFile;
    config.clientExists = m_options.clientExists;
    config.productTier = &PayScreens::tierOf;
    AppStoreCenter::Ui ui;
    ui.showWait = [this](const std::string& tip) { showWait(tip); };
    ui.hideWait = [this] { hideWait(); };
    ui.alert = [](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  std::function<void(int)> onButton) {
        // The alert takes its first button apart from the rest: {"A", "B"} gives "A" and {"B"}. An
        // empty list gives a lone "确定", and the range for the others is then end to end, so
        // begin() + 1 is not formed on an empty vector.
        const std::string first = buttons.empty() ? std::string("确定") : buttons.front();
        const std::vector<std::string> others(buttons.empty() ? buttons.end() : buttons.begin() + 1, buttons.end());
        auto alert = std::make_shared<SKAlertView>(title, message, std::weak_ptr<SKAlertViewDelegate>(), first, others);
        if (onButton) alert->onClicked = [onButton](SKAlertView&, int index) { onButton(index); };
        alert->show();
    };
    m_center = std::make_unique<AppStoreCenter>(*m_store, *m_loader, std::move(config), std::move(ui));
    return *m_center;
}

void PayScreens::attachCenter() {
    // Reached from the timer and from makePlatPay(), whichever comes first. Cancelling here stops
    // further ticks, -1 keeps the destructor from cancelling again, and m_attached lets attach()
    // run only once.
    if (m_attachTimer >= 0) m_app.mainQueue().cancelTimer(m_attachTimer);
    m_attachTimer = -1;
    if (m_attached) return;
    m_attached = true;
    center().attach();
}

int PayScreens::platType() const {
    return m_options.platType ? m_options.platType() : PlatCenter::shareCenter().platType();
}

std::vector<tag_store_tier> PayScreens::storeTiers() {
    return {{1, "tillora.qvb.1"}, {2, "tillora.qvb.2"}, {5, "tillora.qvb.5"}};
}

int PayScreens::tierOf(const std::string& productId) {
    // Searches the same list the tier screen shows, so offered products and known tiers cannot
    // drift apart. The centre gets this function as its productTier.
    for (const tag_store_tier& t : storeTiers())
        if (t.productId == productId) return t.tier;
    return 0;
}

std::string PayScreens::storeUrl() {
    std::string url = setting(kStoreUrlSetting, std::string());
    if (!url.empty()) return url;
    // Everything after the last slash is replaced: "a/b/index.php" becomes "a/b/store/". An
    // address without a slash, such as "abc", becomes "abc/store/". A configured address is
    // returned unchanged, so it has to carry its own ending.
    url = ServerConfig::baseUrl(g_urlID.load());
    const size_t slash = url.rfind('/');
    return (slash == std::string::npos ? url + "/" : url.substr(0, slash + 1)) + "store/";
}

std::string PayScreens::payUrl() {
    // The lock is held while the pool writes the address into the local string.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::peekInstance();
    std::string url;
    if (pool) pool->getPayUrl(url);
    return url;
}

bool PayScreens::opensTiers(const tag_exit_choice& choice, int platType) {
    // All three conditions must hold, and the setting must be exactly "1"; a missing setting reads
    // as "0" and leads to the ordinary form.
    return choice.code == 8 && platType == 10005 && setting(kTiersSetting, "0") == "1";
}

std::shared_ptr<FarmView> PayScreens::makePaySel(const SKRect& frame) {
    // Copied so that the page maker does not depend on this object. The pay address is read only
    // when the page is opened, so it follows the login of that moment.
    auto makeWeb = m_options.makeWebView;
    return std::make_shared<PaySelView>(frame, platType(),
                                        setting(PaySelView::kOfficialSiteSetting, PaySelView::kDefaultOfficialSite),
                                        [makeWeb](const SKRect& at) -> std::shared_ptr<FarmView> {
                                            std::unique_ptr<IWebView> web =
                                                makeWeb ? makeWeb() : std::make_unique<PlainPayPage>();
                                            return std::make_shared<PayWebview>(at, std::move(web), payUrl());
                                        });
}

std::shared_ptr<FarmView> PayScreens::makePlatPay(const SKRect& frame, const tag_exit_choice& choice) {
    // The closures below keep this plain pointer, valid until the destructor resets the centre.
    // The centre is created even when the ordinary form is chosen, because that form's detach
    // closure uses it as well.
    AppStoreCenter* center = &this->center();
    const auto detach = [center] { center->setPurchaseDelegate({}); };
    const int type = platType();
    if (opensTiers(choice, type)) {
        // The store's updates must find the centre listening.
        attachCenter();
        AppStoreTierView::Services services;
        services.tiers = storeTiers();
        services.buy = [center](const std::string& product, int quantity, int tier) {
            center->stratPayment(product, quantity, tier);
        };
        services.detachPurchaseDelegate = detach;
        auto screen = std::make_shared<AppStoreTierView>(frame, std::move(services));
        // The delegate can be set only once the screen exists. The pointer shares the screen's
        // ownership while naming its delegate part, and the screen's detach service later replaces
        // it with an empty one.
        center->setPurchaseDelegate(std::shared_ptr<AppStorePurchaseDelegate>(screen, screen.get()));
        return screen;
    }
    PlatPayView::Services services;
    services.platType = type;
    services.beanSite = setting(PlatPayView::kBeanSiteSetting, PlatPayView::kDefaultBeanSite);
    // This form pays through the platform's data centre; the purchase centre is used here only for
    // detaching.
    services.pay = [](long long beans) { PlatCenter::shareCenter().getNDDataCenter().payPlatformBeans(beans); };
    services.detachPurchaseDelegate = detach;
    return std::make_shared<PlatPayView>(frame, std::move(services));
}

void PayScreens::showWait(const std::string& tip) {
    // One wait view is reused for every wait. It is centred and added only when it is not already
    // in the window's root, so repeated calls just change the text and restart the animation.
    if (!m_wait) m_wait = std::make_shared<WaitView>(SK_ACTIVITY_WHITE_LARGE, tip);
    m_wait->setM_strTip(tip);
    SKView& top = m_app.window().root();
    if (m_wait->superview() != &top) {
        const SKRect b = m_app.window().bounds();
        m_wait->setFrame({(b.width - WaitView::kWidth) / 2, (b.height - WaitView::kHeight) / 2, WaitView::kWidth,
                          WaitView::kHeight});
        top.addSubview(m_wait);
    }
    m_wait->startAnimateWithEgnoreEvent();
}

void PayScreens::hideWait() {
    // Nothing may have been shown yet, as when the destructor calls this. The view object is kept
    // for the next showWait().
    if (!m_wait) return;
    m_wait->stopAnimating();
    m_wait->removeFromSuperview();
}

} // namespace GEngine
