#include "startup/WebPageEngine.h"

#include <atomic>
#include <memory>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/messFrame/MatchPage.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/WebScreens.h"
#include "Platform/shellkit/SKScript.h"
#include "Platform/web/CCurlPageLoader.h"
#include "Platform/web/CWpeWebView.h"

namespace GEngine {

void WebPageEngine::installScreens() {
    auto loader = std::make_shared<CCurlPageLoader>();
    WebScreens::install([loader](int width, int height) -> std::unique_ptr<IWebView> {
        return std::make_unique<CWpeWebView>(loader, width, height);
    });
}

void WebPageEngine::addScriptCommands(SKScript& script) {
    script.addCommand("match-page", [](const std::string& rest, std::string& error) {
        if (rest.empty()) return error = "match-page wants an address", false;
        std::string address = rest;
        if (address[0] == '/') {
            const std::string base = ServerConfig::baseUrl(g_urlID.load());
            const size_t host = base.find("://");
            const size_t path = host == std::string::npos ? host : base.find('/', host + 3);
            address = base.substr(0, path) + address;
        }
        CAutoLock lock(&CDataPool::s_critSec);
        MatchPage::open(address);
        return true;
    });
}

} // namespace GEngine
