/*
 * Asks the local test server over HTTP and reads the result code out of its XML reply.
 * replyResult() sends the query and returns a pointer into the caller's document, so that document
 * must outlive the element. ActReplies::ask() builds the query from a key map and keeps a fresh
 * document for each request.
 */
#include "tests/support/ServerReply.h"

#include <httplib.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace tillora::test {

const TiXmlElement* replyResult(int port, const std::string& query, TiXmlDocument& doc) {
    httplib::Client client("127.0.0.1", port);
    const auto res = client.Get(("/index.php?" + query).c_str());
    if (!res) return nullptr;
    doc.Clear();
    doc.Parse(res->body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    return root ? root->FirstChildElement("Result") : nullptr;
}

int resultCode(const TiXmlElement* result) {
    if (!result) return -1;
    const TiXmlElement* error = result->FirstChildElement("Error");
    const TiXmlElement* code = error ? error->FirstChildElement("Code") : nullptr;
    if (!error) return 10000;
    // An Error whose Code is missing, empty or not a number gives 0, so it never reads as the
    // 10000 of a reply without an Error.
    return code && code->GetText() ? std::atoi(code->GetText()) : 0;
}

int replyCode(const TiXmlElement* reply) {
    return resultCode(reply && reply->ValueStr() == "Result" ? reply : reply ? reply->FirstChildElement("Result") : nullptr);
}

std::string sortedQuery(const std::string& query) {
    std::vector<std::string> keys;
    std::istringstream in(query);
    for (std::string k; std::getline(in, k, '&');)
        if (!k.empty()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : "&") + k;
    return out;
}

const TiXmlElement* ActReplies::ask(int port, int act, Keys keys) {
    keys["Act"] = std::to_string(act);
    std::string query;
    for (const auto& k : keys) query += (query.empty() ? "" : "&") + k.first + "=" + k.second;
    // The documents sit behind pointers, so a growing vector moves the pointers and leaves the
    // elements handed out earlier where they are.
    m_docs.push_back(std::make_unique<TiXmlDocument>());
    const TiXmlElement* result = replyResult(port, query, *m_docs.back());
    return result && result->Parent() ? result->Parent()->ToElement() : nullptr;
}

} // namespace tillora::test
