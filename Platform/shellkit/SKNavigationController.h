#pragma once
#include <memory>
#include <vector>

#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

class SKNavigationBar;
class SKNavigationItem;

// A stack of screens. A push shows the new screen sliding in from the right, a
// pop the one below coming back from the left; each takes kSeconds when animated.
// A popped controller is held until its transition has ended, then let go (freed
// when nothing else holds it). The bar is hidden unless asked for; when shown it
// carries the top screen's title and a back button.
class SKNavigationController : public SKViewController {
public:
    static constexpr double kSeconds = 0.35;

    explicit SKNavigationController(std::shared_ptr<SKViewController> root);
    ~SKNavigationController() override;

    void pushViewController(std::shared_ptr<SKViewController> controller, bool animated);
    // The popped controller, or null at the root.
    std::shared_ptr<SKViewController> popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    SKViewController* topViewController() const;
    const std::vector<std::shared_ptr<SKViewController>>& viewControllers() const { return m_stack; }
    // Popped controllers still in their transition.
    size_t leavingCount() const { return m_leaving.size(); }

    void setNavigationBarHidden(bool hidden);
    bool navigationBarHidden() const { return m_barHidden; }

protected:
    void viewDidLoad() override;

private:
    void show(SKViewController& incoming, SKViewController* outgoing, bool animated, bool forward,
              std::shared_ptr<SKViewController> leaving);
    void updateBar();
    double contentTop() const;

    std::vector<std::shared_ptr<SKViewController>> m_stack;
    std::vector<std::shared_ptr<SKViewController>> m_leaving;
    std::shared_ptr<SKNavigationBar> m_bar;
    std::shared_ptr<SKNavigationItem> m_barItem;
    bool m_barHidden = true;
};

} // namespace GEngine
