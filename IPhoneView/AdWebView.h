#pragma once
#include <memory>
#include <string>

#include "IPhoneView/WebPageScreen.h"

namespace GEngine {

// The promotion page ("宣传", exit code 14): every link loads as it is.
class AdWebView : public WebPageScreen {
public:
    static constexpr const char* kTitle = "宣传";

    AdWebView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address);
    const char* className() const override { return "AdWebView"; }
};

} // namespace GEngine
