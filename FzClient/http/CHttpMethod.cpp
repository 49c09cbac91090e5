/*
 * Holds the state of one HTTP request and writes its head as text. The constructor takes the reply
 * limits from the settings, lets the parameter source override time-outs and reconnects, then adds
 * the default headers. executeMethod passes the object to ConnectionMgr. The deadline limits
 * nothing until startDeadlineClock has run. getBodyStream has to come before generateHttpHeader,
 * since it is what puts the content length among the headers.
 */
#include "FzClient/http/CHttpMethod.h"

#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/IHttpBodySource.h"
#include "FzClient/http/IHttpParamSource.h"
#include "FzClient/http/IMethodDelegate.h"
#include "FzCore/base/CSettings.h"

#include <climits>
#include <cstdint>
#include <string>

namespace GEngine {
namespace {

const int kParamSwitch = 249;
const int kParamSwitchOn = 1005;
const int kParamTimeout = 60;
const int kParamReconnects = 61;

// Bytes that would end the request line or a header line early are written as
// escapes (URL) or dropped (header text), so text from outside cannot add lines.
void appendUrlText(std::string& out, const std::string& url) {
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : url) {
        // A space (0x20) becomes "%20": the high four bits pick '2', the low four '0'. The loop
        // variable is unsigned so that bytes from 0x80 up do not compare as negative; they pass
        // unchanged.
        if (c <= 0x20 || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

// The value "a\r\nX: b" comes out as "aX: b", still one header line.
void appendHeaderText(std::string& out, const std::string& text) {
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
}

long long settingsInt(const char* key, long long fallback) {
    long long value = fallback;
    if (const CSettings* settings = CSettings::instance()) settings->getInt(key, value);
    return value;
}

} // namespace

uint64_t CHttpMethod::settingsMaxBodyBytes() {
    const long long bytes = settingsInt(CSettings::kReplyMaxBytes, static_cast<long long>(kDefaultMaxBodyBytes));
    return bytes > 0 ? static_cast<uint64_t>(bytes) : kDefaultMaxBodyBytes;
}

int CHttpMethod::settingsDeadlineMs() {
    long long seconds = settingsInt(CSettings::kReplyDeadlineSeconds, kDefaultDeadlineSeconds);
    if (seconds <= 0) seconds = kDefaultDeadlineSeconds;
    // Capped while still a long long: the largest result, 86400 * 1000 = 86400000, fits an int,
    // whereas an uncapped setting might not.
    if (seconds > kMaxDeadlineSeconds) seconds = kMaxDeadlineSeconds;
    return static_cast<int>(seconds * 1000);
}

CHttpMethod::CHttpMethod(eMethodType type, const CUrl& url, eHttpVersion version)
    : m_url(url), m_type(type), m_version(version), m_nDeadlineMs(settingsDeadlineMs()),
      m_nMaxBodyBytes(settingsMaxBodyBytes()) {
    if (IHttpParamSource* params = getHttpParamSource()) {
        int on = 0;
        if (params->httpParam(kParamSwitch, on) && on == kParamSwitchOn) {
            int seconds = 0, budget = 0;
            // Only positive values: a damaged table must not make waits endless.
            if (params->httpParam(kParamTimeout, seconds) && seconds > 0) setTimeOut(seconds, seconds);
            // A budget of 0 leaves the default of 2 in place. A negative one gets through and
            // setReconnectTimes makes it 0, which turns reconnects off.
            if (params->httpParam(kParamReconnects, budget) && budget != 0) setReconnectTimes(budget);
        }
    }
    const std::string& host = m_url.getHost();
    if (!host.empty() && host.size() < 120) {
        std::string value = host;
        // Port 80 is the HTTP default and is left out; 8080 gives "host:8080".
        if (m_url.getPort() != 80) value += ":" + std::to_string(m_url.getPort());
        addRequestHeader("Host", value.c_str());
    }
    addRequestHeader("Cache-Control", "no-cache");
    addRequestHeader("Connection", "Keep-Alive");
}

CHttpMethod::~CHttpMethod() {
    // The delegate is given up through release, while the body source is owned outright and
    // deleted.
    if (m_pDelegate) m_pDelegate->release();
    delete m_pBody;
    // Headers may carry credentials (Authorization): overwritten before release.
    for (auto& header : m_headers) wipeSecret(header.second);
}

void CHttpMethod::addRequestHeader(const char* name, const char* value) {
    if (!name || !value) return;
    m_headers.emplace(name, value);
}

void CHttpMethod::setRequestHeader(const char* name, const char* value) {
    if (!name || !value) return;
    m_headers[name] = value;
}

const char* CHttpMethod::valueRequestHeader(const char* name) const {
    if (!name) return nullptr;
    auto it = m_headers.find(name);
    return it == m_headers.end() ? nullptr : it->second.c_str();
}

void CHttpMethod::setUrl(const std::string& url) { m_url.setUrl(url); }

void CHttpMethod::setProxy(const char* host, unsigned int port) {
    if (!host) return;
    m_bProxy = 1;
    m_strProxyHost = host;
    m_nProxyPort = port;
    addRequestHeader("Proxy-Connection", "keep-alive");
}

unsigned short CHttpMethod::connectPort() const {
    return m_bProxy ? static_cast<unsigned short>(m_nProxyPort) : m_url.getPort();
}

void CHttpMethod::executeMethod(IMethodDelegate* delegate) {
    if (!delegate) return;
    // Stored before addMethod, which takes over this object; nothing here may touch a member after
    // that call.
    m_pDelegate = delegate;
    ConnectionMgr::getInstance()->addMethod(connectHost(), connectPort(), this);
}

namespace {
// The longest wait kept, in milliseconds: whole seconds of it still fit an int.
const int64_t kMaxTimeoutMs = INT_MAX - 999;

// The cap leaves room for the getters, which add 999 before dividing by 1000 to round up:
// 2147482648 + 999 is exactly INT_MAX, so the sum cannot overflow.
int clampTimeoutMs(int64_t ms) { return static_cast<int>(ms > kMaxTimeoutMs ? kMaxTimeoutMs : ms); }
} // namespace

void CHttpMethod::setTimeOut(int connectSeconds, int receiveSeconds) {
    // Seconds may come from the game's parameter table: counted in 64 bits.
    setTimeOutMs(clampTimeoutMs(int64_t{connectSeconds} * 1000), clampTimeoutMs(int64_t{receiveSeconds} * 1000));
}

void CHttpMethod::setTimeOutMs(int connectMs, int receiveMs) {
    // Zero or less keeps the current wait, so a caller can change one of the two alone.
    if (connectMs > 0) m_nConnectTimeoutMs = clampTimeoutMs(connectMs);
    if (receiveMs > 0) m_nReceiveTimeoutMs = clampTimeoutMs(receiveMs);
}

void CHttpMethod::startDeadlineClock() {
    // A repeated call must not move the deadline, or each new attempt would get the full time
    // again.
    if (m_bDeadlineStarted) return;
    m_bDeadlineStarted = true;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nDeadlineMs);
}

// With 2500 ms left, a limit of 10000 gives 2500 and a limit of 1000 stays 1000. With 0.4 ms left
// the result is 1, so for a positive limit 0 means the deadline has really passed.
int CHttpMethod::clampToDeadline(int limitMs) const {
    if (!m_nDeadlineMs || !m_bDeadlineStarted) return limitMs;
    // Rounded up, so a wait of this length ends at the deadline, not just before it.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return 0;
    return left < limitMs ? static_cast<int>(left) : limitMs;
}

bool CHttpMethod::deadlinePassed() const {
    // Uses the steady clock, so changing the system time neither shortens nor extends a request.
    return m_nDeadlineMs && m_bDeadlineStarted && std::chrono::steady_clock::now() >= m_deadline;
}

void CHttpMethod::increaseReconnectTime() {
    if (m_nReconnectUsed < m_nReconnectBudget) ++m_nReconnectUsed;
}

IHttpBodySource* CHttpMethod::getBodyStream() {
    // addRequestHeader keeps a value already present, so repeated calls do not duplicate the
    // header, and a length the caller set earlier wins.
    if (m_pBody) addRequestHeader("content-length", std::to_string(m_pBody->length()).c_str());
    return m_pBody;
}

void CHttpMethod::setBodyStream(IHttpBodySource* body) {
    // Setting the current body again has to do nothing, as the delete below would leave m_pBody
    // pointing at freed memory.
    if (body == m_pBody) return;
    delete m_pBody;
    m_pBody = body;
}

// Appends to out without clearing it. A type other than GET or POST leaves out as it was.
void CHttpMethod::generateHttpHeader(std::string& out) const {
    if (m_type == METHOD_GET)
        out += "GET ";
    else if (m_type == METHOD_POST)
        out += "POST ";
    else
        return;
    appendUrlText(out, m_url.getUrl());
    if (m_version == HTTP_VERSION_1_0)
        out += " HTTP/1.0\r\n";
    else if (m_version == HTTP_VERSION_1_1)
        out += " HTTP/1.1\r\n";
    else
        return;
    for (const auto& header : m_headers) {
        appendHeaderText(out, header.first);
        out += ": ";
        appendHeaderText(out, header.second);
        out += "\r\n";
    }
    // The empty line ends the head; body bytes follow directly after it.
    out += "\r\n";
}

} // namespace GEngine
