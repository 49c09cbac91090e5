#pragma once
#include "Platform/shellkit/IWebView.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace GEngine {

// What a page fetch brought back. ok is false when no page came (no connection,
// too many redirects, a body over the cap, cancelled); an HTTP error status with
// a body is a page like any other.
struct tag_page_response {
    bool ok = false;
    int status = 0;
    std::string url;          // after redirects
    std::string contentType;  // the Content-Type header as sent
    std::string body;         // decoded (gzip and deflate undone)
    std::string error;        // why not ok; never holds the address
};

// How the web view gets its pages: one blocking fetch on a worker thread of the
// view's, which sets cancel when the page is no longer wanted. Implementations
// follow at most kMaxRedirects redirects, keep bodies to kMaxBody bytes after
// decoding, and send the request's headers as they stand.
class IPageLoader {
public:
    static constexpr int kMaxRedirects = 5;
    static constexpr std::size_t kMaxBody = 2u * 1024u * 1024u;

    virtual ~IPageLoader() = default;
    virtual tag_page_response fetch(const tag_web_request& request, const std::atomic<bool>& cancel) = 0;
};

} // namespace GEngine
