#pragma once
#include <memory>

#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

class FarmView;

// Hosts one FarmView on the navigation stack; holds it.
class FarmViewController : public SKViewController {
public:
    // Interface orientations as the phone numbers them.
    static constexpr int kLandscapeRight = 3;
    static constexpr int kLandscapeLeft = 4;

    const std::shared_ptr<FarmView>& farmView() const { return m_farmView; }
    void setFarmView(std::shared_ptr<FarmView> view);

    // The store platform's build (type 10002) turns only to landscape right; the
    // others to either landscape side.
    static bool allowsOrientation(int orientation, int platType);
    // The same for the platform type chosen now.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const;

protected:
    void loadView() override;

private:
    std::shared_ptr<FarmView> m_farmView;
};

} // namespace GEngine
