/*
 * Puts the web-page screens on the real web engine and gives scripts commands to open, await and
 * tap a page. The commands that work on a shown page search the shared application's view tree for
 * the topmost one. While they wait they advance the driver's frames but measure their deadlines in
 * real time, because pages load at their own pace whatever the shell's clock says.
 */
#include "startup/WebPageEngine.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/messFrame/MatchPage.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/WebPageView.h"
#include "IPhoneView/WebScreens.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKWindow.h"
#include "Platform/shellkit/SKScript.h"
#include "Platform/web/CCurlPageLoader.h"
#include "Platform/web/CWpeWebView.h"

namespace GEngine {

namespace {

std::shared_ptr<CCurlPageLoader> pageLoader() {
    // Made at first use and held until the process ends, so web views made at different times get
    // the same loader.
    static const auto loader = std::make_shared<CCurlPageLoader>();
    return loader;
}

} // namespace

std::unique_ptr<IWebView> WebPageEngine::makeWebView(int width, int height) {
    return std::make_unique<CWpeWebView>(pageLoader(), width, height);
}

void WebPageEngine::installScreens() { WebScreens::install(&WebPageEngine::makeWebView); }

namespace {

// The topmost shown page view under view, with its origin in window points.
WebPageView* shownPage(SKView& view, SKPoint origin, SKPoint& at) {
    // A hidden view hides all it holds, so its whole branch is skipped.
    if (view.hidden()) return nullptr;
    const SKPoint here{origin.x + view.frame().x, origin.y + view.frame().y};
    const auto& children = view.subviews();
    // The last child is drawn on top, and children are drawn over their parent, so the search goes
    // backwards and tries the view itself last. Origins add up on the way: a child at (0, 44)
    // holding a page at (10, 6) puts the page at (10, 50).
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (WebPageView* found = shownPage(**it, here, at)) return found;
    if (auto* page = dynamic_cast<WebPageView*>(&view)) {
        at = here;
        return page;
    }
    return nullptr;
}

WebPageView* shownPage(SKPoint& origin) {
    SKApplication* app = SKApplication::shared();
    return app ? shownPage(app->window().root(), SKPoint{0, 0}, origin) : nullptr;
}

// Until the shown page has loaded and drawn nothing new for a quarter second.
bool awaitPage(SKDriver& driver, std::string& error) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(30);
    int seen = -1;
    auto since = Clock::now();
    while (Clock::now() < end) {
        SKPoint origin;
        WebPageView* page = shownPage(origin);
        // Loading, a new picture or no picture yet starts the quarter second again. seen begins at
        // -1, so the first look at a page counts as a change. Without a page neither branch runs,
        // and the loop goes on to its deadline.
        if (page && (page->page().isLoading() || page->pictures() != seen || !page->hasPicture())) {
            seen = page->pictures();
            since = Clock::now();
        } else if (page && Clock::now() - since > std::chrono::milliseconds(250)) {
            return true;
        }
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return error = "no web page came to rest in time", false;
}

bool webTap(SKDriver& driver, const std::string& text, std::string& error) {
    SKApplication* app = SKApplication::shared();
    SKPoint origin{0, 0};
    WebPageView* page = shownPage(origin);
    if (!page) return error = "no web page is shown", false;
    bool answered = false, found = false;
    SKPoint centre{0, 0};
    // The answer may come within this call or during a later frame, so the loop below tests
    // answered before it draws.
    page->findLink(text, [&](bool ok, SKPoint p) {
        answered = true, found = ok, centre = p;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answered && std::chrono::steady_clock::now() < end) {
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // found is also still false when no answer came within 20 seconds, so both cases end with this
    // message.
    if (!found) return error = "the page has no link \"" + text + "\"", false;
    // The link's centre counts from the page's corner: a page at (0, 44) with a link at (30, 100)
    // is tapped at (30, 144).
    const SKPoint at{origin.x + centre.x, origin.y + centre.y};
    app->window().touchDown(at);
    // A frame passes with the finger down, and another after it is lifted, so the shell can act on
    // each before the command returns.
    driver.frames(1);
    app->window().touchUp(at);
    driver.frames(1);
    return true;
}

} // namespace

// The commands capture driver by reference, so it must live as long as the script can run them.
void WebPageEngine::addScriptCommands(SKScript& script, SKDriver& driver) {
    script.addCommand("await-page", [&driver](const std::string&, std::string& error) {
        return awaitPage(driver, error);
    });
    script.addCommand("web-tap", [&driver](const std::string& rest, std::string& error) {
        return webTap(driver, rest, error);
    });
    script.addCommand("match-page", [](const std::string& rest, std::string& error) {
        if (rest.empty()) return error = "match-page wants an address", false;
        std::string address = rest;
        if (address[0] == '/') {
            const std::string base = ServerConfig::baseUrl(g_urlID.load());
            const size_t host = base.find("://");
            const size_t path = host == std::string::npos ? host : base.find('/', host + 3);
            address = base.substr(0, path) + address;
        }
        // Held until the command returns, so the page is opened entirely under the data pool's
        // lock.
        CAutoLock lock(&CDataPool::s_critSec);
        MatchPage::open(address);
        return true;
    });
}

} // namespace GEngine
