/*
 * Fills the login name into an invitation text and hands a text to an SMS sender, turning the
 * sender's answer into the alert's wording.
 */
#include "IPhoneView/SmsInvitation.h"

#include "FzClient/data/CTextFormat.h"
#include "Platform/services/ISmsSender.h"

namespace GEngine {

std::string SmsInvitation::invitationText(const std::string& text, const std::string& loginName) {
    // The first "%s" that is a conversion, not the tail of a "%%".
    size_t at = std::string::npos;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == 's') {
            at = i;
            break;
        }
        // Steps over the character after '%', so "%%s" holds no match while "%%%s" matches at
        // index 2.
        ++i;
    }
    if (at == std::string::npos) return text;
    // The head ends with the "%s" and is the part that gets formatted; the tail is appended raw,
    // so "Hi %s, 50% off" with "Bo" gives "Hi Bo, 50% off".
    const std::string head = text.substr(0, at + 2);
    if (!CTextFormat::fits(head.c_str(), {loginName})) return text;
    return CTextFormat::format(head, loginName) + text.substr(at + 2);
}

tag_sms_outcome SmsInvitation::send(ISmsSender& sender, const std::string& number, const std::string& text) {
    tag_sms_outcome outcome;
    if (text.empty() || number.empty()) {
        outcome.message = kTextEmpty;
        return outcome;
    }
    outcome.sent = sender.sendMessage(number, text);
    outcome.message = outcome.sent ? kTextSent : kTextFailed;
    return outcome;
}

} // namespace GEngine
