/*
 * Attaches the hosted view whichever comes first: one set before loading waits for loadView(), and
 * one set later is added at once.
 */
#include "IPhoneView/FarmViewController.h"

#include "AccessPlat/PlatCenter.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "IPhoneView/FarmView.h"

namespace GEngine {

void FarmViewController::setFarmView(std::shared_ptr<FarmView> view) {
    if (view == m_farmView) return;
    // Before loading, the old view was never attached by this controller, so there is nothing to
    // remove.
    if (m_farmView && isViewLoaded()) m_farmView->removeFromSuperview();
    m_farmView = std::move(view);
    if (m_farmView && isViewLoaded()) this->view()->addSubview(m_farmView);
}

void FarmViewController::loadView() {
    SKViewController::loadView();
    if (m_farmView) view()->addSubview(m_farmView);
}

bool FarmViewController::allowsOrientation(int orientation, int platType) {
    // Orientation 4 is refused here but accepted on other platform types; orientation 3 is
    // accepted on both paths.
    if (platType == OSInputRequest::kAppStorePlatform) return orientation == kLandscapeRight;
    return orientation == kLandscapeRight || orientation == kLandscapeLeft;
}

bool FarmViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
    return allowsOrientation(orientation, PlatCenter::shareCenter().platType());
}

} // namespace GEngine
