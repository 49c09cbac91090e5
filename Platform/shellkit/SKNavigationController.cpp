/*
 * Keeps a stack of controllers and shows the last one's view inside its own. Push and pop change
 * m_stack first and then call show, which runs the will-callbacks, swaps the views, refreshes the
 * bar and starts the slide; the did-callbacks follow when that ends, or at once without animation.
 * Until the view has loaded, only the stack changes. The controller must be owned by a shared_ptr,
 * because the end of a transition and the back button reach it through weak_from_this.
 */
#include "Platform/shellkit/SKNavigationController.h"

#include <algorithm>

#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

SKNavigationController::SKNavigationController(std::shared_ptr<SKViewController> root) {
    if (root) {
        root->m_navigation = this;
        m_stack.push_back(std::move(root));
    }
}

SKNavigationController::~SKNavigationController() {
    // m_navigation is a raw pointer, and a controller may be held elsewhere after this one has
    // gone, so it is cleared in both lists.
    for (auto& c : m_stack) c->m_navigation = nullptr;
    for (auto& c : m_leaving) c->m_navigation = nullptr;
}

void SKNavigationController::viewDidLoad() {
    if (!m_stack.empty()) {
        // The top of the stack, which need not be the root: pushes made before loading only added
        // to m_stack.
        SKViewController& root = *m_stack.back();
        view()->addSubview(root.view());
    }
    updateBar();
}

double SKNavigationController::contentTop() const { return m_barHidden ? 0 : 44; }

SKViewController* SKNavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

void SKNavigationController::show(SKViewController& incoming, SKViewController* outgoing, bool animated, bool forward,
                                  std::shared_ptr<SKViewController> leaving) {
    const std::shared_ptr<SKView>& container = view();
    const std::shared_ptr<SKView>& in = incoming.view();
    if (outgoing) outgoing->viewWillDisappear(animated);
    incoming.viewWillAppear(animated);
    if (outgoing && outgoing->isViewLoaded()) outgoing->view()->removeFromSuperview();
    // updateBar puts a shown bar last among the subviews, so size() - 1 places the screen just
    // below it. With the bar alone left after the removal above, the index is 0.
    container->insertSubview(in, m_bar && !m_barHidden ? container->subviews().size() - 1 : container->subviews().size());
    updateBar();
    // Both controllers are reached by weak handles: the stack may change before
    // the transition ends.
    std::weak_ptr<SKViewController> weakIn = incoming.shared_from_this();
    std::weak_ptr<SKViewController> weakOut = outgoing ? outgoing->weak_from_this() : std::weak_ptr<SKViewController>();
    std::weak_ptr<SKViewController> self = weak_from_this();
    // Only compared with the entries of m_leaving, never followed.
    SKViewController* leavingRaw = leaving.get();
    // Listed before finish can run: without animation it is called within this method and must
    // find the entry.
    if (leaving) m_leaving.push_back(std::move(leaving));
    auto finish = [weakIn, weakOut, self, leavingRaw, animated] {
        if (auto out = weakOut.lock()) out->viewDidDisappear(animated);
        if (auto in = weakIn.lock()) in->viewDidAppear(animated);
        if (!leavingRaw) return;
        if (auto nav = std::static_pointer_cast<SKNavigationController>(self.lock())) {
            auto& list = nav->m_leaving;
            auto it = std::find_if(list.begin(), list.end(), [leavingRaw](const auto& c) { return c.get() == leavingRaw; });
            if (it != list.end()) {
                // Let go outside the list: its destructor may touch the stack.
                std::shared_ptr<SKViewController> gone = std::move(*it);
                list.erase(it);
                gone->m_navigation = nullptr;
            }
        }
    };
    if (animated)
        container->beginTransition(SK_TRANSITION_PUSH, forward ? SK_SIDE_FROM_RIGHT : SK_SIDE_FROM_LEFT, kSeconds, finish);
    else
        finish();
}

void SKNavigationController::pushViewController(std::shared_ptr<SKViewController> controller, bool animated) {
    // A controller can be on the stack only once; pushing it again does nothing.
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end()) return;
    controller->m_navigation = this;
    SKViewController* outgoing = topViewController();
    m_stack.push_back(controller);
    if (!isViewLoaded()) return;  // shown when the stack's view loads
    show(*controller, outgoing, animated, true, nullptr);
}

std::shared_ptr<SKViewController> SKNavigationController::popViewControllerAnimated(bool animated) {
    if (m_stack.size() < 2) return nullptr;
    std::shared_ptr<SKViewController> popped = m_stack.back();
    m_stack.pop_back();
    if (!isViewLoaded()) {
        popped->m_navigation = nullptr;
        return popped;
    }
    show(*m_stack.back(), popped.get(), animated, false, popped);
    return popped;
}

void SKNavigationController::popToRootViewControllerAnimated(bool animated) {
    if (m_stack.size() < 2) return;
    // The ones between leave at once; the top one with the transition.
    std::shared_ptr<SKViewController> top = m_stack.back();
    m_stack.pop_back();
    // From root, A, B, C the stack becomes root, C, and the pop below then goes from C to root. A
    // and B get no appearance callbacks here.
    while (m_stack.size() > 1) {
        m_stack.back()->m_navigation = nullptr;
        m_stack.pop_back();
    }
    m_stack.push_back(top);
    popViewControllerAnimated(animated);
}

void SKNavigationController::setNavigationBarHidden(bool hidden) {
    m_barHidden = hidden;
    if (isViewLoaded()) updateBar();
}

void SKNavigationController::updateBar() {
    if (!isViewLoaded()) return;
    if (m_barHidden) {
        if (m_bar) m_bar->setHidden(true);
    } else {
        if (!m_bar) {
            m_bar = std::make_shared<SKNavigationBar>(SKRect{0, 0, view()->frame().width, SKNavigationBar::kHeight});
            m_barItem = std::make_shared<SKNavigationItem>();
        }
        view()->addSubview(m_bar);  // on top
        m_bar->setHidden(false);
        SKViewController* top = topViewController();
        // A fresh item on each update: the title is copied here, so a later change of it shows
        // only at the next update.
        m_barItem = std::make_shared<SKNavigationItem>(top ? top->title() : std::string());
        if (m_stack.size() > 1) {
            // Weak, because this controller owns the bar, whose item owns this closure; a strong
            // handle would keep them all alive.
            std::weak_ptr<SKViewController> self = weak_from_this();
            m_barItem->setLeftBarButtonItem(std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [self] {
                if (auto nav = std::static_pointer_cast<SKNavigationController>(self.lock()))
                    nav->popViewControllerAnimated(true);
            }));
        }
        m_bar->setItems({m_barItem});
    }
    // Screens sit below a shown bar.
    const double top = contentTop();
    // Only y changes, to 44 under a shown bar and 0 without one; the height stays as it was.
    for (auto& c : m_stack)
        if (c->isViewLoaded() && c->view()->superview() == view().get()) {
            SKRect f = c->view()->frame();
            f.y = top;
            c->view()->setFrame(f);
        }
}

} // namespace GEngine
