/*
 * Builds the settings form from the profile read at construction and sends back what the player
 * changed. Edits stay in the controls until sendAction collects them and compares them with
 * m_profile, so that copy must remain as first read. Separately, the text fields' editing
 * callbacks slide the list up and back, with m_move holding the current shift and m_tableTop the
 * resting place.
 */
#include "IPhoneView/DetailView.h"

#include <algorithm>
#include <vector>

#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/SettingObject.h"
#include "IPhoneView/SettingsRows.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKSegmentedControl.h"
#include "Platform/shellkit/SKSwitch.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

namespace {

// These values are section numbers in the list, so their order must match the sections array in
// the constructor. Otherwise the move would be worked out for the wrong row.
enum { SECTION_SEX, SECTION_FRIEND, SECTION_BREED, SECTION_EMAIL, SECTION_TEL, SECTION_QQ };

std::shared_ptr<SKLabel> ceateTipLabel(const std::string& text) {
    // From 1 to 19, which fits the tip row of 20.
    auto label = std::make_shared<SKLabel>(SKRect{10, 1, 280, 18}, text);
    label->setFont(SKFont::system(12));
    label->setTextColor(SKColor::rgb(128, 128, 128));
    label->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    label->setBackgroundColor(SKColor::clear());
    return label;
}

std::shared_ptr<SKTableViewCell> tipCell(const std::string& tip) {
    auto cell = SettingsRows::namedCell(std::string());
    cell->addSubview(ceateTipLabel(tip));
    return cell;
}

std::shared_ptr<SKSegmentedControl> createSegement(const std::vector<std::string>& items, int selected) {
    // Each segment is 50 wide, so two items span 130 to 230. The factor is a double, which keeps
    // the whole product in floating point.
    auto control = std::make_shared<SKSegmentedControl>(SKRect{130, 7, 50.0 * items.size(), 30}, items);
    control->setSelectedIndex(selected);
    return control;
}

// Moving it sends nothing: the value is read on "提交".
std::shared_ptr<SKSwitch> createSwitch(bool on) {
    auto control = std::make_shared<SKSwitch>(SKPoint{130, 7});
    control->setOn(on);
    return control;
}

std::shared_ptr<SKTextField> creatTextField(const std::string& placeholder) {
    auto field = std::make_shared<SKTextField>(SKRect{100, 7, 160, 32});
    field->setPlaceholder(placeholder);
    field->setClearButton(true);
    return field;
}

} // namespace

DetailView::DetailView(const SKRect& frame, SKMainQueue& queue)
    : SettingsEditor(frame, kTitle, queue), m_profile(readProfile().values), m_rows(std::make_shared<SettingsRows>()) {
    m_sex = createSegement({"美女", "帅哥"}, SettingsRules::sexIndex(m_profile.sex));
    m_frd = createSwitch(SettingsRules::switchOn(m_profile.frdSet));
    m_mch = createSwitch(SettingsRules::switchOn(m_profile.mchSet));
    m_email = textRow(m_profile.email, SECTION_EMAIL);
    m_tel = textRow(m_profile.tel, SECTION_TEL);
    m_qq = textRow(m_profile.qq, SECTION_QQ);

    const struct {
        const char* name;
        std::shared_ptr<SKView> control;
        const char* tip;
    } sections[] = {{"性别", m_sex, "性别"},
                    {"好友验证开关", m_frd, "开启后其他牧友加你为好友时需经你确认"},
                    {"配种开关", m_mch, "开启后守护精灵会尽力阻止好友来你牧场配种"},
                    {"邮箱", m_email, "方便找回密码"},
                    {"电话", m_tel, "方便系统推荐好友"},
                    {"QQ", m_qq, "方便系统推荐好友"}};
    for (const auto& s : sections) {
        auto control = SettingsRows::namedCell(s.name);
        control->addSubview(s.control);
        // The control is row 0 of its section and the tip row 1; beginEditing relies on this when
        // it asks for row 0.
        m_rows->addSection({{control, kControlRowHeight}, {tipCell(s.tip), kTipRowHeight}});
    }
    m_table = SettingsRows::makeList(frame.width, frame.height, m_rows);
    // Remembered before any move, as endEditing puts the list back here.
    m_tableTop = m_table->frame().y;
    // The bar stays above the list when it moves.
    insertSubview(m_table, 0);
}

std::shared_ptr<SKTextField> DetailView::textRow(const std::string& text, int section) {
    auto field = creatTextField(std::string());
    field->setText(text);
    // The fields live in the list of this view: their closures cannot outlive it.
    field->didBeginEditing = [this, section] { beginEditing(section); };
    field->didEndEditing = [this] { endEditing(); };
    return field;
}

// Finds where the row's top is on the screen and compares it with the space left by bar and
// keyboard. With a row 40 high, a top 30 below the limit gives 30 + 40 = 70; a top 150 below gives
// 190, cut to the keyboard's 162. A top exactly at the limit gives 0.
double DetailView::moveFor(double rowTop, double rowHeight, double offset, double screenHeight) {
    const double y = rowTop - offset;
    const double limit = screenHeight - SKNavigationBar::kHeight - kKeyboardHeight;
    return y > limit ? std::min(y - limit + rowHeight, kKeyboardHeight) : 0;
}

void DetailView::beginEditing(int section) {
    // A field taking over from another keeps the list where it is.
    if (m_move > 0) return;
    // The rectangle is in list coordinates, so moveFor also needs the scroll offset.
    const SKRect row = m_table->rectForRow({section, 0});
    m_move = moveFor(row.y, row.height, m_table->contentOffset().y, frame().height);
    // With no move needed m_move stays 0, and endEditing then has nothing to undo.
    if (m_move <= 0) return;
    SKRect moved = m_table->frame();
    // Measured from the resting place, not from the current frame, so shifts cannot add up.
    moved.y = m_tableTop - m_move;
    m_table->animateFrame(moved);
}

void DetailView::endEditing() {
    if (m_move <= 0) return;
    SKRect back = m_table->frame();
    back.y = m_tableTop;
    m_table->animateFrame(back, 0.3);
    // Cleared so that the next field edited works out its own move.
    m_move = 0;
}

void DetailView::sendAction() {
    hideKeyboard();
    tag_detail_choice choice;
    choice.sexIndex = m_sex->selectedIndex();
    choice.frdOn = m_frd->on();
    choice.mchOn = m_mch->on();
    choice.email = m_email->text();
    choice.tel = m_tel->text();
    choice.qq = m_qq->text();
    // Set by detailForm, which compares the choices with the profile.
    bool changed = false;
    const SettingObject form = SettingsRules::detailForm(m_profile, choice, changed);
    // An unchanged form ends with a message and no request.
    if (!changed) return showAlertView(SettingsRules::kTextNothingChanged);
    // The closure refers to the local form, so it is valid only until this method returns.
    submit([&form](OSInputRequest& request) { return request.startSetting(form); });
}

// The answer's own text is ignored in favour of a fixed message.
void DetailView::successTip(const std::string&) { showSuccess(kSuccess, "确定"); }

} // namespace GEngine
