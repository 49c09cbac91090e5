#pragma once
#include "FzClient/http/CHttpMethod.h"

namespace GEngine {

// An HTTP/1.1 POST.
class CPostMethod : public CHttpMethod {
public:
    explicit CPostMethod(const std::string& url);
};

} // namespace GEngine
