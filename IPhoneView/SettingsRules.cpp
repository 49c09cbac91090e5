/*
 * Decides what the personal settings may send, working on its arguments alone and keeping no
 * state. The checks test one rule after another and return the first refusal, so their order
 * decides which message shows when several rules are broken. detailForm compares the controls with
 * the stored profile and fills in just the differences.
 */
#include "IPhoneView/SettingsRules.h"

#include "FzClient/data/ActSystemType.h"
#include "FzClient/data/CTextFormat.h"
#include "FzCore/base/Utf8Text.h"

namespace GEngine {

namespace {

// Finds the ASCII double quote only; single and typographic quotes pass.
bool hasQuote(const std::string& text) { return text.find('"') != std::string::npos; }

// Fixed ASCII ranges keep the locale out, and each byte of a multi-byte UTF-8 character fails. An
// empty text passes, but checkPassword has refused it before.
bool onlyLettersAndDigits(const std::string& text) {
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// A text field's value goes when it holds a new, non-empty text.
void setText(const std::string& typed, const std::string& current, std::string& field, bool& flag, bool& changed) {
    if (typed.empty() || typed == current) return;
    field = typed;
    flag = true;
    changed = true;
}

} // namespace

// Both variants have four rows, yet the same index differs: row 2 is "高级设置" on ACT_SYS_91 and
// "修改密码" elsewhere. Code that acts on a tapped row must take the platform type into account.
std::vector<std::string> SettingsRules::menuRows(int platType) {
    std::vector<std::string> rows = {"修改昵称", "修改签名"};
    if (platType != ACT_SYS_91) rows.push_back("修改密码");
    rows.push_back("高级设置");
    if (platType == ACT_SYS_91) rows.push_back("91设置中心");
    return rows;
}

std::string SettingsRules::checkNick(const std::string& text, const std::string& current) {
    if (text.empty()) return "昵称不能为空不能为空";
    if (text == current) return "您的昵称还未修改";
    // Counts units, not bytes: a common Chinese character is 1 unit though 3 bytes in UTF-8, and
    // an emoji outside the basic plane is 2. Two such characters of the first kind are refused,
    // two of the second pass with 4.
    const size_t length = utf16Length(text);
    if (length < kNickMin || length > kNickMax)
        return CTextFormat::format("昵称限制在%d-%d个字符", static_cast<int>(kNickMin), static_cast<int>(kNickMax));
    if (hasQuote(text)) return kTextQuote;
    return std::string();
}

std::string SettingsRules::checkSignature(const std::string& text, const std::string& current) {
    // Length and quote are tested before the comparison, so an unchanged signature of 21 units
    // gets the length message, not the one about no change.
    if (utf16Length(text) > kSigMax) return CTextFormat::format("签名请控制在%d个字符", static_cast<int>(kSigMax));
    if (hasQuote(text)) return kTextQuote;
    if (text != current) return std::string();
    return "您的签名并未修改";
}

std::string SettingsRules::checkPassword(const std::string& oldPassword, const std::string& newPassword,
                                         const std::string& confirmation, const std::string& loginPassword) {
    if (oldPassword.empty()) return "旧密码不能为空";
    if (oldPassword != loginPassword) return "旧密码输入不正确";
    if (newPassword.empty()) return "新密码不能为空";
    const size_t length = utf16Length(newPassword);
    if (length < kPasswordMin || length > kPasswordMax)
        return CTextFormat::format("新密码请控制在%d-%d字符", static_cast<int>(kPasswordMin),
                                   static_cast<int>(kPasswordMax));
    if (confirmation.empty()) return "新密码确认不能为空";
    if (newPassword != confirmation) return "两次密码输入不一致";
    // The confirmation equals the new password by now, so this compares old and new as well.
    if (confirmation == oldPassword) return "新旧密码一致无需修改";
    // Tested last: "abc_1" has a valid length of 5 and is refused here only after the confirmation
    // has matched it.
    if (!onlyLettersAndDigits(newPassword)) return "新密码由英文字母或数字组成，请勿包含其他字符";
    return std::string();
}

SettingObject SettingsRules::detailForm(const tag_profile_values& profile, const tag_detail_choice& choice,
                                        bool& changed) {
    SettingObject form;
    // Reset first, since the later steps only ever set it to true.
    changed = false;
    // Segment 0 stands for 2 and the other for 1. A stored 1 with segment 0 chosen gives 2, which
    // differs and is sent.
    const int sex = choice.sexIndex == 0 ? 2 : 1;
    if (sex != profile.sex) {
        form.nSex = sex;
        changed = true;
    }
    // On is written as 2 and off as 1. With a stored 1, switching on sends 2; leaving it off keeps
    // the form's default and does not touch changed.
    const int frd = choice.frdOn ? 2 : 1;
    if (frd != profile.frdSet) {
        form.nFrdSet = frd;
        changed = true;
    }
    const int mch = choice.mchOn ? 2 : 1;
    if (mch != profile.mchSet) {
        form.nMchSet = mch;
        changed = true;
    }
    setText(choice.tel, profile.tel, form.strTel, form.bTelChanged, changed);
    setText(choice.qq, profile.qq, form.strQQ, form.bQQChanged, changed);
    setText(choice.email, profile.email, form.strEmail, form.bEmailChanged, changed);
    return form;
}

} // namespace GEngine
