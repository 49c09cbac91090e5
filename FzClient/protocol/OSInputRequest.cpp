#include "FzClient/protocol/OSInputRequest.h"

#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/FileBytes.h"

#include <tinyxml.h>

namespace GEngine {
namespace {

constexpr uint64_t kMaxUserXmlBytes = 64 * 1024;

} // namespace

void OSInputRequest::initServerConfig() { initServerConfig(getRunPath() + "/res/user.xml"); }

void OSInputRequest::initServerConfig(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text, kMaxUserXmlBytes)) return;
    TiXmlDocument doc;
    if (!parseXmlText(doc, text.c_str())) return;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return;
    g_urlID = getElementInt(root, "url", 1);
    g_gzip = getElementInt(root, "gzip", 1);
    g_encrypt = getElementInt(root, "encrypt", 1);
}

} // namespace GEngine
