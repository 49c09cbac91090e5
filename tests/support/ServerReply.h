#pragma once
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace tillora::test {

// The Result element of the reply to GET /index.php?query from the local server
// on a loopback port, parsed into doc (emptied first); null without a reply or
// a Result.
const TiXmlElement* replyResult(int port, const std::string& query, TiXmlDocument& doc);
// The result code of a Result: its Error's Code, 10000 without one.
int resultCode(const TiXmlElement* result);
// The keys of a query ("a=1&b=2") in byte order, as the server wants them.
std::string sortedQuery(const std::string& query);

} // namespace tillora::test
