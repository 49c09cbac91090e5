#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/AppStoreTierView.h"
#include "IPhoneView/ExitCodeSwitch.h"
#include "Platform/shellkit/IWebView.h"
#include "Platform/shellkit/SKGeometry.h"

namespace GEngine {

class AppStoreCenter;
class CHttpUrlLoader;
class FarmView;
class LocalStoreKit;
class SKApplication;
class WaitView;

// The top-up screens of the shell, installed in the native frame while this
// object lives: code 8 opens the payment chooser (PaySelView, its pay page
// PayWebview) or the top-up form (PlatPayView) by platform type; on 10005 with
// the setting appstore_tiers=1, code 8 opens the tier list instead, which buys
// through the purchase centre held here on the local store. The centre is made
// and attached once a game client runs, so it posts to the server the game was
// told to use and a purchase an earlier run left waiting is uploaded with a
// session. Main thread only; goes before the application.
class PayScreens {
public:
    static constexpr const char* kTiersSetting = "appstore_tiers";
    // Where the local store listens; without it, "store/" beside the game
    // server's index page.
    static constexpr const char* kStoreUrlSetting = "store_base_url";
    // The purchase waiting for the server's confirmation, in the save folder.
    static constexpr const char* kPendingFile = "pay-pending.dat";

    struct Options {
        // Whether a game client runs (the ranch refresh, the attach).
        std::function<bool()> clientExists;
        // The pay page's web view; empty: a plain page that finishes every load.
        std::function<std::unique_ptr<IWebView>()> makeWebView;
        // Platform type; empty: PlatCenter's.
        std::function<int()> platType;
    };

    PayScreens(SKApplication& app, Options options);
    ~PayScreens();
    PayScreens(const PayScreens&) = delete;
    PayScreens& operator=(const PayScreens&) = delete;

    // The tiers the list offers: 1, 2 and 5 of the store's products.
    static std::vector<tag_store_tier> storeTiers();
    // The tier of one of those products; 0 for any other.
    static int tierOf(const std::string& productId);
    // The store's address from the settings.
    static std::string storeUrl();
    // The pay page's address of the logged-in account; "" without a data pool.
    static std::string payUrl();
    // Whether code 8 opens the tier list for a platform type and the settings.
    static bool opensTiers(const tag_exit_choice& choice, int platType);

    // Made on first use.
    AppStoreCenter& center();

private:
    std::shared_ptr<FarmView> makePlatPay(const SKRect& frame, const tag_exit_choice& choice);
    std::shared_ptr<FarmView> makePaySel(const SKRect& frame);
    // Once: the centre registers with the store and uploads what waits.
    void attachCenter();
    void showWait(const std::string& tip);
    void hideWait();
    int platType() const;

    SKApplication& m_app;
    Options m_options;
    std::unique_ptr<CHttpUrlLoader> m_loader;
    std::unique_ptr<LocalStoreKit> m_store;
    std::unique_ptr<AppStoreCenter> m_center;
    std::shared_ptr<WaitView> m_wait;
    int m_attachTimer = -1;
    bool m_attached = false;
};

} // namespace GEngine
