/*
 * Turns the HTTP client's callbacks into at most one posted result per attempt. load draws an id
 * from Shared, checks the request and starts a method whose LoadDelegate gathers status and body;
 * the delegate's end passes them to Shared::finish, which posts them. Shared is held by the
 * loader, the delegates and the posted calls alike, so it stays valid after the loader is gone,
 * and its live set decides whether a result is still delivered.
 */
#include "AccessPlat/CHttpUrlLoader.h"

#include <cstring>
#include <mutex>
#include <set>

#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/CPostMethod.h"
#include "FzClient/http/IHttpBodySource.h"
#include "FzClient/http/IMethodDelegate.h"

namespace GEngine {

// What the loader and its running requests share: the post function and the
// attempts whose results are still wanted.
struct CHttpUrlLoader::Shared {
    IUrlLoader::Post post;
    std::mutex mutex;
    // Ids start at 1, which leaves 0 free for callers to mean no attempt, as AppStoreCenter does.
    uint64_t next = 1;
    std::set<uint64_t> live;

    uint64_t start() {
        std::lock_guard<std::mutex> lock(mutex);
        const uint64_t attempt = next++;
        live.insert(attempt);
        return attempt;
    }
    // True once for an attempt still wanted; it is wanted no more after.
    bool take(uint64_t attempt) {
        std::lock_guard<std::mutex> lock(mutex);
        return live.erase(attempt) != 0;
    }
    void drop(uint64_t attempt) { take(attempt); }
    void dropAll() {
        std::lock_guard<std::mutex> lock(mutex);
        live.clear();
    }
    // Hands the result to the main thread; whether it is still wanted is
    // decided there, so a cancel made before it runs wins.
    static void finish(const std::shared_ptr<Shared>& shared, IUrlLoader::Done done, tag_url_result result) {
        if (!shared->post) return;
        shared->post([shared, done = std::move(done), result = std::move(result)] {
            // take has released the mutex by the time done runs, so done may call load or cancel
            // without a deadlock. The id is used up even when done is empty.
            if (shared->take(result.attempt) && done) done(result);
        });
    }
};

namespace {

// The connection reads until -1; the end rewinds, so a reconnect sends it whole again.
class StringBody : public IHttpBodySource {
public:
    explicit StringBody(std::string bytes) : m_bytes(std::move(bytes)) {}
    int length() override { return static_cast<int>(m_bytes.size()); }
    int read(char* buffer, int size) override {
        if (size <= 0) return 0;
        // A 10-byte body read with a 4-byte buffer gives 4, 4, 2 and then -1. An empty body gives
        // -1 at once.
        if (m_offset == m_bytes.size()) {
            m_offset = 0;
            return -1;
        }
        const size_t n = std::min(static_cast<size_t>(size), m_bytes.size() - m_offset);
        std::memcpy(buffer, m_bytes.data() + m_offset, n);
        m_offset += n;
        return static_cast<int>(n);
    }

private:
    std::string m_bytes;
    size_t m_offset = 0;
};

class LoadDelegate : public IMethodDelegate {
public:
    LoadDelegate(std::shared_ptr<CHttpUrlLoader::Shared> shared, uint64_t attempt, IUrlLoader::Done done)
        : m_shared(std::move(shared)), m_done(std::move(done)) {
        m_result.attempt = attempt;
    }

    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse& response) override {
        m_result.status = response.getStatusCode();
    }
    void didReceiveData(const CHttpMethod*, char* data, unsigned int length) override { m_result.body.append(data, length); }
    void reConnectNotify(CHttpMethod*) override {
        // Drops what the broken connection delivered, or the body would hold its bytes followed by
        // those of the new one.
        m_result.status = 0;
        m_result.body.clear();
    }
    void didFinishLoading(const CHttpMethod*) override {
        // Means that the exchange finished, not that the server agreed: a 404 also ends here, so
        // callers must check status too.
        m_result.ok = true;
        end();
    }
    void didFailWithError(const CHttpMethod*, eHttpError error, const char* text) override {
        m_result.ok = false;
        m_result.body.clear();
        m_result.error = text && *text ? text : httpErrorText(error);
        end();
    }

private:
    void end() {
        // The first call moves the callback and the result away, so a second one would post
        // emptied values.
        if (m_ended) return;
        m_ended = true;
        CHttpUrlLoader::Shared::finish(m_shared, std::move(m_done), std::move(m_result));
    }

    std::shared_ptr<CHttpUrlLoader::Shared> m_shared;
    IUrlLoader::Done m_done;
    tag_url_result m_result;
    bool m_ended = false;
};

bool startsWithHttp(const std::string& url) {
    static const char kScheme[] = "http://";
    if (url.size() <= sizeof kScheme - 1) return false;
    for (size_t i = 0; i < sizeof kScheme - 1; ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

} // namespace

CHttpUrlLoader::CHttpUrlLoader(Post post) : m_shared(std::make_shared<Shared>()) { m_shared->post = std::move(post); }

CHttpUrlLoader::~CHttpUrlLoader() { m_shared->dropAll(); }

uint64_t CHttpUrlLoader::load(const tag_url_request& request, Done done) {
    const uint64_t attempt = m_shared->start();
    std::string refusal;
    const CUrl url(request.url);
    if (!startsWithHttp(request.url) || url.getHost().empty() || url.getPort() == 0)
        refusal = "only http:// addresses with a host can be loaded";
    else if (request.method != "GET" && request.method != "POST")
        refusal = "only GET and POST requests can be sent";
    // A refusal takes the same posted path as a real result, so the caller handles both in one
    // place and can still cancel it by its id.
    if (!refusal.empty()) {
        tag_url_result result;
        result.attempt = attempt;
        result.error = refusal;
        Shared::finish(m_shared, std::move(done), std::move(result));
        return attempt;
    }

    CHttpMethod* method;
    if (request.method == "POST") {
        method = new CPostMethod(request.url);
        method->setBodyStream(new StringBody(request.body));
    } else {
        method = new CGetMethod(request.url);
    }
    for (const auto& header : request.headers) method->setRequestHeader(header.first.c_str(), header.second.c_str());
    if (!request.proxyHost.empty()) method->setProxy(request.proxyHost.c_str(), request.proxyPort);
    if (request.timeoutMs > 0) method->setTimeOutMs(request.timeoutMs, request.timeoutMs);
    // Comes after the body, headers, proxy and timeout are set, because it starts the request;
    // method is not touched afterwards.
    method->executeMethod(new LoadDelegate(m_shared, attempt, std::move(done)));
    return attempt;
}

// The transfer itself is not stopped; its result is dropped when it arrives. An unknown or
// finished id has no effect.
void CHttpUrlLoader::cancel(uint64_t attempt) { m_shared->drop(attempt); }

} // namespace GEngine
