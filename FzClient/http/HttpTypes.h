#pragma once

namespace GEngine {

enum eMethodType { METHOD_GET = 0, METHOD_POST = 1 };

enum eHttpVersion { HTTP_VERSION_1_0 = 0, HTTP_VERSION_1_1 = 1 };

// Why a method failed for good, as handed to IMethodDelegate::didFailWithError.
enum eHttpError {
    HTTP_ERROR_HOST = 1,            // host name not resolved
    HTTP_ERROR_SOCKET = 2,          // socket not set up, or its connect not started
    HTTP_ERROR_CONNECT_TIMEOUT = 3, // "connect time out"
    HTTP_ERROR_RECV_TIMEOUT = 4,    // "recv time out"
    HTTP_ERROR_WRITE = 5,           // "write exp"
    HTTP_ERROR_READ = 6,            // "read exp"
    HTTP_ERROR_CONNECT = 7,         // "Connect exp"
    HTTP_ERROR_TOO_LARGE = 8,       // "body too large": the decoded body passed the method's cap
};

// The text that goes with an error (for 1, the text of resolver result 1).
const char* httpErrorText(eHttpError error);

} // namespace GEngine
