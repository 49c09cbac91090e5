/*
 * Edits the profile's nickname in a single field and submits it through the shared settings
 * editor. The nickname is read once on opening and serves both as the starting text and as the
 * value a new entry is checked against. A refused entry shows its reason and sends nothing.
 */
#include "IPhoneView/NickNameDetailView.h"

#include "FzClient/data/CTextFormat.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/SettingObject.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

namespace {

constexpr double kFieldWidth = 300;

std::string title() {
    return CTextFormat::format("昵称限制在%d-%d个字符", static_cast<int>(SettingsRules::kNickMin),
                               static_cast<int>(SettingsRules::kNickMax));
}

} // namespace

NickNameDetailView::NickNameDetailView(const SKRect& frame, SKMainQueue& queue)
    : SettingsEditor(frame, title(), queue), m_current(readProfile().nick) {
    // The field and its hint are centred as one column: a frame 480 wide puts both at x = 90.
    const double left = (frame.width - kFieldWidth) / 2;
    auto hint = std::make_shared<SKLabel>(SKRect{left, 54, kFieldWidth, 20}, kHint);
    hint->setFont(SKFont::system(14));
    hint->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    hint->setBackgroundColor(SKColor::clear());
    addSubview(hint);
    m_field = std::make_shared<SKTextField>(SKRect{left, 84, kFieldWidth, 32});
    m_field->setClearButton(true);
    m_field->setText(m_current);
    addSubview(m_field);
}

void NickNameDetailView::sendAction() {
    hideKeyboard();
    const std::string text = m_field->text();
    const std::string refusal = SettingsRules::checkNick(text, m_current);
    if (!refusal.empty()) return showAlertView(refusal);
    // Only the nickname is filled in; the form's other fields keep their initial values.
    SettingObject form;
    form.strNick = text;
    // The closure borrows the local form, so submit has to call it before this method returns.
    submit([&form](OSInputRequest& request) { return request.startSetting(form); });
}

// The message passed in is ignored, and the fixed success text is shown instead.
void NickNameDetailView::successTip(const std::string&) { showSuccess(kSuccess, "返回"); }

} // namespace GEngine
