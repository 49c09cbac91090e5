#pragma once
#include <map>
#include <string>
#include <vector>

namespace devserver {

struct SignatureRule;

// One key and value of a query, as sent and percent-decoded ("+" is a space).
struct QueryParam {
    std::string key;
    std::string rawValue;
    std::string value;
};

// Why a query is refused, if it is.
enum class QueryProblem { None, NoAct, KeysOutOfOrder, BadSignature, Unsigned };

// Everything the server saw of one request and what it made of it.
struct RecordedRequest {
    std::string method;
    std::string target;  // the request line's target as sent (absolute form included)
    std::string path;    // path part, without scheme and host
    std::string query;   // raw query text after '?'
    std::map<std::string, std::string> headers;  // names in lower case
    std::vector<QueryParam> params;               // in the order sent, "Qv" included
    std::string body;                             // as sent, not form-decoded

    int act = -1;               // the decimal "Act", -1 when missing or not a number
    bool keysInOrder = false;   // keys before "Qv" strictly ascending in byte order
    bool hasSignature = false;  // "Qv" present, as the last key
    bool signatureOk = false;   // and equal to what the salt gives
    QueryProblem problemKind = QueryProblem::None;
    std::string problem;        // the same in words, for the log; empty when not refused

    // Filled once the request has been answered.
    int status = 0;
    int resultCode = -1;

    bool has(const std::string& key) const;
    // Decoded value of the first such key; empty when absent.
    std::string value(const std::string& key) const;
    // Value as sent (still encoded).
    std::string rawValue(const std::string& key) const;
    // Keys in the order sent.
    std::vector<std::string> keys() const;
    // The query text the signature covers (everything before "&Qv=").
    std::string signedText() const;
    std::string header(const std::string& lowerName) const;

    // Splits the target and the query and runs the order and signature checks.
    void parseTarget(const std::string& requestTarget, const SignatureRule& rule);
};

// "%XX" to bytes and "+" to space; a "%" without two hex digits stays as it is.
std::string percentDecode(const std::string& text);
// Splits "a=1&b=2" in order; a piece without "=" has an empty value.
std::vector<QueryParam> parseQuery(const std::string& query);

} // namespace devserver
