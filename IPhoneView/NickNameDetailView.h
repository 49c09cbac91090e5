#pragma once
#include <memory>
#include <string>

#include "IPhoneView/SettingsEditor.h"

namespace GEngine {

class SKTextField;

// The nickname editor: one field starting with the profile's nickname; a new
// nickname of 3 to 6 characters without a quote goes to the settings act.
class NickNameDetailView : public SettingsEditor {
public:
    static constexpr const char* kHint = "昵称是唯一的，请不要输入和其他人一样的昵称";
    static constexpr const char* kSuccess = "修改昵称成功";

    NickNameDetailView(const SKRect& frame, SKMainQueue& queue);

    void sendAction() override;
    void successTip(const std::string& message) override;

    SKTextField& field() const { return *m_field; }
    const char* className() const override { return "NickNameDetailView"; }

private:
    std::string m_current;
    std::shared_ptr<SKTextField> m_field;
};

} // namespace GEngine
