/*
 * A web page screen that opens the given address as soon as it is constructed.
 */
#include "IPhoneView/FAQView.h"

namespace GEngine {

FAQView::FAQView(const SKRect& frame, std::unique_ptr<IWebView> page, const std::string& address)
    : WebPageScreen(frame, kTitle, std::move(page), {false, true, false}) {
    openPage(address);
}

} // namespace GEngine
