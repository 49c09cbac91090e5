#pragma once
#include "Platform/web/IPageLoader.h"

namespace GEngine {

// Pages over http and https with libcurl: "Accept-Encoding: gzip,deflate" unless
// the request names its own, redirects to http(s) only and at most
// kMaxRedirects of them, bodies cut off (and the fetch failed) past kMaxBody.
// Safe to use from several threads at once.
class CCurlPageLoader : public IPageLoader {
public:
    CCurlPageLoader();
    tag_page_response fetch(const tag_web_request& request, const std::atomic<bool>& cancel) override;
};

} // namespace GEngine
