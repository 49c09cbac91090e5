#pragma once
#include "FzClient/http/IMethodDelegate.h"
#include "FzClient/protocol/ActCode.h"
#include "FzClient/protocol/ErrorCode.h"

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

namespace GEngine {

class CDataPool;

// One call to the game server: a GET whose query carries the action code, the
// session keys and the family's own parameters in byte order of their keys,
// optionally signed, answered by an XML document under the root "Tillora".
//
// A family derives, adds parameters with setParam, calls startRequest and parses
// its part of a successful reply in didParseXml. From startRequest on the request
// belongs to its HTTP method, which deletes it after the last callback; the
// caller must not touch it afterwards.
//
// Reply handling runs on the HTTP worker under CDataPool::s_critSec: the reply
// check, the common sections, the family's didParseXml and its delegate calls,
// the top frame's refresh, the pollers' times and the error displays.
class IRanchRequest : public IMethodDelegate {
public:
    // Root and checks of the reply, and the texts shown for failures.
    static constexpr const char* kRootName = "Tillora";
    static constexpr int kFormatErrorText = 53373;
    static constexpr int kNetErrorText = 51008;      // a format with one %s
    static constexpr int kNetErrorBaseText = 52300;  // + the HTTP error
    static constexpr int kSessionLostText = 52404;

    // No action code yet (setActionCode before starting); clears both change-flag
    // words. The bool has no effect.
    explicit IRanchRequest(bool unused = false);
    // The bool has no effect; the change-flag words are left alone.
    explicit IRanchRequest(e_act_code act, bool unused = false);
    ~IRanchRequest() override;
    IRanchRequest(const IRanchRequest&) = delete;
    IRanchRequest& operator=(const IRanchRequest&) = delete;

    void setActionCode(e_act_code act) { m_eActCode = act; }
    e_act_code getActionCode() const { return m_eActCode; }
    // Show the waiting view from the start until the reply has been handled.
    void autoWait(bool on) { m_bAutoWait = on; }
    bool isAutoWait() const { return m_bAutoWait; }

    // Adds the pair when both are given; a key already set keeps its first value.
    // The value is form-encoded here (CUrl::urlEncode: letters, digits, "-", "."
    // and "_" stay, a space becomes "+", every other byte "%XX"), so free text,
    // names, passwords and raw bytes cannot change the query; plain numbers go
    // out as they are. Pass values as they are, never encoded already.
    void setParam(const char* key, const char* value);
    void setParam(const char* key, const std::string& value);
    void setParam(const char* key, int value);
    void setParam(const char* key, unsigned int value);
    // The parameters as they go into the query (values encoded).
    const std::map<std::string, std::string>& params() const { return m_params; }

    // Builds the GET for the selected server and queues it (any thread). With
    // auto-wait on, the waiting view shows before the request can answer.
    void startRequest();

    // Tells the top frame of the frame stack which of its sections the last
    // reply changed, once per reply (CFrameStack::syncTop, through the client's
    // link); a visited ranch's changed dynamic messages count as its friend bit
    // 0x40. Under the game lock.
    static void syncTopFrame();

    // The query: key=value pairs in key order joined by "&".
    static std::string buildQuery(const std::map<std::string, std::string>& params);
    // The signature "Qv": hex MD5 of (hex MD5 of the query) + salt.
    static std::string signQuery(const std::string& query, const std::string& salt);

    // IMethodDelegate
    void willSendData(CHttpMethod* method) override;
    void didSendData(const CHttpMethod* method, unsigned char* data, unsigned int length) override;
    void didReceiveResponse(const CHttpMethod* method, CHttpURLResponse& response) override;
    void didReceiveData(const CHttpMethod* method, char* data, unsigned int length) override;
    void didFinishLoading(const CHttpMethod* method) override;
    // Default display: hide the waiting view, toast 51008 with 52300 + error (a
    // reply over the size cap counts as a malformed reply instead).
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    void reConnectNotify(CHttpMethod* method) override;
    // The request and its family's delegate go under the game lock: delegates
    // hold view guards and game state, which the frame thread changes meanwhile.
    void release() override;

    // The reply is not a well-formed envelope; text names the failed check and is
    // not shown. Default: hide the waiting view, toast 53373.
    virtual void xmlBaseFormatError(const char* text);
    // The server refused the act. Default: hide the waiting view; 90001 toasts
    // the server's text, other codes their text-table text or else the server's.
    virtual void didRequestError(e_error_code code, const char* text);
    // A successful reply: parse the family's elements under result, OR changed
    // section bits into *m_pMyRetFlag / *m_pFridRetFlag and tell the delegate.
    // session is the stored session text.
    virtual void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) = 0;

    int getStatusCode() const { return m_nStatusCode; }
    const std::string& replyBuffer() const { return m_strReply; }

protected:
    // For a starter that has nothing to send: deletes the request (and whatever
    // it owns) in place of startRequest. Calling a starter hands the request
    // over whether it sends or not, so the caller never touches it afterwards
    // and a request that is never started cannot be left behind.
    void discardUnsent() { delete this; }

    std::map<std::string, std::string> m_params;
    std::string m_strReply;
    unsigned char m_bGzip = 1;
    e_act_code m_eActCode = ACT_NONE;
    int m_nStatusCode = 0;
    bool m_bAutoWait = false;
    // The frame stack's change masks, own and visited ranch (IClientLink).
    int* m_pMyRetFlag;
    int* m_pFridRetFlag;

private:
    void handleReply(CDataPool& pool, TiXmlElement* root);
    void handleSuccess(CDataPool& pool, TiXmlElement* root, TiXmlElement* result);
    void handleFailure(CDataPool& pool, TiXmlElement* root, TiXmlElement* result, int code);
    static void sessionReplace(CDataPool& pool, const TiXmlElement* root);

    std::string m_strBaseUrl;
};

} // namespace GEngine
