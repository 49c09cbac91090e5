/*
 * Both constructors turn the text into a CUrl and fix GET and HTTP/1.1.
 */
#include "FzClient/http/CGetMethod.h"

namespace GEngine {

CGetMethod::CGetMethod(const char* url) : CHttpMethod(METHOD_GET, CUrl(url), HTTP_VERSION_1_1) {}
CGetMethod::CGetMethod(const std::string& url) : CHttpMethod(METHOD_GET, CUrl(url), HTTP_VERSION_1_1) {}

} // namespace GEngine
