#pragma once
#include <memory>
#include <string>

#include "IPhoneView/SettingsEditor.h"

namespace GEngine {

class SettingsRows;
class SKTableView;
class SKTextField;

// The password editor: the old password, the new one and its confirmation in
// hidden fields. The old one is checked against the current login's; the
// request gets the login's stored password and the confirmation. The typed
// passwords are wiped as soon as the request has copied them, and when the
// screen goes.
class PassModifyView : public SettingsEditor {
public:
    static constexpr double kRowHeight = 40;
    static constexpr const char* kPlaceholder = "必填";

    PassModifyView(const SKRect& frame, SKMainQueue& queue);
    ~PassModifyView() override;

    void sendAction() override;
    void successTip(const std::string& message) override;

    SKTextField& oldField() const { return *m_old; }
    SKTextField& newField() const { return *m_new; }
    SKTextField& confirmField() const { return *m_confirm; }
    const char* className() const override { return "PassModifyView"; }
    // A touch outside the fields hides the keyboard.
    bool touchBegan(SKPoint point) override;

private:
    void wipeFields();

    std::shared_ptr<SKTextField> m_old, m_new, m_confirm;
    std::shared_ptr<SettingsRows> m_rows;
    std::shared_ptr<SKTableView> m_table;
};

} // namespace GEngine
