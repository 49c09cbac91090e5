#pragma once
#include "FzClient/http/IMethodDelegate.h"

#include <map>
#include <string>

class TiXmlElement;

namespace GEngine {

class SinaRequestDelegate;

enum e_tweets_method { TWEETS_METHOD_GET = 1, TWEETS_METHOD_POST = 2 };

// A call to the microblog service's XML API over the client's own HTTP stack.
// Verifying a login sends the name and password with HTTP Basic authentication
// and, on success, stores the profile in the data pool's microblog user record.
//
// Started once; from then on it belongs to its HTTP method and is deleted with
// it. The credentials (and the Authorization text built from them) are wiped
// when it goes, and never written to any log.
class SinaRequest : public IMethodDelegate {
public:
    static constexpr int kOpVerifyCredentials = 100020100;
    // Longest message word taken from an error text.
    static constexpr size_t kMaxErrorWord = 255;

    SinaRequest();
    ~SinaRequest() override;
    SinaRequest(const SinaRequest&) = delete;
    SinaRequest& operator=(const SinaRequest&) = delete;

    // Told the outcome (not owned).
    void setDelegate(SinaRequestDelegate* delegate) { m_pDelegate = delegate; }
    // Adds a query parameter; a key set before keeps its first value.
    void setParam(const std::string& key, const std::string& value);

    // Checks a login. Nothing happens when either is null; otherwise the request
    // is sent and belongs to its method.
    void startVerifyCredentials(const char* user, const char* password);
    // Sends the request: method 1 is a GET, any other a POST.
    void startSinaRequest(e_tweets_method method);

    // Reads "<number>:Error:<word>" from an error text: the number (0 when the
    // text does not start with one) and the word, at most kMaxErrorWord bytes.
    // A text of another form gives its own first kMaxErrorWord bytes as word.
    static int parseErrorText(const char* text, std::string& word);

    // The settings the request reads, and the values used without them.
    static std::string apiBaseUrl();
    static std::string appKey();

    void didReceiveResponse(const CHttpMethod* method, CHttpURLResponse& response) override;
    void didReceiveData(const CHttpMethod* method, char* data, unsigned int length) override;
    void didFinishLoading(const CHttpMethod* method) override;
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    void reConnectNotify(CHttpMethod* method) override;

private:
    void finishVerify(const TiXmlElement* user);
    std::string joinedParams() const;

    std::string m_strPath;
    std::map<std::string, std::string> m_params;
    SinaRequestDelegate* m_pDelegate = nullptr;
    std::string m_strReply;
    int m_nOperation = 0;
    int m_nStatus = 200;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strAuthorization;
};

} // namespace GEngine
