/*
 * Runs one call to the microblog service and turns its XML reply into a stored profile or an error
 * report. startVerifyCredentials prepares the path and the Authorization text, then
 * startSinaRequest builds the URL and hands this object to its HTTP method. The callbacks gather
 * status and body until didFinishLoading parses them, passing a user element to finishVerify and
 * reporting other outcomes of a login check to the delegate.
 */
#include "FzClient/protocol/SinaRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/SinaUser.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/CPostMethod.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/protocol/SinaRequestDelegate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

namespace GEngine {
namespace {

const char* const kVerifyPath = "account/verify_credentials.xml";
const int kTextNetError = 52300;

std::string setting(const char* key, const char* fallback) {
    const CSettings* settings = CSettings::instance();
    return settings ? settings->get(key, fallback) : std::string(fallback);
}

// Only the exact text "true" counts; a missing element or "1" reads as false.
bool readFlag(const TiXmlElement* parent, const char* name) {
    const char* text = getElementText(parent, name);
    return text && std::strcmp(text, "true") == 0;
}

// At most max bytes of text, cut before a UTF-8 continuation byte so that no
// character is split.
std::string boundedWord(const char* text, size_t length, size_t max) {
    // text[length] is the first byte left out. With max 4 and a three-byte character at offsets 3
    // to 5, offset 4 is a continuation byte, so the cut moves back to 3 and drops the whole
    // character.
    if (length > max) {
        length = max;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    return std::string(text, length);
}

} // namespace

SinaRequest::SinaRequest() = default;

SinaRequest::~SinaRequest() {
    wipeSecret(m_strPassword);
    wipeSecret(m_strAuthorization);
    wipeSecret(m_strUser);
}

std::string SinaRequest::apiBaseUrl() {
    std::string base = setting(CSettings::kMicroblogBaseUrl, CSettings::kDefaultMicroblogBaseUrl);
    // The paths appended to this base have no leading slash, so it must end in one.
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

std::string SinaRequest::appKey() { return setting(CSettings::kMicroblogAppKey, CSettings::kDefaultMicroblogAppKey); }

void SinaRequest::setParam(const std::string& key, const std::string& value) { m_params.emplace(key, value); }

void SinaRequest::startVerifyCredentials(const char* user, const char* password) {
    if (!user || !password) return;
    m_strUser = user;
    m_strPassword = password;
    m_nOperation = kOpVerifyCredentials;
    m_strPath = kVerifyPath;
    std::string pair = m_strUser + ":" + m_strPassword;
    std::string encoded;
    CUrl::base64encode(pair.c_str(), encoded);
    // Base64 can be reversed, so the plain pair and its encoded copy are both wiped.
    wipeSecret(pair);
    m_strAuthorization = "Basic " + encoded;
    wipeSecret(encoded);
    // Must come after the header text is built, since this call sends it and then wipes it.
    startSinaRequest(TWEETS_METHOD_GET);
}

std::string SinaRequest::joinedParams() const {
    std::string out;
    // The map sorts by key, so setting b=2 and then a=1 still gives "a=1&b=2".
    for (const auto& kv : m_params) {
        if (!out.empty()) out += '&';
        out += kv.first;
        out += '=';
        out += kv.second;
    }
    return out;
}

void SinaRequest::startSinaRequest(e_tweets_method method) {
    // A "source" set earlier by the caller wins, because setParam keeps the first value.
    setParam("source", appKey());
    const std::string base = apiBaseUrl() + m_strPath;
    CHttpMethod* http = nullptr;
    if (method == TWEETS_METHOD_GET)
        http = new CGetMethod(base + "?" + joinedParams());
    else
        http = new CPostMethod(base);
    {
        CDataPool* pool = CDataPool::getInsance();
        // Covers only the reading of the proxy fields; it is released before the request starts.
        CAutoLock lock(&CDataPool::s_critSec);
        if (pool->m_bUseProxy) http->setProxy(pool->m_strProxyHost.c_str(), pool->m_nProxyPort);
    }
    http->addRequestHeader("Accept-Encoding", "gzip,deflate");
    if (!m_strAuthorization.empty()) http->addRequestHeader("Authorization", m_strAuthorization.c_str());
    // The method holds its own copy of the header (wiped with it); ours goes now.
    wipeSecret(m_strAuthorization);
    // Kept last: the object now belongs to the method and may be deleted with it, so no member may
    // be used after this call.
    http->executeMethod(this);
}

void SinaRequest::didReceiveResponse(const CHttpMethod*, CHttpURLResponse& response) {
    m_nStatus = response.getStatusCode();
}

void SinaRequest::didReceiveData(const CHttpMethod*, char* data, unsigned int length) {
    // Appends, because the body can arrive in several pieces.
    if (data && length) m_strReply.append(data, length);
}

// Bytes from the earlier attempt would otherwise stand in front of the new reply and spoil the
// XML.
void SinaRequest::reConnectNotify(CHttpMethod*) { m_strReply.clear(); }

// "40025:Error:denied now" gives 40025 and "denied"; "40025 denied" gives 40025 and the whole
// text; "denied" gives 0 and "denied".
int SinaRequest::parseErrorText(const char* text, std::string& word) {
    word.clear();
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // Where long has 64 bits, a value can pass strtol and still not fit an int; it then counts as
    // no number.
    const bool hasNumber = end != p && errno != ERANGE && v >= INT32_MIN && v <= INT32_MAX;
    static const char kMark[] = ":Error:";
    if (hasNumber && std::strncmp(end, kMark, sizeof kMark - 1) == 0) {
        const char* w = end + sizeof kMark - 1;
        size_t n = 0;
        while (w[n] && w[n] != ' ' && w[n] != '\t' && w[n] != '\r' && w[n] != '\n') ++n;
        word = boundedWord(w, n, kMaxErrorWord);
        return static_cast<int>(v);
    }
    word = boundedWord(text, std::strlen(text), kMaxErrorWord);
    return hasNumber ? static_cast<int>(v) : 0;
}

void SinaRequest::didFinishLoading(const CHttpMethod*) {
    TiXmlDocument doc;
    doc.Parse(m_strReply.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // The root belongs to doc and is valid only while doc lives. Malformed XML gives null, which
    // leads to the fallback reports below.
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (m_nStatus == 200) {
        if (m_nOperation != kOpVerifyCredentials) return;
        if (root && std::strcmp(root->Value(), "user") == 0) {
            finishVerify(root);
            return;
        }
        // A success without the profile would leave the login screen waiting.
        if (m_pDelegate) m_pDelegate->didRequestError(ERROR_CODE_NONE, "no user in the reply");
        return;
    }
    // A hash element without error text falls through to the HTTP status report.
    if (root && std::strcmp(root->Value(), "hash") == 0) {
        if (const char* error = getElementText(root, "error")) {
            std::string word;
            const int number = parseErrorText(error, word);
            if (m_pDelegate) m_pDelegate->didRequestError(static_cast<e_error_code>(number), word.c_str());
            return;
        }
    }
    // Neither the profile nor the service's error: the HTTP status says what is known.
    if (m_pDelegate)
        m_pDelegate->didRequestError(static_cast<e_error_code>(m_nStatus), ("HTTP " + std::to_string(m_nStatus)).c_str());
}

void SinaRequest::finishVerify(const TiXmlElement* user) {
    {
        // The profile is game state: written under the game lock, read by the
        // screens under it.
        CAutoLock lock(&CDataPool::s_critSec);
        SinaUser& u = CDataPool::getInsance()->m_sinaUser;
        u.strUserName = m_strUser;
        // Wiped before the assignment, which may move to a new buffer and leave the old password
        // in freed memory.
        wipeSecret(u.strPassword);
        u.strPassword = m_strPassword;
        // Ids outgrew 32 bits long ago.
        u.id = getElementSignedInt64(user, "id", 0);
        const char* texts[] = {"screen_name", "name", "location", "description", "url",
                               "profile_image_url", "domain", "gender", "created_at"};
        // Paired with texts by index: both arrays need the same order and length.
        std::string* fields[] = {&u.screen_name, &u.name, &u.location, &u.description, &u.url,
                                 &u.profile_image_url, &u.domain, &u.gender, &u.created_at};
        for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
            // Cleared first so that an element missing from this reply cannot leave the previous
            // account's value.
            fields[i]->clear();
            getElementText(user, texts[i], *fields[i]);
        }
        u.province = std::to_string(getElementInt(user, "province", 0));
        u.city = std::to_string(getElementInt(user, "city", 0));
        u.followers_count = getElementInt(user, "followers_count", 0);
        u.friends_count = getElementInt(user, "friends_count", 0);
        u.statuses_count = getElementInt(user, "statuses_count", 0);
        u.favourites_count = getElementInt(user, "favourites_count", 0);
        u.following = readFlag(user, "following");
        u.allow_all_act_msg = readFlag(user, "allow_all_act_msg");
        u.geo_enabled = readFlag(user, "geo_enabled");
        u.verified = readFlag(user, "verified");
    }
    // Called after the block above has released its lock, so the delegate does not run under it.
    if (m_pDelegate) m_pDelegate->didStartVerifyCredentials();
}

void SinaRequest::didFailWithError(const CHttpMethod*, eHttpError error, const char*) {
    // The message id is the base plus the error value: an error of 3 looks up text 52303.
    if (m_pDelegate) m_pDelegate->didFailWithError(error, getErrStr(kTextNetError + error).c_str());
}

} // namespace GEngine
