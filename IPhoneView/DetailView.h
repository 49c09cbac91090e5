#pragma once
#include <memory>
#include <string>

#include "IPhoneView/SettingsEditor.h"

namespace GEngine {

class SettingsRows;
class SKSegmentedControl;
class SKSwitch;
class SKTableView;
class SKTextField;

// The detail settings ("高级设置"): sex, the friend-request confirmation and
// the breeding guard, e-mail, telephone and QQ, each a control row with a tip
// row below; only what differs from the profile is sent. The list moves up
// while a field low in it is edited, so the keyboard does not hide it.
class DetailView : public SettingsEditor {
public:
    static constexpr const char* kTitle = "高级设置";
    static constexpr const char* kSuccess = "修改成功";
    static constexpr double kControlRowHeight = 40;
    static constexpr double kTipRowHeight = 20;
    // The landscape keyboard under the bar.
    static constexpr double kKeyboardHeight = 162;

    DetailView(const SKRect& frame, SKMainQueue& queue);

    void sendAction() override;
    void successTip(const std::string& message) override;

    SKSegmentedControl& sexControl() const { return *m_sex; }
    SKSwitch& friendSwitch() const { return *m_frd; }
    SKSwitch& breedSwitch() const { return *m_mch; }
    SKTextField& emailField() const { return *m_email; }
    SKTextField& telField() const { return *m_tel; }
    SKTextField& qqField() const { return *m_qq; }
    SKTableView& table() const { return *m_table; }
    // How far the list is moved up for the field being edited (0: not moved).
    double keyboardMove() const { return m_move; }
    const char* className() const override { return "DetailView"; }

    // The move for a row whose top is rowTop in the list scrolled by offset on
    // a screen that high: 0 when the row stays above the keyboard.
    static double moveFor(double rowTop, double rowHeight, double offset, double screenHeight);

private:
    std::shared_ptr<SKTextField> textRow(const std::string& text, int section);
    void beginEditing(int section);
    void endEditing();

    tag_profile_values m_profile;
    std::shared_ptr<SKSegmentedControl> m_sex;
    std::shared_ptr<SKSwitch> m_frd, m_mch;
    std::shared_ptr<SKTextField> m_email, m_tel, m_qq;
    std::shared_ptr<SettingsRows> m_rows;
    std::shared_ptr<SKTableView> m_table;
    double m_tableTop = 0;
    double m_move = 0;
};

} // namespace GEngine
