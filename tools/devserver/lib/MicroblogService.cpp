/*
 * Answers a login check from a list of users read once from the scenario. A request passes the
 * application key first, then its Basic credentials are decoded and compared with the list, and
 * the matching user's profile fields become the XML reply. The Base64 decoder is shared with the
 * pay act.
 */
#include "tools/devserver/lib/MicroblogService.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"

#include <tinyxml.h>

namespace devserver {
namespace {

Reply serviceError(int status, const std::string& path, const std::string& error) {
    Reply r = Reply::raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hash>" + element("request", path) +
                             element("error", error) + "</hash>\n",
                         status);
    return r;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

// On false, out still holds the bytes decoded before the stray character, so callers must use it
// only on true.
bool base64Decode(const std::string& text, std::string& out) {
    out.clear();
    unsigned int bits = 0;
    int count = 0;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '=') --end;
    for (size_t i = 0; i < end; ++i) {
        const int v = base64Value(text[i]);
        if (v < 0) return false;
        // Old bits shifted out at the top do no harm, since only the lowest count bits are still
        // unread.
        bits = (bits << 6) | static_cast<unsigned int>(v);
        count += 6;
        // Each character brings 6 bits and a byte leaves once 8 are there. "QQ==" gives 16 and 16,
        // so bits is 0x410 and count 12; shifting by 4 yields 0x41, "A", and the 4 bits left over
        // are dropped.
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return true;
}

MicroblogService MicroblogService::fromScenario(const Scenario& scenario) {
    MicroblogService service;
    const TiXmlElement* s = scenario.section("Microblog");
    if (!s) return service;
    if (const char* p = s->Attribute("path")) service.path = p;
    // verifyPath appends to the path without a separator, so "/blog" has to become "/blog/" here.
    if (service.path.empty() || service.path.back() != '/') service.path += '/';
    if (const char* k = s->Attribute("key")) service.key = k;
    // Attributes other than name and password go into the profile in document order, and verify
    // writes them out in that order.
    for (const TiXmlElement* e = s->FirstChildElement("User"); e; e = e->NextSiblingElement("User")) {
        User user;
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            const std::string name = a->Name();
            if (name == "name")
                user.name = a->Value();
            else if (name == "password")
                user.password = a->Value();
            else
                user.profile.emplace_back(name, a->Value());
        }
        service.users.push_back(user);
    }
    return service;
}

Reply MicroblogService::verify(const RecordedRequest& request) const {
    const std::string requestPath = "/account/verify_credentials.xml";
    // An empty configured key refuses every request, even one that sends no source and would
    // otherwise compare equal.
    if (request.value("source") != key || key.empty())
        return serviceError(403, requestPath, "40022:Error:source_paramter(appkey)_is_missing");
    const std::string auth = request.header("authorization");
    static const std::string kBasic = "Basic ";
    std::string pair;
    // The prefix test comes first: it fails on a header shorter than "Basic ", so substr is never
    // asked to start past the end.
    if (auth.compare(0, kBasic.size(), kBasic) != 0 || !base64Decode(auth.substr(kBasic.size()), pair))
        return serviceError(401, requestPath, "40302:Error:auth_faild!");
    // The first colon splits the pair, so a password may contain colons but a name may not;
    // without a colon the password counts as empty.
    const size_t colon = pair.find(':');
    const std::string name = colon == std::string::npos ? pair : pair.substr(0, colon);
    const std::string password = colon == std::string::npos ? std::string() : pair.substr(colon + 1);
    for (const User& user : users) {
        if (user.name != name || user.password != password) continue;
        std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<user>";
        for (const auto& field : user.profile) body += element(field.first, field.second);
        body += "</user>\n";
        return Reply::raw(body);
    }
    return serviceError(401, requestPath, "40302:Error:auth_faild!");
}

void installMicroblogService(DevServer& server, const Scenario& scenario) {
    const MicroblogService service = MicroblogService::fromScenario(scenario);
    // The handler keeps its own copy of the service, because the local one ends with this
    // function.
    server.setPathHandler(service.verifyPath(), [service](const RecordedRequest& r) { return service.verify(r); });
}

} // namespace devserver
