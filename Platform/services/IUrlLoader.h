#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GEngine {

// One URL request of the shell (the server probe, the receipt upload).
struct tag_url_request {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // "http://host[:port]/path[?query]"
    std::string body;            // sent with POST
    std::vector<std::pair<std::string, std::string>> headers;
    std::string proxyHost;  // empty: straight to the URL's host
    unsigned int proxyPort = 0;
    int timeoutMs = 0;  // connect and receive time-out each; 0: the HTTP client's own
};

// How a request ended. ok: it got a whole reply, whatever its status.
struct tag_url_result {
    uint64_t attempt = 0;
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;  // why it failed; empty when ok
};

// Loads URLs off the main thread. Each load gets an attempt id; its result is
// handed to the main thread through the post function the loader was made
// with, which never waits, as a closure holding copies only. A cancelled
// attempt's result is dropped.
class IUrlLoader {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const tag_url_result&)>;

    virtual ~IUrlLoader() = default;
    // Starts the request and returns its attempt id (never 0). A request that
    // cannot be sent is not refused here: its failure comes through done too.
    virtual uint64_t load(const tag_url_request& request, Done done) = 0;
    virtual void cancel(uint64_t attempt) = 0;
};

} // namespace GEngine
