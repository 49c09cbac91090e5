/*
 * Lets the player type a short text or take a canned one, and sends it by the request that fits
 * the screen's type. The canned line is picked from the application clock and laid out beside the
 * button that changes it; touching it copies it into the field unless the field is being edited.
 * Submitting ends editing, applies the local rules and only then asks for a request, so a refused
 * text never reaches the network.
 */
#include "IPhoneView/LeaveMesView.h"

#include <cmath>
#include <cstdint>

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/ScreenRequest.h"
#include "Platform/shellkit/ISKClock.h"
#include "Platform/shellkit/ISKViewHost.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKTextView.h"

namespace GEngine {

namespace {

constexpr double kBoxWidth = 440;
constexpr double kFontSize = 14;
constexpr double kLabelY = 125;
constexpr double kNextWidth = 80, kNextHeight = 30;
// Between the canned message and "换一条", so a long message never runs under it.
constexpr double kLabelGap = 10;

// Fractions of a second are dropped, so 12.9 counts as 12. Without an application the result is 0,
// which gives a fixed pick.
int64_t applicationSeconds() {
    SKApplication* app = SKApplication::shared();
    return app ? static_cast<int64_t>(std::floor(app->clock().now())) : 0;
}

} // namespace

LeaveMesView::LeaveMesView(const SKRect& frame, e_leave_type type)
    : FarmView(frame, LeaveMessageRules::title(type)),
      m_eLeaveType(type),
      messArray(LeaveMessageRules::cannedMessages()) {
    const double w = frame.width;
    const double left = (w - kBoxWidth) / 2;

    m_TextView = std::make_shared<SKTextView>(SKRect{left + 10, 55, 420, 65});
    m_TextView->setFont(SKFont::system(kFontSize));
    m_TextView->setTag(kTextTag);
    // The filter judges the text as it stands before the change, so one long insertion can still
    // pass 30 units; checkMessage applies the full limit on submit.
    m_TextView->shouldChangeText = [this](SKRange, const std::string& replacement) {
        return LeaveMessageRules::typingAllowed(m_TextView->text(), replacement);
    };
    m_TextView->didBeginEditing = [this] { m_bEdit = true; };
    m_TextView->didEndEditing = [this] { m_bEdit = false; };
    addSubview(m_TextView);

    m_nextButton = std::make_shared<SKButton>(
        SKRect{(w + kBoxWidth) / 2 - kNextWidth, kLabelY, kNextWidth, kNextHeight});
    m_nextButton->setTitle(kNextTitle);
    m_nextButton->addAction([this](SKButton&) { nextAction(); });
    addSubview(m_nextButton);

    m_RandomLabel = std::make_shared<SKLabel>(SKRect{left + 20, kLabelY, 0, 0});
    m_RandomLabel->setNumberOfLines(4);
    m_RandomLabel->setLineBreakMode(SK_LINE_BREAK_WORD_WRAP);
    m_RandomLabel->setFont(SKFont::system(kFontSize));
    m_RandomLabel->setBackgroundColor(SKColor::clear());
    addSubview(m_RandomLabel);

    m_navigateItem()->setRightBarButtonItem(
        std::make_shared<SKBarButtonItem>(kSubmitTitle, SK_BAR_BUTTON_BORDERED, [this] { sendAction(); }));

    // This has to come after the button and the label are made, because the label's width is
    // measured up to the button.
    nextAction();
    m_RandomLabel->setText(createRandomMess());
}

// The second is the only seed, so two presses within the same second show the same message. The
// empty test is needed because cannedIndex answers 0 for an empty list too.
std::string LeaveMesView::createRandomMess() const {
    if (messArray.empty()) return std::string();
    return messArray[LeaveMessageRules::cannedIndex(messArray.size(), applicationSeconds())];
}

void LeaveMesView::nextAction() {
    const SKRect at = m_RandomLabel->frame();
    // In a frame 480 wide the label starts at 40 and the button at 380, which leaves 380 - 10 - 40
    // = 330 for the text.
    const double width = m_nextButton->frame().x - kLabelGap - at.x;
    m_RandomLabel->setText(createRandomMess());
    // The tall temporary frame gives the text room to wrap at this width while it is measured. The
    // height is then rounded up so that the last line keeps its full height.
    m_RandomLabel->setFrame({at.x, at.y, width, 5000});
    const SKSize size = m_RandomLabel->textSize();
    m_RandomLabel->setFrame({at.x, at.y, width, std::ceil(size.height)});
}

void LeaveMesView::endEditing() {
    ISKViewHost* host = window();
    // Focus is given up only when this text view holds it, so another focused view is left alone.
    // The host is null while the screen is in no window.
    if (host && host->focused() == m_TextView.get()) host->resignFocus();
    m_bEdit = false;
}

void LeaveMesView::touchEnded(SKPoint p, bool inside) {
    FarmView::touchEnded(p, inside);
    // The flag must be read before endEditing clears it. A touch on the canned line during typing
    // therefore only ends the editing, and the next one copies the text.
    if (!m_bEdit && m_RandomLabel->frame().contains(p)) m_TextView->setText(m_RandomLabel->text());
    endEditing();
}

void LeaveMesView::sendAction() {
    endEditing();
    const std::string text = m_TextView->text();
    const std::string refusal = LeaveMessageRules::checkMessage(text);
    if (!refusal.empty()) return showErrorTip(refusal);

    // Without a request the method leaves before the progress view starts, so no waiting display
    // is left with nothing to end it.
    OSInputRequest* request = screenRequest(*this);
    if (!request) return;
    startActiveView(kSending);
    switch (m_eLeaveType) {
    case LEAVE_TYPE_MESSAGE: {
        unsigned target = 0;
        {
            // The lock covers only the copy of the target's id and is released before the request
            // starts.
            CAutoLock lock(&CDataPool::s_critSec);
            target = CDataPool::getInsance()->m_nLeaveMessUid;
        }
        request->startLeaveMsg(target, text.c_str());
        break;
    }
    case LEAVE_TYPE_FEEDBACK: request->startSendMsgGM(text.c_str()); break;
    case LEAVE_TYPE_SHOUT: request->startBigBrd(text.c_str()); break;
    }
}

} // namespace GEngine
