/*
 * Builds a bare screen with a name and a back button, and tells the game through a notification
 * when the screen is closed. The notification centre is held by reference, so it must outlive the
 * screen.
 */
#include "IPhoneView/PlaceholderScreen.h"

#include <memory>

#include "IPhoneView/EAGLView.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

PlaceholderScreen::PlaceholderScreen(const std::string& screenName, SKNotificationCenter& notifications)
    : m_name(screenName), m_notifications(notifications) {
    setTitle(screenName);
}

void PlaceholderScreen::loadView() {
    const double w = SKCanvas::kWidthPoints, h = SKCanvas::kHeightPoints;
    auto view = std::make_shared<SKView>(SKRect{0, 0, w, h});
    view->setBackgroundColor(SKColor::groupTableBackground());
    // Label and button sit around the middle: at a height of 320 the label spans y 120 to 150 and
    // the button 170 to 206.
    auto name = std::make_shared<SKLabel>(SKRect{20, h / 2 - 40, w - 40, 30}, m_name);
    name->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    view->addSubview(name);
    auto back = std::make_shared<SKButton>(SKRect{w / 2 - 50, h / 2 + 10, 100, 36});
    back->setTitle(kBackTitle);
    // The controller outlives its button's action only while it is on the stack.
    std::weak_ptr<SKViewController> self = weak_from_this();
    back->addAction([self](SKButton&) {
        // The button belongs to this controller's view, so a strong pointer here would form a
        // cycle and keep both alive.
        if (auto screen = std::static_pointer_cast<PlaceholderScreen>(self.lock())) screen->cancelAction();
    });
    view->addSubview(back);
    setView(view);
}

void PlaceholderScreen::cancelAction() {
    // Held for the pop, which lets go of the stack's reference.
    std::shared_ptr<SKViewController> keep = shared_from_this();
    if (SKNavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
    // Sent after the pop, and also when there is no navigation controller.
    m_notifications.post(EAGLView::kIPhoneToGameNotify);
}

} // namespace GEngine
