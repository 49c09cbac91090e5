/*
 * Edits the signature in one text field. The text read from the profile at construction is both
 * the field's start value and what checkSignature compares with; an accepted text goes out through
 * submit, and successTip answers with the success alert.
 */
#include "IPhoneView/SigModifyView.h"

#include "FzClient/data/CTextFormat.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/SettingObject.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

namespace {

constexpr double kFieldWidth = 300;

std::string title() {
    return CTextFormat::format("签名限制在%d个字符以内", static_cast<int>(SettingsRules::kSigMax));
}

} // namespace

SigModifyView::SigModifyView(const SKRect& frame, SKMainQueue& queue)
    : SettingsEditor(frame, title(), queue), m_current(readProfile().sig) {
    m_field = std::make_shared<SKTextField>(SKRect{(frame.width - kFieldWidth) / 2, 54, kFieldWidth, 32});
    m_field->setClearButton(true);
    m_field->setText(m_current);
    addSubview(m_field);
}

void SigModifyView::sendAction() {
    const std::string text = m_field->text();
    const std::string refusal = SettingsRules::checkSignature(text, m_current);
    if (!refusal.empty()) return showAlertView(refusal);
    SettingObject form;
    form.strSig1 = text;
    // Marks the signature as part of the form even when the text is empty, which the value alone
    // could not show.
    form.bSig1Changed = true;
    // Capturing the local form by reference works because submit runs the starter before it
    // returns; a starter kept for later would need a copy.
    submit([&form](OSInputRequest& request) { return request.startSetting(form); });
}

// The reply's own message is ignored in favour of the fixed text.
void SigModifyView::successTip(const std::string&) { showSuccess(kSuccess, "返回"); }

} // namespace GEngine
