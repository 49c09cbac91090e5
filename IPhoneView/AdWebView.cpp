/*
 * Hands the page to the shared web screen with all three option flags off, then opens the address.
 */
#include "IPhoneView/AdWebView.h"

namespace GEngine {

AdWebView::AdWebView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address)
    : WebPageScreen(frame, kTitle, std::move(page), {false, false, false}) {
    openPage(address);
}

} // namespace GEngine
