/*
 * Answers GET requests from files held in memory, with byte ranges, planned failures and planned
 * cut-offs. put, failNext and dropNextAfter fill three maps; replyFor reads them for each request,
 * picks the status and builds the body. The maps sit in one State behind a shared_ptr and are
 * touched only with its mutex held, so a copy of the object, such as the one serve gives the
 * server, works on the same files. buildList stands apart: it uses no state and turns entries into
 * the text of a resource list.
 */
#include "tools/devserver/lib/ResourceFiles.h"

#include "FzClient/update/ResConfig.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/RecordedRequest.h"

#include <cctype>

namespace devserver {
namespace {

// Takes digits only, no sign or space. The limit of 18 digits keeps the value below 10^18, which
// fits unsigned long long, so the loop needs no overflow check. After a false return out may hold
// a partial value: "12x" leaves 12.
bool parseNumber(const std::string& text, unsigned long long& out) {
    if (text.empty() || text.size() > 18) return false;
    out = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

// "bytes=N-" or "bytes=N-M"; false for anything else (served whole, as a web
// server ignores a range it does not take).
bool parseRange(const std::string& value, unsigned long long& first, unsigned long long& last, bool& open) {
    if (value.compare(0, 6, "bytes=") != 0) return false;
    const std::string ranges = value.substr(6);
    const size_t dash = ranges.find('-');
    // A comma means several ranges, which are not taken.
    if (dash == std::string::npos || ranges.find(',') != std::string::npos) return false;
    // The first number is required, so a suffix range such as "bytes=-500" is refused here.
    if (!parseNumber(ranges.substr(0, dash), first)) return false;
    // "bytes=5-" leaves "5-" with the dash at 1 and size 2, so the range is open. last is then not
    // set; the caller fills it from the file size.
    open = dash + 1 == ranges.size();
    return open || (parseNumber(ranges.substr(dash + 1), last) && last >= first);
}

// Identity keeps the body as stored, so the sizes and offsets in Content-Range count the same
// bytes the client gets.
Reply fileReply(int status, std::string body) {
    Reply reply = Reply::raw(std::move(body), status);
    reply.contentType = "application/octet-stream";
    reply.encoding = BodyEncoding::Identity;
    return reply;
}

} // namespace

ResourceFiles::ResourceFiles() : m_state(std::make_shared<State>()) {}

void ResourceFiles::put(const std::string& path, std::string bytes) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // The pointer is replaced, not the string behind it: a reply being built from the old bytes
    // keeps them whole.
    m_state->files[path] = std::make_shared<const std::string>(std::move(bytes));
}

void ResourceFiles::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->files.erase(path);
}

bool ResourceFiles::has(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->files.count(path) != 0;
}

void ResourceFiles::dropNextAfter(const std::string& path, size_t bytes) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->drops[path] = bytes;
}

void ResourceFiles::failNext(const std::string& path, int count, int status) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // A count of zero or less cancels a planned failure; a new plan replaces the one before.
    if (count > 0) m_state->failures[path] = {count, status};
    else m_state->failures.erase(path);
}

void ResourceFiles::serve(DevServer& server, const std::string& prefix) {
    // The handler's copy also keeps the state alive once this object is gone, and a later put
    // still reaches the server.
    ResourceFiles files = *this; // shares the state
    server.setPathHandler(prefix, [files](const RecordedRequest& request) mutable { return files.replyFor(request); });
}

Reply ResourceFiles::replyFor(const RecordedRequest& request) {
    std::shared_ptr<const std::string> file;
    size_t dropAfter = 0;
    bool drop = false;
    int failure = 0;
    {
        // Everything the reply needs is taken under one lock; the body is then copied without it,
        // with file holding the bytes even if remove runs meanwhile.
        std::lock_guard<std::mutex> lock(m_state->mutex);
        auto f = m_state->failures.find(request.path);
        if (f != m_state->failures.end()) {
            failure = f->second.second;
            // With a count of 2 the first request leaves 1 and the second erases the plan, so
            // exactly two requests fail.
            if (--f->second.first <= 0) m_state->failures.erase(f);
        }
        auto it = m_state->files.find(request.path);
        if (it != m_state->files.end()) file = it->second;
        auto d = m_state->drops.find(request.path);
        if (d != m_state->drops.end()) {
            drop = true;
            dropAfter = d->second;
            m_state->drops.erase(d);
        }
    }
    // The plans were used up above, so a request answered with 405, a planned failure or 404 still
    // consumes a waiting drop.
    if (request.method != "GET") return fileReply(405, "");
    if (failure) return fileReply(failure, "failing for now\n");
    if (!file) return fileReply(404, "not found\n");

    Reply reply;
    unsigned long long first = 0, last = 0;
    bool open = false;
    const std::string range = request.header("range");
    const unsigned long long size = file->size();
    if (!range.empty() && parseRange(range, first, last, open)) {
        // An empty file has size 0, so every range ends here, which also keeps size - 1 below from
        // wrapping round.
        if (first >= size) {
            reply = fileReply(416, "");
            reply.header("Content-Range", "bytes */" + std::to_string(size));
            return reply;
        }
        // Both ends are inclusive. For 10 bytes, "bytes=4-" and "bytes=4-99" both set last to 9
        // and send 6 bytes as "bytes 4-9/10".
        if (open || last >= size) last = size - 1;
        reply = fileReply(206, file->substr(first, last - first + 1));
        reply.header("Content-Range",
                     "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
    } else {
        reply = fileReply(200, *file);
    }
    if (drop) reply.dropMidBody(dropAfter);
    return reply;
}

std::string ResourceFiles::buildList(const std::string& baseUrl, const std::vector<ListEntry>& entries) {
    std::vector<GEngine::tag_res_data> records;
    for (const ListEntry& e : entries) {
        GEngine::tag_res_data r;
        // Digest and size come from the same bytes, so the list describes exactly what the entry
        // holds.
        r.strMd5 = GEngine::ResConfig::bytesDigest(e.bytes);
        r.strPath = e.clientPath;
        r.strUrl = e.urlPart;
        r.uSize = static_cast<uint32_t>(e.bytes.size());
        records.push_back(std::move(r));
    }
    std::string out;
    return GEngine::ResConfig::build(baseUrl, records, out) ? out : std::string();
}

} // namespace devserver
