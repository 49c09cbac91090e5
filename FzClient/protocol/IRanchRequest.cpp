/*
 * Carries one server call from start to reply. startRequest builds the base address and queues the
 * GET; willSendData adds the act and session keys, signs the query when that is on and sets the
 * final address; the body then gathers in m_strReply until didFinishLoading parses it. handleReply
 * checks the envelope and splits: success runs the common sections, the family's didParseXml, the
 * level-up check and the frame refresh in that order, while failure ends in a dialog or toast.
 * Session texts, change masks and screens are shared between requests, so replies use them under
 * CDataPool::s_critSec.
 */
#include "FzClient/protocol/IRanchRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/MD5.h"
#include "FzClient/protocol/BadNetDialog.h"
#include "FzClient/protocol/CommonReply.h"
#include "FzClient/protocol/IClientLink.h"
#include "FzClient/protocol/ReplyText.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/ui/CUIManager.h"

#include <tinyxml.h>

namespace GEngine {
namespace {

// What the query takes from the data pool, copied under the lock: a reply on
// another worker may replace the session while this request is being sent.
struct SessionSnapshot {
    std::string session;
    std::string sessionKey;
    uint32_t uid = 0;
    bool guideRunning = false;
    uint32_t visitId = 0;
    uint32_t step = 0;
    int signatureParam = 0;

    // As a destructor this runs on each way out of willSendData, so no return path can forget the
    // copied keys.
    ~SessionSnapshot() {
        wipeSecret(session);
        wipeSecret(sessionKey);
    }
};

void takeSnapshot(SessionSnapshot& s) {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    s.session = pool->m_loginInfo.strSession;
    s.sessionKey = pool->m_loginInfo.strSessionKey;
    s.uid = pool->m_loginInfo.uUserID;
    s.guideRunning = pool->m_guideData.isRunning();
    s.visitId = pool->m_guideData.getVisitID();
    s.step = pool->m_guideData.getStep();
    s.signatureParam = pool->getParam(CDataPool::PARAM_SIGNATURE);
}

void showToast(const std::string& text) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showToastView(text, -1, false);
}

void hideWaitingView() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

} // namespace

// The link is asked once, here: a request made before a link is installed keeps writing to the
// fallback's words, while syncTopFrame asks for the link anew.
IRanchRequest::IRanchRequest(bool)
    : m_pMyRetFlag(&clientLink().ownChangeMask()), m_pFridRetFlag(&clientLink().friendChangeMask()) {
    // A request is built and started right after it is made.
    ConnectionMgr::wakeWorker();
    // The words are game state: changed under the game lock, like everywhere else.
    CAutoLock lock(&CDataPool::s_critSec);
    *m_pMyRetFlag = 0;
    *m_pFridRetFlag = 0;
}

IRanchRequest::IRanchRequest(e_act_code act, bool)
    : m_eActCode(act), m_pMyRetFlag(&clientLink().ownChangeMask()), m_pFridRetFlag(&clientLink().friendChangeMask()) {
    ConnectionMgr::wakeWorker();
}

void IRanchRequest::release() {
    // The lock is a local, not a member, so it outlives the object and is let go only after the
    // derived destructors have run.
    CAutoLock lock(&CDataPool::s_critSec);
    delete this;
}

IRanchRequest::~IRanchRequest() {
    // willSendData puts the session and its key in here too, so the map holds secrets by the end.
    for (auto& kv : m_params) wipeSecret(kv.second);
}

void IRanchRequest::setParam(const char* key, const char* value) {
    if (!key || !value) return;
    // emplace ignores a key that is already there: "Num" set to 1 and then to 2 sends 1. A family
    // that sets "UID" itself therefore wins over willSendData.
    m_params.emplace(key, CUrl::urlEncode(std::string(value)));
}

void IRanchRequest::setParam(const char* key, const std::string& value) { setParam(key, value.c_str()); }

void IRanchRequest::setParam(const char* key, int value) { setParam(key, std::to_string(value)); }

void IRanchRequest::setParam(const char* key, unsigned int value) { setParam(key, std::to_string(value)); }

// Act=5 and UID=7 give "Act=5&UID=7", and an empty map gives an empty text. Keys are not encoded
// here, so they must be plain names.
std::string IRanchRequest::buildQuery(const std::map<std::string, std::string>& params) {
    std::string query;
    for (const auto& kv : params) {
        if (!query.empty()) query += '&';
        query += kv.first;
        query += '=';
        query += kv.second;
    }
    return query;
}

