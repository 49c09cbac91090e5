/*
 * Hands the page to the shared web screen with the first option flag on, then opens the address.
 */
#include "IPhoneView/ChatWebView.h"

namespace GEngine {

ChatWebView::ChatWebView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address)
    : WebPageScreen(frame, kTitle, std::move(page), {true, false, false}) {
    openPage(address);
}

} // namespace GEngine
