/*
 * Fetches one page per call with libcurl, blocking the calling thread until it ends. The request's
 * headers become a curl list, the body is gathered in a Sink on the stack, and curl's outcome is
 * turned into a response with either a body or an error text. Each call has its own handle and
 * Sink, so calls share only the one-time global setup. The caller's cancel flag is polled through
 * curl's progress callback.
 */
#include "Platform/web/CCurlPageLoader.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <strings.h>

namespace GEngine {

namespace {

// Reached by both callbacks through a raw pointer, so it has to outlive curl_easy_perform.
struct Sink {
    std::string body;
    bool over = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // Written as a subtraction because the body never exceeds kMaxBody, so it cannot wrap. A body
    // of exactly kMaxBody passes.
    if (n > IPageLoader::kMaxBody - sink.body.size()) {
        sink.over = true;
        return 0;  // curl stops with a write error
    }
    sink.body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero answer makes curl stop with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<Sink*>(user)->cancel->load() ? 1 : 0;
}

// A header line that could end early and start another.
bool splitsLines(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool namesHeader(const tag_web_request& request, const char* name) {
    for (const auto& h : request.headers)
        if (strcasecmp(h.first.c_str(), name) == 0) return true;
    return false;
}

} // namespace

CCurlPageLoader::CCurlPageLoader() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Failures come back as ok false with an error text. Status, address and content type are filled
// in even when the transfer failed, as far as curl knows them.
tag_page_response CCurlPageLoader::fetch(const tag_web_request& request, const std::atomic<bool>& cancel) {
    tag_page_response response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "the page loader could not start";
        return response;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    for (const auto& h : request.headers) {
        // A line break would start another header, and a colon in the name would move the point
        // where name and value part.
        if (h.first.empty() || splitsLines(h.first) || splitsLines(h.second) ||
            h.first.find(':') != std::string::npos) {
            response.error = "a request header is not one line";
            return response;
        }
        // Append gives null on failure and leaves the old list alone, so the owner still frees it.
        curl_slist* more = curl_slist_append(headers.get(), (h.first + ": " + h.second).c_str());
        if (!more) {
            response.error = "out of memory";
            return response;
        }
        // The old head is part of the new list; a plain reset would free it.
        headers.release();
        headers.reset(more);
    }

    Sink sink;
    sink.cancel = &cancel;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    // Decoding is on either way; the header curl sends is dropped when the
    // request brings its own.
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, namesHeader(request, "Accept-Encoding") ? "" : "gzip,deflate");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // This limit is about the transfer's size; writeBody counts the bytes after decoding, which
    // can be many more.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // The progress callback runs only with this off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    // Keeps curl's timeouts from using signals, which do not suit worker threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A page that stalls for half a minute is given up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);

    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // The string belongs to the handle, so it is copied before the handle is cleaned up.
    if (char* effective = nullptr; curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        response.url = effective;
    if (char* type = nullptr; curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        response.contentType = type;

    if (result == CURLE_OK) {
        response.ok = true;
        response.body = std::move(sink.body);
        return response;
    }
    // Tested first, because curl reports a body stopped by writeBody only as a write error.
    if (sink.over || result == CURLE_FILESIZE_EXCEEDED)
        response.error = "the page is larger than 2 MiB";
    else if (result == CURLE_TOO_MANY_REDIRECTS)
        response.error = "more than 5 redirects";
    else if (result == CURLE_ABORTED_BY_CALLBACK && cancel.load())
        response.error = "cancelled";
    else
        response.error = curl_easy_strerror(result);
    return response;
}

} // namespace GEngine
