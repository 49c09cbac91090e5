/*
 * install() registers a maker with NativeScreenFrame for each kind in kScreens; when run, it works
 * out the address, has the PageMaker build the engine and hands both to the matching screen class.
 * The pool is read here under CDataPool::s_critSec. The bridge's suffix and player are callbacks,
 * so their values are fetched at each call and not frozen when the screen is made.
 */
#include "IPhoneView/WebScreens.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/AdWebView.h"
#include "IPhoneView/BBSWebView.h"
#include "IPhoneView/BetView.h"
#include "IPhoneView/ChatWebView.h"
#include "IPhoneView/FAQView.h"
#include "IPhoneView/NativeScreenFrame.h"

namespace GEngine {

namespace {

// install() and uninstall() both walk this list; a kind added here also needs a case in
// makeScreen, or its maker returns null.
constexpr e_native_screen kScreens[] = {SCREEN_AD_WEB, SCREEN_BBS_WEB, SCREEN_BET, SCREEN_CHAT_WEB, SCREEN_FAQ};

std::string sessionSuffix() {
    CAutoLock lock(&CDataPool::s_critSec);
    std::string suffix;
    CDataPool::getInsance()->getSessionUrl(suffix, 1);
    return suffix;
}

std::shared_ptr<FarmView> makeScreen(e_native_screen screen, const SKRect& frame,
                                     const WebScreens::PageMaker& makePage) {
    // address() releases the game lock before it returns, so makePage runs without this function
    // holding it.
    const std::string address = WebScreens::address(screen);
    std::unique_ptr<IWebView> page = makePage(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!page) return nullptr;
    switch (screen) {
    case SCREEN_AD_WEB: return std::make_shared<AdWebView>(frame, std::move(page), address);
    case SCREEN_BBS_WEB: return std::make_shared<BBSWebView>(frame, std::move(page), address, WebScreens::bridgeConfig());
    case SCREEN_BET: return std::make_shared<BetView>(frame, std::move(page), address, WebScreens::bridgeConfig());
    case SCREEN_CHAT_WEB: return std::make_shared<ChatWebView>(frame, std::move(page), address);
    case SCREEN_FAQ: return std::make_shared<FAQView>(frame, std::move(page), address);
    default: return nullptr;
    }
}

} // namespace

void WebScreens::install(PageMaker makePage) {
    // The lambda copies makePage, so each maker stays usable after install() has returned.
    for (e_native_screen screen : kScreens)
        NativeScreenFrame::setMaker(screen, [screen, makePage](const SKRect& frame, const tag_exit_choice&) {
            return makeScreen(screen, frame, makePage);
        });
}

void WebScreens::uninstall() {
    for (e_native_screen screen : kScreens) NativeScreenFrame::setMaker(screen, nullptr);
}

std::string WebScreens::address(e_native_screen screen) {
    CAutoLock lock(&CDataPool::s_critSec);
    const CDataPool* pool = CDataPool::getInsance();
    std::string out;
    switch (screen) {
    case SCREEN_AD_WEB: pool->getUrlByType(out, URL_TYPE_ADVERT, 1); break;
    case SCREEN_BBS_WEB: {
        pool->getUrlByType(out, URL_TYPE_BBS, 1);
        std::string suffix;
        // The same read as in sessionSuffix(), done under the lock already held.
        pool->getSessionUrl(suffix, 1);
        out += suffix;
        break;
    }
    // "&T=1" is added as a further parameter, so m_strWebUrl has to carry a query already:
    // "page?a=b" becomes "page?a=b&T=1".
    case SCREEN_BET:
        // The game's match dialog leaves the page with the session values here.
        if (!pool->m_strWebUrl.empty())
            out = pool->m_strWebUrl + "&T=1";
        else
            pool->getUrlByType(out, URL_TYPE_MATCH, 1);
        break;
    case SCREEN_CHAT_WEB: pool->getUrlByType(out, URL_TYPE_CHAT, 1); break;
    case SCREEN_FAQ: out = getBundlePath() + kFaqFile; break;
    default: break;
    }
    return out;
}

WebLinkBridge::Config WebScreens::bridgeConfig() {
    WebLinkBridge::Config config;
    config.hosts = WebLinkBridge::settingHosts();
    config.suffix = sessionSuffix;
    config.player = [] {
        CAutoLock lock(&CDataPool::s_critSec);
        const tag_user_info& own = CDataPool::getInsance()->getCurUserInfo(WHOSE_OWN_RANCH);
        // Level and gold are copied out while the lock is still held; the reference does not leave
        // the lambda.
        return WebLinkBridge::tag_player{own.uLevel, own.uGold};
    };
    return config;
}

} // namespace GEngine
