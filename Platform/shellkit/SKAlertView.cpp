/*
 * Shows a message box with buttons and reports which one was chosen. show() hands the alert to the
 * application, build() lays out the dimmed background and the box, and a button or key ends in
 * dismissWithClickedButtonIndex(). That tells the host first, then the delegate, then onClicked.
 * An alert is good for one use, since m_done is never cleared here, and it must be owned by a
 * shared_ptr because showing, building and dismissing all take pointers to itself.
 */
#include "Platform/shellkit/SKAlertView.h"

#include <algorithm>

#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKText.h"
#include "Platform/shellkit/ISKViewHost.h"

namespace GEngine {

namespace {
constexpr double kBoxWidth = 284;
constexpr double kButtonHeight = 36;
constexpr double kPad = 12;
}  // namespace

SKAlertView::SKAlertView(const std::string& title, const std::string& message,
                         std::weak_ptr<SKAlertViewDelegate> delegate, const std::string& cancelTitle,
                         const std::vector<std::string>& otherTitles)
    : m_title(title), m_message(message), m_delegate(std::move(delegate)) {
    // Cancel, when present, is always index 0 and the others follow; without it the first other
    // title is 0. Empty titles are dropped and take no index: "No" with {"", "Yes"} gives 0 and 1.
    if (!cancelTitle.empty()) {
        m_hasCancel = true;
        m_buttonTitles.push_back(cancelTitle);
    }
    for (const auto& t : otherTitles)
        if (!t.empty()) m_buttonTitles.push_back(t);
}

const std::string& SKAlertView::buttonTitleAtIndex(int index) const {
    // Static, so the returned reference stays valid for an index out of range.
    static const std::string none;
    return index >= 0 && index < numberOfButtons() ? m_buttonTitles[static_cast<size_t>(index)] : none;
}

void SKAlertView::show() {
    // An alert already visible or already dismissed is not presented again.
    if (m_visible || m_done) return;
    if (SKApplication* app = SKApplication::shared())
        app->presentAlert(std::static_pointer_cast<SKAlertView>(shared_from_this()));
}

void SKAlertView::dismissWithClickedButtonIndex(int index) {
    if (m_done) return;
    // Set before anyone is told, so a dismissal from inside the callbacks returns at once and the
    // choice is reported once.
    m_done = true;
    // Leaving the host may drop the last other reference; this one keeps the alert alive for the
    // delegate and onClicked.
    std::shared_ptr<SKView> keep = shared_from_this();
    // Shown, it is in the window's tree; queued, the application finds the window.
    if (ISKViewHost* w = window())
        w->alertDismissed(this);
    else if (SKApplication* app = SKApplication::shared())
        app->alertDismissed(this);
    // The delegate is held weakly, so one that is already gone is skipped.
    if (auto delegate = m_delegate.lock()) delegate->alertViewClickedButtonAtIndex(*this, index);
    if (onClicked) onClicked(*this, index);
}

bool SKAlertView::keyDown(e_SKKey key, int) {
    // Escape is the cancel button; Return the last button, as the default one.
    if (key == SK_KEY_ESCAPE && m_hasCancel) {
        dismissWithClickedButtonIndex(0);
        return true;
    }
    // With cancel as the only button, Return picks it too, as index 0.
    if (key == SK_KEY_RETURN && numberOfButtons() > 0) {
        dismissWithClickedButtonIndex(numberOfButtons() - 1);
        return true;
    }
    return false;
}

void SKAlertView::build(const SKRect& windowBounds) {
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    // The alert covers the whole window, and its translucent black dims what lies behind the box.
    setFrame(windowBounds);
    setBackgroundColor(SKColor{0, 0, 0, 0.4});
    const double inner = kBoxWidth - 2 * kPad;
    const double titleH = m_title.empty() ? 0 : SKText::sizeWithFont(m_title, SKFont::boldSystem(17), inner).height;
    SKText::Style messageStyle;
    messageStyle.font = SKFont::system(15);
    messageStyle.align = SK_TEXT_ALIGN_CENTER;
    // Caps a long message so that the title and a row of buttons still have room.
    const double maxMessage = windowBounds.height - 140;
    const double messageH =
        m_message.empty() ? 0 : std::min(maxMessage, SKText::measure(m_message, messageStyle, inner).height);
    const int n = numberOfButtons();
    // One or two buttons share a row, three or more are stacked, and none take no space.
    const int rows = n <= 2 ? (n ? 1 : 0) : n;
    // Must add up the same steps as y below. A title of 20, a message of 40 and two buttons give
    // 12 + 20 + 6 + 40 + 12 + 44 + 4 = 138.
    const double boxH = kPad + titleH + (titleH ? 6 : 0) + messageH + kPad + rows * (kButtonHeight + 8) + 4;
    auto box = std::make_shared<SKView>(
        SKRect{(windowBounds.width - kBoxWidth) / 2, std::max(4.0, (windowBounds.height - boxH) / 2), kBoxWidth, boxH});
    box->setBackgroundColor(SKColor{0.05, 0.12, 0.32, 0.92});
    box->setCornerRadius(10);
    addSubview(box);
    double y = kPad;
    if (titleH) {
        auto title = std::make_shared<SKLabel>(SKRect{kPad, y, inner, titleH}, m_title);
        title->setFont(SKFont::boldSystem(17));
        title->setTextColor(SKColor::white());
        title->setTextAlignment(SK_TEXT_ALIGN_CENTER);
        box->addSubview(title);
        y += titleH + 6;
    }
    if (messageH) {
        auto message = std::make_shared<SKLabel>(SKRect{kPad, y, inner, messageH}, m_message);
        message->setFont(SKFont::system(15));
        message->setTextColor(SKColor::white());
        message->setTextAlignment(SK_TEXT_ALIGN_CENTER);
        // Zero lifts the line limit, so the label can wrap as the measurement assumed.
        message->setNumberOfLines(0);
        box->addSubview(message);
        y += messageH;
    }
    y += kPad;
    // The alert owns its buttons through the box, so a shared pointer in their actions would form
    // a cycle and never be freed.
    const std::weak_ptr<SKView> self = weak_from_this();
    for (int i = 0; i < n; ++i) {
        SKRect r;
        if (n <= 2) {
            // The inner width is 284 - 24 = 260: one button gets all of it, two get 126 each with
            // 8 between them.
            const double w = (inner - (n - 1) * 8) / n;
            r = {kPad + i * (w + 8), y, w, kButtonHeight};
        } else {
            r = {kPad, y + i * (kButtonHeight + 8), inner, kButtonHeight};
        }
        auto button = std::make_shared<SKButton>(r, SK_BUTTON_ROUNDED_RECT);
        button->setTitle(m_buttonTitles[static_cast<size_t>(i)]);
        button->addAction([self, i](SKButton&) {
            // The lock also holds the alert for the length of the click. The cast is needed
            // because the pointer is typed as the base view.
            if (auto alert = self.lock()) static_cast<SKAlertView*>(alert.get())->dismissWithClickedButtonIndex(i);
        });
        box->addSubview(button);
    }
}

} // namespace GEngine
