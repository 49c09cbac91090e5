/*
 * Gives the fixed text for each HTTP failure code, as string literals that the caller must not
 * free.
 */
#include "FzClient/http/HttpTypes.h"

namespace GEngine {

const char* httpErrorText(eHttpError error) {
    switch (error) {
    case HTTP_ERROR_HOST: return "get host error";
    case HTTP_ERROR_SOCKET: return "";
    case HTTP_ERROR_CONNECT_TIMEOUT: return "connect time out";
    case HTTP_ERROR_RECV_TIMEOUT: return "recv time out";
    case HTTP_ERROR_WRITE: return "write exp";
    case HTTP_ERROR_READ: return "read exp";
    case HTTP_ERROR_CONNECT: return "Connect exp";
    case HTTP_ERROR_TOO_LARGE: return "body too large";
    }
    // Reached only by a value outside the enum, so the result is never null.
    return "";
}

} // namespace GEngine
