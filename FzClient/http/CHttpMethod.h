#pragma once
#include "FzClient/http/CUrl.h"
#include "FzClient/http/HttpTypes.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace GEngine {

class IHttpBodySource;
class IMethodDelegate;

// One HTTP request: URL, request headers, time-outs, reconnect budget, reply
// limits, optional proxy and the delegate told what happens to it. After
// executeMethod the connection owns the method and deletes it (and its
// delegate) after the last callback.
//
// Every method starts with the reply limits of the settings (reply_max_bytes,
// reply_deadline_seconds), so no request family goes without them; a family
// that needs others sets them explicitly.
class CHttpMethod {
public:
    static constexpr uint64_t kDefaultMaxBodyBytes = 4u * 1024 * 1024;
    static constexpr int kDefaultDeadlineSeconds = 60;
    // The longest deadline the settings may give.
    static constexpr int kMaxDeadlineSeconds = 24 * 3600;

    // The settings' largest decoded reply, or the default when the setting is
    // absent or not a positive number.
    static uint64_t settingsMaxBodyBytes();
    // The settings' whole-request deadline in milliseconds, the same way.
    static int settingsDeadlineMs();

    CHttpMethod(eMethodType type, const CUrl& url, eHttpVersion version);
    virtual ~CHttpMethod();
    CHttpMethod(const CHttpMethod&) = delete;
    CHttpMethod& operator=(const CHttpMethod&) = delete;

    // Adds the header unless the name is present already (the first value stays).
    void addRequestHeader(const char* name, const char* value);
    // Replaces the value of the header, or adds it.
    void setRequestHeader(const char* name, const char* value);
    // The value, or null; names compare exactly.
    const char* valueRequestHeader(const char* name) const;
    const std::map<std::string, std::string>& requestHeaders() const { return m_headers; }

    void setUrl(const std::string& url);
    const CUrl& getUrl() const { return m_url; }
    eMethodType getMethodType() const { return m_type; }
    eHttpVersion getVersion() const { return m_version; }

    // Sends the request to this proxy instead of the URL's host; null: nothing.
    void setProxy(const char* host, unsigned int port);
    bool hasProxy() const { return m_bProxy != 0; }
    // Where the socket goes: the proxy when one is set, else the URL's host.
    const std::string& connectHost() const { return m_bProxy ? m_strProxyHost : m_url.getHost(); }
    unsigned short connectPort() const;

    // Queues the method on the connection for its host and port. With a null
    // delegate nothing happens; otherwise the caller must not touch the method
    // afterwards.
    void executeMethod(IMethodDelegate* delegate);
    IMethodDelegate* getDelegate() const { return m_pDelegate; }

    // Time-outs in whole seconds, as the game configures them.
    int getConectTime() const { return (m_nConnectTimeoutMs + 999) / 1000; }
    int getRecevieTime() const { return (m_nReceiveTimeoutMs + 999) / 1000; }
    void setTimeOut(int connectSeconds, int receiveSeconds);
    // Finer time-outs, for callers that need waits below a second.
    void setTimeOutMs(int connectMs, int receiveMs);
    int connectTimeoutMs() const { return m_nConnectTimeoutMs; }
    int receiveTimeoutMs() const { return m_nReceiveTimeoutMs; }

    // Deadline of the whole request, every attempt included, counted from the
    // start of its first attempt; 0 for none. Every wait ends by it, however
    // often bytes trickle in; once it has passed no attempt follows and the
    // method fails as a time-out of the phase it was in.
    void setRequestDeadlineMs(int ms) { m_nDeadlineMs = ms > 0 ? ms : 0; }
    int requestDeadlineMs() const { return m_nDeadlineMs; }
    // Largest decoded body; 0 for no limit. A body that grows past it, or an
    // uncompressed one whose length says it will, fails the method at once
    // with HTTP_ERROR_TOO_LARGE, without a retry.
    void setMaxBodyBytes(uint64_t bytes) { m_nMaxBodyBytes = bytes; }
    uint64_t maxBodyBytes() const { return m_nMaxBodyBytes; }

    // Kept by the connection: the first call starts the deadline's clock.
    void startDeadlineClock();
    // Milliseconds left before the deadline (0 once it has passed), or limitMs
    // when that is sooner or the method has no deadline.
    int clampToDeadline(int limitMs) const;
    bool deadlinePassed() const;

    // Reconnect budget and the reconnects used so far.
    void setReconnectTimes(int budget) { m_nReconnectBudget = budget < 0 ? 0 : budget; }
    int getReconnectTimes() const { return m_nReconnectBudget; }
    int getHasReconnTimes() const { return m_nReconnectUsed; }
    bool isNeedReconect() const { return m_nReconnectUsed < m_nReconnectBudget; }
    void increaseReconnectTime();

    // The body source (owned) or null; with one, "content-length" is added first.
    IHttpBodySource* getBodyStream();
    void setBodyStream(IHttpBodySource* body);

    // Appends the request head: request line with the whole URL, one line per
    // header in name order, blank line.
    void generateHttpHeader(std::string& out) const;

    // Whether a request of this method has been written (willSendData is called
    // once, before the first write). Kept by the connection.
    bool requestStarted() const { return m_bRequestStarted; }
    void markRequestStarted() { m_bRequestStarted = true; }

private:
    CUrl m_url;
    eMethodType m_type;
    eHttpVersion m_version;
    std::map<std::string, std::string> m_headers;
    IMethodDelegate* m_pDelegate = nullptr;
    IHttpBodySource* m_pBody = nullptr;
    int m_nConnectTimeoutMs = 10000;
    int m_nReceiveTimeoutMs = 10000;
    int m_nDeadlineMs;
    uint64_t m_nMaxBodyBytes;
    bool m_bDeadlineStarted = false;
    std::chrono::steady_clock::time_point m_deadline;
    int m_nReconnectBudget = 2;
    int m_nReconnectUsed = 0;
    unsigned char m_bProxy = 0;
    std::string m_strProxyHost;
    unsigned int m_nProxyPort = 0;
    bool m_bRequestStarted = false;
};

} // namespace GEngine
