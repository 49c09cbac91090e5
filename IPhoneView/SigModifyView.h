#pragma once
#include <memory>
#include <string>

#include "IPhoneView/SettingsEditor.h"

namespace GEngine {

class SKTextField;

// The signature editor: one field starting with the profile's signature; a
// changed signature of at most 20 characters without a quote goes to the
// settings act, an emptied one too (it clears the signature).
class SigModifyView : public SettingsEditor {
public:
    static constexpr const char* kSuccess = "修改签名成功";

    SigModifyView(const SKRect& frame, SKMainQueue& queue);

    void sendAction() override;
    void successTip(const std::string& message) override;

    SKTextField& field() const { return *m_field; }
    const char* className() const override { return "SigModifyView"; }

private:
    std::string m_current;
    std::shared_ptr<SKTextField> m_field;
};

} // namespace GEngine