std::string IRanchRequest::signQuery(const std::string& query, const std::string& salt) {
    // The inner digest is hashed as hex text, not as raw bytes, with the salt appended to it.
    return MD5::hexOf(MD5::hexOf(query) + salt);
}

void IRanchRequest::startRequest() {
    const CUrl base(ServerConfig::baseUrl(g_urlID.load()));
    m_strBaseUrl = "http://" + base.getHost();
    // Port 8080 adds ":8080"; the default port 80 is left out.
    if (base.getPort() != 80) m_strBaseUrl += ":" + std::to_string(base.getPort());
    m_strBaseUrl += base.getPath();

    CGetMethod* method = new CGetMethod(m_strBaseUrl);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        if (pool->m_bUseProxy) method->setProxy(pool->m_strProxyHost.c_str(), pool->m_nProxyPort);
    }
    m_bGzip = static_cast<unsigned char>(g_gzip.load() != 0);
    if (m_bGzip) method->addRequestHeader("Accept-Encoding", "gzip,deflate");

    // Shown before the method is queued: once queued, the reply may be handled
    // (and this request deleted) before the next line runs.
    if (m_bAutoWait) {
        CAutoLock lock(&CDataPool::s_critSec);
        if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    }
    method->executeMethod(this);
}

void IRanchRequest::willSendData(CHttpMethod* method) {
    // The session is read just before sending, not in startRequest, because a reply handled while
    // this request was queued may have replaced it.
    SessionSnapshot s;
    takeSnapshot(s);
    setParam("Act", static_cast<int>(m_eActCode));
    if (s.guideRunning) {
        setParam("UVID", s.visitId);
        setParam("Step", s.step);
    }
    if (!s.session.empty()) setParam("Session", s.session);
    if (s.uid != 0) setParam("UID", s.uid);
    if (!s.sessionKey.empty()) setParam("SKey", s.sessionKey);

    // Built after the last setParam, since the signature must cover exactly the pairs that go out.
    // "Qv" is appended afterwards, outside both the key order and the signed text.
    std::string query = buildQuery(m_params);
    std::string url = m_strBaseUrl + "?" + query;
    if (g_encrypt.load() != 0) {
        std::string salt = ServerConfig::signatureSalt(s.signatureParam);
        url += "&Qv=" + signQuery(query, salt);
        wipeSecret(salt);
    }
    method->setUrl(url);
    wipeSecret(query);
    wipeSecret(url);
}

void IRanchRequest::didSendData(const CHttpMethod*, unsigned char*, unsigned int) {}

void IRanchRequest::didReceiveResponse(const CHttpMethod*, CHttpURLResponse& response) {
    m_nStatusCode = response.getStatusCode();
}

void IRanchRequest::didReceiveData(const CHttpMethod*, char* data, unsigned int length) {
    if (data && length) m_strReply.append(data, length);
}

// Drops the part of a body already received, or the next attempt's reply would be appended to it
// and fail to parse.
void IRanchRequest::reConnectNotify(CHttpMethod*) { m_strReply.clear(); }

void IRanchRequest::didFinishLoading(const CHttpMethod*) {
    // The status code is not consulted: whatever body came is read as the reply.
    // Parsed before the game lock is taken, so the frame does not wait for it.
    TiXmlDocument doc;
    // root and the elements under it point into doc, so doc must live until handleReply returns.
    TiXmlElement* root = parseXmlText(doc, m_strReply.c_str()) ? doc.RootElement() : nullptr;
    CAutoLock lock(&CDataPool::s_critSec);
    handleReply(*CDataPool::getInsance(), root);
}

void IRanchRequest::handleReply(CDataPool& pool, TiXmlElement* root) {
    if (!root || root->ValueStr() != kRootName) {
        xmlBaseFormatError("xml Harrowby tag error");
        return;
    }
    TiXmlElement* result = root->FirstChildElement("Result");
    if (!result) {
        xmlBaseFormatError("xml Result tag error");
        return;
    }
    const int code = getElementInt(result->FirstChildElement("Error"), "Code", 0);
    if (code == ERROR_CODE_SUCCESS)
        handleSuccess(pool, root, result);
    else
        handleFailure(pool, root, result, code);
}

