#pragma once
#include <memory>
#include <string>

#include "IPhoneView/WebPageScreen.h"

namespace GEngine {

// The bundled help page ("FAQ", exit code 7), shrunk to the screen's width.
class FAQView : public WebPageScreen {
public:
    static constexpr const char* kTitle = "FAQ";

    FAQView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address);
    const char* className() const override { return "FAQView"; }
};

} // namespace GEngine
