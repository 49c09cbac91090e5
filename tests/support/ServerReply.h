#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace tillora::test {

// The Result element of the reply to GET /index.php?query from the local server
// on a loopback port, parsed into doc (emptied first); null without a reply or
// a Result.
const TiXmlElement* replyResult(int port, const std::string& query, TiXmlDocument& doc);
// The result code of a Result: its Error's Code, 10000 without one; -1 without
// a Result, so a lost reply never reads as a success.
int resultCode(const TiXmlElement* result);
// The result code of the reply with that root, or of that Result (see resultCode).
int replyCode(const TiXmlElement* reply);
// The keys of a query ("a=1&b=2") in byte order, as the server wants them.
std::string sortedQuery(const std::string& query);

// The replies of one test to acts, each kept for the test's length so the
// elements handed out stay valid.
class ActReplies {
public:
    using Keys = std::map<std::string, std::string>;  // byte order, as the server wants
    // The reply's root to the act with the keys (sent as they stand), or null.
    const TiXmlElement* ask(int port, int act, Keys keys);

private:
    std::vector<std::unique_ptr<TiXmlDocument>> m_docs;
};

} // namespace tillora::test
