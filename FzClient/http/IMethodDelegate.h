#pragma once
#include "FzClient/http/HttpTypes.h"

namespace GEngine {

class CHttpMethod;
class CHttpURLResponse;

// What happens to one HTTP method. Every call runs on the worker thread that
// serves the method's connection, with no HTTP lock held. The method owns its
// delegate and releases it after the last call.
class IMethodDelegate {
public:
    // Just before the first attempt writes its request; may still change the URL
    // and the headers.
    virtual void willSendData(CHttpMethod* method) { (void)method; }
    // Part of the interface; the connection never calls it.
    virtual void didSendData(const CHttpMethod* method, unsigned char* data, unsigned int length) {
        (void)method, (void)data, (void)length;
    }
    // The reply head is complete.
    virtual void didReceiveResponse(const CHttpMethod* method, CHttpURLResponse& response) = 0;
    // A piece of the body, de-chunked and inflated.
    virtual void didReceiveData(const CHttpMethod* method, char* data, unsigned int length) = 0;
    // The body is complete.
    virtual void didFinishLoading(const CHttpMethod* method) = 0;
    // The method failed for good; text as httpErrorText, or the resolver's text.
    virtual void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) = 0;
    // An attempt failed and another follows on a new socket: drop what arrived.
    virtual void reConnectNotify(CHttpMethod* method) { (void)method; }
    // How the method lets its delegate go when it ends (on a worker, with no HTTP
    // lock held): a delegate that must be torn down under a lock of its own
    // takes it here.
    virtual void release() { delete this; }
    virtual ~IMethodDelegate() = default;
};

} // namespace GEngine
