/*
 * Shows an editable message with a note below it and sends the text to the number given by
 * setPhone. sendAction checks the input, puts up the wait view and posts the real work to the main
 * queue; send then shows an error or a choice alert, whose first button leads to closeAction. The
 * posted tasks hold the view weakly and do nothing once it is gone.
 */
#include "IPhoneView/SMSView.h"

#include "IPhoneView/SmsInvitation.h"
#include "IPhoneView/Transitions.h"
#include "Platform/services/ISmsSender.h"
#include "Platform/shellkit/ISKViewHost.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKTextView.h"

namespace GEngine {

namespace {

constexpr double kBoxWidth = 450;
constexpr TransitionSubtype kFromBottom = 2;

} // namespace

SMSView::SMSView(const SKRect& frame, std::shared_ptr<ISmsSender> sender, const std::string& invitation,
                 const std::string& note)
    : FarmView(frame, kTitle), m_sender(std::move(sender)) {
    // Centres the box: a frame width of 480 leaves 15 on each side.
    const double left = (frame.width - kBoxWidth) / 2;
    m_TextView = std::make_shared<SKTextView>(SKRect{left, 54, kBoxWidth, 60});
    m_TextView->setFont(SKFont::system(14));
    m_TextView->setText(invitation);
    addSubview(m_TextView);

    auto label = std::make_shared<SKLabel>(SKRect{left, 119, kBoxWidth, 48}, note);
    label->setFont(SKFont::system(12));
    label->setNumberOfLines(2);
    label->setLineBreakMode(SK_LINE_BREAK_WORD_WRAP);
    label->setBackgroundColor(SKColor::clear());
    addSubview(label);

    // This screen's back uncovers the list instead of leaving for the game.
    m_navigateItem()->setLeftBarButtonItem(
        std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [this] { closeAction(); }));
    m_navigateItem()->setRightBarButtonItem(
        std::make_shared<SKBarButtonItem>("提交", SK_BAR_BUTTON_BORDERED, [this] { sendAction(); }));
}

void SMSView::sendAction() {
    ISKViewHost* host = window();
    // Focus is given up only when the message box has it, so another view's focus is left alone.
    if (host && host->focused() == m_TextView.get()) host->resignFocus();
    // An empty number gets the same tip as an empty text, so setPhone has to be called before the
    // player submits.
    if (m_TextView->text().empty() || m_number.empty()) return showErrorTip(SmsInvitation::kTextEmpty);
    SKApplication* app = SKApplication::shared();
    // Tested before the wait view goes up: without a queue no send would follow it.
    if (!app) return;
    startActiveView(SmsInvitation::kTextSending);
    std::weak_ptr<SKView> self = weak_from_this();
    // Text and number are read when the delay is over, in send, not at the moment of the tap.
    app->mainQueue().postDelayed(kSendDelay, [self] {
        if (auto view = std::static_pointer_cast<SMSView>(self.lock())) view->send();
    });
}

void SMSView::send() {
    const tag_sms_outcome outcome = SmsInvitation::send(*m_sender, m_number, m_TextView->text());
    if (!outcome.sent) return showErrorTip(outcome.message);
    // Kept so that the click handler can tell this alert from others the screen shows.
    m_sentAlert = showChoice(outcome.message, "返回", "取消");
}

void SMSView::alertViewClickedButtonAtIndex(SKAlertView& alert, int index) {
    // The alert is matched by identity: button 0 of another alert does not close the screen
    // through this line.
    if (&alert == m_sentAlert.get() && index == 0) closeAction();
}

void SMSView::closeAction() {
    // The view stays in place until the transition ends, so a second call is possible; without the
    // flag it would start another reveal and queue another removal.
    if (m_closing) return;
    m_closing = true;
    stopActionView();
    if (SKView* list = superview()) animateReveal(kFromBottom, *list);
    setHidden(true);
    SKApplication* app = SKApplication::shared();
    // With no queue to wait on, the view is removed at once.
    if (!app) return removeFromSuperview();
    // Held by the list only: a list closed meanwhile took it along.
    std::weak_ptr<SKView> self = weak_from_this();
    app->mainQueue().postDelayed(Transitions::kSeconds, [self] {
        // The locked pointer keeps the view alive until its own removal has returned.
        if (auto view = self.lock()) view->removeFromSuperview();
    });
}

} // namespace GEngine