// Runs before the act and error checks, so even a refused or mismatched reply renews the session.
// A text missing from the reply leaves the stored one as it was.
void IRanchRequest::sessionReplace(CDataPool& pool, const TiXmlElement* root) {
    if (const char* session = getElementText(root, "Session")) pool.m_loginInfo.strSession = session;
    if (const char* key = getElementText(root, "SKey")) pool.m_loginInfo.strSessionKey = key;
}

void IRanchRequest::handleSuccess(CDataPool& pool, TiXmlElement* root, TiXmlElement* result) {
    sessionReplace(pool, root);
    const int act = getElementInt(root, "Act", 0);
    const auto uid = static_cast<unsigned int>(getElementInt(root, "UId", -1));
    const int eventTime = getElementInt(root, "EventTime", -1);
    const int friendTime = getElementInt(root, "uFrdTime", -1);
    // A reply to another act stops here, before the stamp, the masks or any section has changed.
    if (act != m_eActCode) {
        xmlBaseFormatError("xml act tag error");
        return;
    }
    // The masks start at zero for each accepted reply, so syncTopFrame sees only the bits set by
    // the two parsers below.
    clientLink().nextReplyStamp();
    *m_pMyRetFlag = 0;
    *m_pFridRetFlag = 0;
    CommonReply::parseAll(root, result, pool);
    didParseXml(result, m_eActCode, uid, pool.m_loginInfo.strSession);
    // The level-up check before the screens refresh: they read what it found and
    // never check again.
    CommonReply::updateLeverUp(pool);
    syncTopFrame();
    pool.setEventTime(eventTime, friendTime);
    // Only a request that showed the waiting view hides it on success; the default error displays
    // hide it regardless.
    if (m_bAutoWait) hideWaitingView();
}

void IRanchRequest::handleFailure(CDataPool& pool, TiXmlElement* root, TiXmlElement* result, int code) {
    sessionReplace(pool, root);
    if (code == ERROR_CODE_SESSION) {
        // A login act reports this through didRequestError like other refusals; the rest get the
        // dialog and never reach the family's error handler.
        if (isLoginAct(m_eActCode)) {
            didRequestError(ERROR_CODE_SESSION, "Session Exception");
        } else {
            BadNetDialog dialog;
            dialog.setText(getErrStr(kSessionLostText));
            dialog();
        }
        return;
    }
    const std::string text = replyTextGbk(result, "Dscp");
    // 0 is also the default handleReply reads the code with, so here it means a malformed reply,
    // not a refusal.
    if (code != 0)
        didRequestError(static_cast<e_error_code>(code), text.c_str());
    else
        xmlBaseFormatError("xml error code tag error");
}

void IRanchRequest::syncTopFrame() {
    // A visited ranch whose dynamic messages changed refreshes its message part.
    const CDataPool* pool = CDataPool::peekInstance();
    const bool friendActivity = pool && !pool->isInSelfRanch() && pool->m_messData.getFridDynChange();
    clientLink().syncTopFrame(friendActivity ? static_cast<int>(STT_BIT_DYNMSG) : 0);
}

void IRanchRequest::didFailWithError(const CHttpMethod*, eHttpError error, const char*) {
    // xmlBaseFormatError takes this lock again while it is held, so s_critSec must let its holder
    // re-enter.
    CAutoLock lock(&CDataPool::s_critSec);
    if (error == HTTP_ERROR_TOO_LARGE) {
        xmlBaseFormatError("xml body size error");
        return;
    }
    hideWaitingView();
    // Error 3 looks up text 52303 and puts it into the format of text 51008.
    showToast(getFmtStr(kNetErrorText, getErrStr(kNetErrorBaseText + static_cast<int>(error))));
}

void IRanchRequest::xmlBaseFormatError(const char*) {
    CAutoLock lock(&CDataPool::s_critSec);
    hideWaitingView();
    showToast(getErrStr(kFormatErrorText));
}

void IRanchRequest::didRequestError(e_error_code code, const char* text) {
    CAutoLock lock(&CDataPool::s_critSec);
    hideWaitingView();
    // An empty server text counts as none. A code that is missing from the table and comes without
    // text hides the waiting view and shows nothing.
    const bool hasText = text && *text;
    if (code == ERROR_CODE_SERVER_TEXT && hasText) {
        showToast(text);
        return;
    }
    bool found = false;
    const std::string own = getErrStr(code, &found);
    if (found)
        showToast(own);
    else if (hasText)
        showToast(text);
}

} // namespace GEngine
