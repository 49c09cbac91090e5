/*
 * Builds the bar, the wait view and the alerts that native screens share. The back button and the
 * first button of a choice alert both close the screen through cancelAction(), which pops the
 * hosting controller and then resumes the game unless another native screen lies below. The
 * controller is held weakly because it holds this view.
 */
#include "IPhoneView/FarmView.h"

#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/ISKViewHost.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

namespace {

// A controller whose view holds a native screen (a FarmViewController's).
bool hostsScreen(SKViewController& controller) {
    // A controller with no loaded view counts as hosting none. Only direct subviews are searched,
    // which is where FarmViewController adds its view.
    if (!controller.isViewLoaded()) return false;
    for (const std::shared_ptr<SKView>& v : controller.view()->subviews())
        if (dynamic_cast<FarmView*>(v.get())) return true;
    return false;
}

} // namespace

FarmView::FarmView(const SKRect& frame, const std::string& title) : SKView(frame) {
    setBackgroundColor(SKColor::groupTableBackground());
    initNavigateBar(title);
}

FarmView::~FarmView() = default;

void FarmView::initNavigateBar(const std::string& title) {
    m_item = std::make_shared<SKNavigationItem>(title);
    // The bar lives in this view's subviews: it cannot outlive the view.
    m_item->setLeftBarButtonItem(
        std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [this] { cancelAction(); }));
    m_bar = std::make_shared<SKNavigationBar>(SKRect{0, 0, frame().width, SKNavigationBar::kHeight});
    m_bar->setItems({m_item});
    addSubview(m_bar);
}

// The pointer is good only while something else holds the controller; it is null once the
// controller is gone.
SKViewController* FarmView::controller() const { return m_controller.lock().get(); }

void FarmView::cancelAction() {
    // The pop may free the controller and with it the last other reference to this view, so one is
    // kept until the method returns.
    std::shared_ptr<SKView> keep = shared_from_this();
    if (ISKViewHost* host = window()) host->resignFocus();
    bool overScreen = false;
    if (std::shared_ptr<SKViewController> host = m_controller.lock()) {
        if (SKNavigationController* nav = host->navigationController()) {
            // A second back while the screen slides out must not close the one below.
            if (nav->topViewController() != host.get()) return;
            const auto& stack = nav->viewControllers();
            // Read before the pop changes the stack. With game, A, B and B closing, size - 2 is A,
            // a native screen, so nothing is posted; with game, A it is the game's controller and
            // the notification goes out.
            overScreen = stack.size() >= 2 && hostsScreen(*stack[stack.size() - 2]);
            nav->popViewControllerAnimated(true);
        }
    }
    // A screen pushed from another native screen leads back to that one; the
    // game goes on only when the last of them leaves.
    if (overScreen) return;
    // Also reached with no controller or navigation stack, so such a screen still resumes the
    // game.
    if (SKApplication* app = SKApplication::shared()) app->notifications().post(kToGameNotification);
}

void FarmView::startActiveView(const std::string& tip) {
    if (!m_ActiveView) {
        m_ActiveView = std::make_shared<WaitView>(SK_ACTIVITY_WHITE_LARGE, tip);
        const SKRect b = bounds();
        // Half the space left over on each axis goes before the wait view, which centres it.
        m_ActiveView->setFrame({(b.width - WaitView::kWidth) / 2, (b.height - WaitView::kHeight) / 2, WaitView::kWidth,
                                WaitView::kHeight});
        addSubview(m_ActiveView);
    }
    m_ActiveView->startAnimateWithEgnoreEvent();
}

void FarmView::stopActionView() {
    if (m_ActiveView) m_ActiveView->stopAnimating();
}

void FarmView::successTip(const std::string& message) { showChoice(message, "回到游戏", "取消"); }

std::shared_ptr<SKAlertView> FarmView::showChoice(const std::string& message, const std::string& first,
                                                  const std::string& second) {
    // The wait blocks events, so it has to end before the alert can be answered.
    stopActionView();
    // Shares ownership with the view but points at its delegate base. Kept weakly, it lets the
    // screen be freed while the alert is still open.
    std::weak_ptr<SKAlertViewDelegate> self =
        std::shared_ptr<SKAlertViewDelegate>(shared_from_this(), static_cast<SKAlertViewDelegate*>(this));
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, message, self, first, std::vector<std::string>{second});
    alert->show();
    return alert;
}

void FarmView::alertViewClickedButtonAtIndex(SKAlertView&, int index) {
    // Index 0 is the first button; another index leaves the screen open.
    if (index == 0) cancelAction();
}

void FarmView::showErrorTip(const std::string& message) {
    stopActionView();
    // With no delegate, the button's answer goes nowhere and the screen stays.
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, message, std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
}

// The code is ignored here; a derived screen can override this to act on it.
void FarmView::showErrorTipWithArgs(const std::string& message, int) { showErrorTip(message); }

std::string FarmView::dumpText() const { return m_item->title(); }

} // namespace GEngine
