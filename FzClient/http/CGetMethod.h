#pragma once
#include "FzClient/http/CHttpMethod.h"

namespace GEngine {

// An HTTP/1.1 GET.
class CGetMethod : public CHttpMethod {
public:
    explicit CGetMethod(const char* url);
    explicit CGetMethod(const std::string& url);
};

} // namespace GEngine
