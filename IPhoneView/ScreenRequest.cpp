/*
 * Builds a request on the heap, ties its delegate to one screen and the main queue, and returns it
 * unstarted as a raw pointer.
 */
#include "IPhoneView/ScreenRequest.h"

#include <memory>

#include "FzClient/protocol/OSInputRequest.h"
#include "IPhoneView/FarmView.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "Platform/shellkit/SKApplication.h"

namespace GEngine {

OSInputRequest* screenRequest(FarmView& screen) {
    SKApplication* app = SKApplication::shared();
    if (!app) return nullptr;
    // Shares the screen's ownership but points at its IRequestScreen base, so weak references made
    // from it expire with the screen. The screen must already be owned by a shared_ptr.
    std::shared_ptr<IRequestScreen> self(screen.shared_from_this(), static_cast<IRequestScreen*>(&screen));
    auto* request = new OSInputRequest;
    request->setDelegate(new FarmViewDelegate(self, app->mainQueue()));
    return request;
}

} // namespace GEngine
