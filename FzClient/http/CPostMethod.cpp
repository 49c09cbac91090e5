/*
 * Builds a CHttpMethod fixed to POST and HTTP/1.1 from URL text.
 */
#include "FzClient/http/CPostMethod.h"

namespace GEngine {

CPostMethod::CPostMethod(const std::string& url) : CHttpMethod(METHOD_POST, CUrl(url), HTTP_VERSION_1_1) {}

} // namespace GEngine
