/*
 * Builds two search rows, each a label, a field and a button, and sends both buttons to one
 * handler that tells them apart by tag. A tap runs the local check, gets a request, starts the
 * waiting view and sends the search. The answer comes back through successTip, which reads the
 * found id from the request class's static m_nFriendId and offers a choice. The alert handler then
 * asks for the visit or not, and closes the screen.
 */
#include "IPhoneView/AddFriendView.h"

#include "FzClient/protocol/OSInputRequest.h"
#include "IPhoneView/LeaveMessageRules.h"
#include "IPhoneView/LeaveMesView.h"
#include "IPhoneView/ScreenRequest.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

namespace {

constexpr double kFieldWidth = 180;
constexpr double kSideWidth = 80, kRowHeight = 32;
constexpr double kGap = 10;
constexpr int kFindByNickTag = 110;

} // namespace

AddFriendView::AddFriendView(const SKRect& frame) : FarmView(frame, kTitle) {
    m_TextField = addRow(64, "好友帐号:", kNameFieldTag, LeaveMessageRules::kFindByNameTag);
    m_NickField = addRow(116, "好友昵称:", kNickFieldTag, kFindByNickTag);
}

std::shared_ptr<SKTextField> AddFriendView::addRow(double y, const std::string& label, int fieldTag, int buttonTag) {
    // The field is centred and the other two are placed from it: in a frame 480 wide the field
    // starts at 150, the label at 150 - 10 - 80 = 60 and the button at 150 + 180 + 10 = 340.
    const double fieldX = (frame().width - kFieldWidth) / 2;
    auto name = std::make_shared<SKLabel>(SKRect{fieldX - kGap - kSideWidth, y, kSideWidth, kRowHeight}, label);
    name->setTextAlignment(SK_TEXT_ALIGN_RIGHT);
    name->setBackgroundColor(SKColor::clear());
    addSubview(name);
    auto field = std::make_shared<SKTextField>(SKRect{fieldX, y, kFieldWidth, kRowHeight});
    field->setClearButton(true);
    field->setTag(fieldTag);
    addSubview(field);
    auto find = std::make_shared<SKButton>(SKRect{fieldX + kFieldWidth + kGap, y, kSideWidth, kRowHeight});
    find->setTitle(kTitle);
    find->setTag(buttonTag);
    // The closure keeps a plain this: the button belongs to this view, and a shared pointer here
    // would make the two keep each other alive.
    find->addAction([this](SKButton& sender) { sendAction(sender); });
    addSubview(find);
    return field;
}

void AddFriendView::sendAction(SKButton& sender) {
    const bool byName = sender.tag() == LeaveMessageRules::kFindByNameTag;
    SKTextField& field = byName ? *m_TextField : *m_NickField;
    field.resignFirstResponder();
    const std::string text = field.text();
    const std::string refusal = LeaveMessageRules::checkFind(text);
    // Refused text ends here, before a request exists or the waiting view starts.
    if (!refusal.empty()) return showErrorTip(refusal);
    OSInputRequest* request = screenRequest(*this);
    // Tested before the waiting view starts, since without a request no answer would come to end
    // it.
    if (!request) return;
    startActiveView(LeaveMesView::kSending);
    request->startFindFriend(text.c_str(), byName);
}

void AddFriendView::successTip(const std::string& message) {
    // The request layer answers a search that found nobody as it answers one
    // that found somebody; only a found id makes the visit possible.
    if (OSInputRequest::m_nFriendId.load() == 0) return showErrorTip(kNotFound);
    // Kept so that the click handler can tell this alert from others that report to the same
    // screen.
    m_FindAlert = showChoice(message, kVisit, kBackToGame);
}

void AddFriendView::alertViewClickedButtonAtIndex(SKAlertView& alert, int index) {
    if (&alert != m_FindAlert.get()) return;
    // The visit needs the game's screens, which exist only with a client; the
    // request layer takes the game lock and does nothing without them.
    if (index == 0) OSInputRequest::startVisitFriend();
    // Both choices close the screen; index 0 only asks for the visit first.
    cancelAction();
}

} // namespace GEngine
