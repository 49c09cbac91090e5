/*
 * Turns a raw request target into path, query and parameters, and decides whether the query is
 * acceptable. parseTarget drives it: it splits the target, lets parseQuery cut the query, reads
 * the act, then checks key order and signature and records the first problem found. The lookups
 * search params in the order sent, so they find nothing until parseTarget has filled it.
 */
#include "tools/devserver/lib/RecordedRequest.h"

#include "FzClient/http/CUrl.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <cstdlib>

namespace devserver {
namespace {

const char kSignatureKey[] = "Qv";

} // namespace

std::string percentDecode(const std::string& text) { return GEngine::CUrl::urlDecode(text); }

// Cuts at the ampersands before decoding, so an encoded one (%26) stays inside its value. Keys are
// kept as sent, undecoded.
std::vector<QueryParam> parseQuery(const std::string& query) {
    std::vector<QueryParam> out;
    if (query.empty()) return out;
    size_t pos = 0;
    // The <= lets a trailing "&" count: "a=1&" yields a and then a piece with an empty key. After
    // the last piece pos is size + 1, which ends the loop.
    while (pos <= query.size()) {
        size_t amp = query.find('&', pos);
        if (amp == std::string::npos) amp = query.size();
        const std::string piece = query.substr(pos, amp - pos);
        QueryParam p;
        const size_t eq = piece.find('=');
        p.key = piece.substr(0, eq);
        if (eq != std::string::npos) p.rawValue = piece.substr(eq + 1);
        p.value = percentDecode(p.rawValue);
        out.push_back(std::move(p));
        pos = amp + 1;
    }
    return out;
}

bool RecordedRequest::has(const std::string& key) const {
    for (const QueryParam& p : params)
        if (p.key == key) return true;
    return false;
}

// An absent key and an empty value look the same here; has() tells them apart.
std::string RecordedRequest::value(const std::string& key) const {
    for (const QueryParam& p : params)
        if (p.key == key) return p.value;
    return std::string();
}

std::string RecordedRequest::rawValue(const std::string& key) const {
    for (const QueryParam& p : params)
        if (p.key == key) return p.rawValue;
    return std::string();
}

std::vector<std::string> RecordedRequest::keys() const {
    std::vector<std::string> out;
    for (const QueryParam& p : params) out.push_back(p.key);
    return out;
}

// Relies on hasSignature, so parseTarget sets that before it asks for this text.
std::string RecordedRequest::signedText() const {
    const size_t at = query.rfind(std::string("&") + kSignatureKey + "=");
    return hasSignature && at != std::string::npos ? query.substr(0, at) : query;
}

std::string RecordedRequest::header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

void RecordedRequest::parseTarget(const std::string& requestTarget, const SignatureRule& rule) {
    target = requestTarget;
    std::string rest = requestTarget;
    // Absolute form: "http://host[:port]/path?query".
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos && scheme < rest.find('/')) {
        const size_t slash = rest.find('/', scheme + 3);
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    }
    const size_t question = rest.find('?');
    path = rest.substr(0, question);
    query = question == std::string::npos ? std::string() : rest.substr(question + 1);
    params = parseQuery(query);

    const std::string actText = value("Act");
    char* end = nullptr;
    const long actValue = actText.empty() ? -1 : std::strtol(actText.c_str(), &end, 10);
    // The number must reach the end of the text: "1088" gives 1088, while "12a" stops at the a and
    // gives -1.
    act = (!actText.empty() && end && *end == '\0') ? static_cast<int>(actValue) : -1;

    hasSignature = !params.empty() && params.back().key == kSignatureKey;
    // A closing Qv is left out of the order check, since it goes last whatever its spelling: Act,
    // UID, Qv compares only Act with UID. A repeated key fails, as the order is strict.
    size_t ordered = hasSignature ? params.size() - 1 : params.size();
    keysInOrder = true;
    for (size_t i = 0; i < ordered; ++i) {
        if (params[i].key == kSignatureKey) keysInOrder = false;  // a signature that is not last
        if (i > 0 && !(params[i - 1].key < params[i].key)) keysInOrder = false;
    }
    signatureOk = hasSignature && rule.accepts(signedText(), act, params.back().rawValue);

    if (act < 0)
        problemKind = QueryProblem::NoAct;
    else if (!keysInOrder)
        problemKind = QueryProblem::KeysOutOfOrder;
    else if (hasSignature && !signatureOk)
        problemKind = QueryProblem::BadSignature;
    else if (!hasSignature && rule.required)
        problemKind = QueryProblem::Unsigned;
    else
        problemKind = QueryProblem::None;
    // Indexed by QueryProblem, so the words must keep the enum's order.
    static const char* const kWords[] = {"", "no act", "keys out of order", "bad signature", "unsigned"};
    problem = kWords[static_cast<int>(problemKind)];
}

} // namespace devserver
