#pragma once
#include "FzClient/protocol/SettingObject.h"

#include <string>
#include <vector>

namespace GEngine {

// The profile values the detail settings start from.
struct tag_profile_values {
    int sex = 0;       // 1 male, 2 female, 0 shown as male
    int frdSet = 1;    // friend-request confirmation: 1 off, 2 or more on
    int mchSet = 1;    // breeding guard: the same
    std::string email;
    std::string tel;
    std::string qq;
};

// The detail settings' controls as the player left them.
struct tag_detail_choice {
    int sexIndex = 1;  // segment 0 "美女", 1 "帅哥"
    bool frdOn = false;
    bool mchOn = false;
    std::string email;
    std::string tel;
    std::string qq;
};

// The personal settings editors' checks, without the screens. Each check
// answers the refusal's text, or empty when the input may be sent. Lengths
// are counted in UTF-16 units.
class SettingsRules {
public:
    static constexpr size_t kNickMin = 3;
    static constexpr size_t kNickMax = 6;
    static constexpr size_t kSigMax = 20;
    static constexpr size_t kPasswordMin = 4;
    static constexpr size_t kPasswordMax = 10;

    static constexpr const char* kTextQuote = "提交的内容长度请不要包含引号";
    static constexpr const char* kTextNothingChanged = "信息没有被修改不必提交";

    // The menu's rows for the platform type.
    static std::vector<std::string> menuRows(int platType);

    static std::string checkNick(const std::string& text, const std::string& current);
    // An empty text differs from a signature, so a signature can be cleared.
    static std::string checkSignature(const std::string& text, const std::string& current);
    // The nine checks of the password editor in their order; loginPassword is
    // the current login's.
    static std::string checkPassword(const std::string& oldPassword, const std::string& newPassword,
                                     const std::string& confirmation, const std::string& loginPassword);

    // The segment the sex control starts on.
    static int sexIndex(int profileSex) { return profileSex == 0 || profileSex == 1 ? 1 : 0; }
    static bool switchOn(int value) { return value >= 2; }
    // The form of the detail settings: only what differs from the profile; an
    // emptied text field is not sent. changed is false when nothing is set.
    static SettingObject detailForm(const tag_profile_values& profile, const tag_detail_choice& choice, bool& changed);
};

} // namespace GEngine
