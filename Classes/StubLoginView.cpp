/*
 * Builds a one-button screen and runs at most one login at a time behind a covering wait layer. A
 * press raises m_bLogin, shows the wait and hands a callback to m_login; the result reaches
 * loginEnded, which either shows the error or posts the notification that asks for the game. After
 * a success the wait stays up until stopLoadGaemWait takes it down.
 */
#include "Classes/StubLoginView.h"

#include "Classes/TilloraAppDelegate.h"
#include "Platform/shellkit/SKActivityIndicator.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNotificationCenter.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

StubLoginView::StubLoginView(SKNotificationCenter& notifications, Login login, bool tryPlay)
    : m_notifications(notifications), m_login(std::move(login)), m_tryPlay(tryPlay) {}

void StubLoginView::loadView() {
    const double w = SKCanvas::kWidthPoints, h = SKCanvas::kHeightPoints;
    auto view = std::make_shared<SKView>(SKRect{0, 0, w, h});
    view->setBackgroundColor(SKColor::rgb(156, 222, 145));
    auto title = std::make_shared<SKLabel>(SKRect{0, 60, w, 40}, "Tillora");
    title->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    view->addSubview(title);
    auto enter = std::make_shared<SKButton>(SKRect{w / 2 - 70, h / 2, 140, 40});
    enter->setTitle(kEnterTitle);
    // Weak, because the screen's view holds the button and the button holds this action: a strong
    // pointer would close a cycle and the screen would never be freed.
    std::weak_ptr<SKViewController> self = weak_from_this();
    enter->addAction([self](SKButton&) {
        if (auto screen = std::static_pointer_cast<StubLoginView>(self.lock())) screen->enterPressed();
    });
    view->addSubview(enter);
    m_error = std::make_shared<SKLabel>(SKRect{10, h - 70, w - 20, 40});
    m_error->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    m_error->setNumberOfLines(2);
    view->addSubview(m_error);

    // Covers the screen, so it takes every touch while it shows.
    m_wait = std::make_shared<SKView>(SKRect{0, 0, w, h});
    m_wait->setBackgroundColor(SKColor{0, 0, 0, 0.6});
    m_spinner = std::make_shared<SKActivityIndicator>();
    m_spinner->setFrame({w / 2 - 18, h / 2 - 50, 37, 37});
    m_wait->addSubview(m_spinner);
    m_waitText = std::make_shared<SKLabel>(SKRect{0, h / 2, w, 30});
    m_waitText->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    m_waitText->setTextColor(SKColor::white());
    m_wait->addSubview(m_waitText);
    m_wait->setHidden(true);
    view->addSubview(m_wait);
    setView(view);
}

void StubLoginView::showWait(const char* text) {
    // Called for its effect: the labels and the spinner are null until loadView has run, and
    // startLoadGameWait may come before anything else has asked for the view.
    view();
    m_waitText->setText(text);
    m_wait->setHidden(false);
    m_spinner->startAnimating();
}

void StubLoginView::enterPressed() {
    if (m_bLogin || !m_login) return;
    // Raised before m_login is called, since the reply may come inside that call; raised
    // afterwards, it would undo loginEnded's reset and block every later press.
    m_bLogin = true;
    m_error->setText("");
    showWait(kLoggingIn);
    std::weak_ptr<SKViewController> self = weak_from_this();
    // A reply for a screen that is gone is dropped.
    m_login([self](bool ok, const std::string& error) {
        if (auto screen = std::static_pointer_cast<StubLoginView>(self.lock())) screen->loginEnded(ok, error);
    });
}

void StubLoginView::loginEnded(bool ok, const std::string& error) {
    m_bLogin = false;
    if (!ok) {
        hideWait();
        m_error->setText(error.empty() ? "登录失败" : error);
        return;
    }
    // The wait is not hidden here, so the button stays covered while the game loads.
    m_notifications.post(TilloraAppDelegate::kLoginToGameNotify);
}

void StubLoginView::startLoadGameWait() { showWait(kEntering); }

void StubLoginView::stopLoadGaemWait() {
    view();
    hideWait();
}

void StubLoginView::hideWait() {
    m_wait->setHidden(true);
    // A spinner left turning redraws the screen under the game every frame.
    m_spinner->stopAnimating();
}

} // namespace GEngine
