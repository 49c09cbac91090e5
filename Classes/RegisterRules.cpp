/*
 * Checks the registration form and maps server reply codes to fields to clear, alert texts or
 * entry into the game. All functions are stateless and work only on their arguments.
 */
#include "Classes/RegisterRules.h"

#include "FzClient/data/AccountNameRule.h"
#include "FzClient/data/ActSystemType.h"
#include "FzClient/data/CTextFormat.h"
#include "FzCore/base/Utf8Text.h"

namespace GEngine {

// Only name and password are tested for being empty; an empty repeat is caught later as a
// difference. The name's rules come before the password's.
std::string RegisterRules::check(const std::string& name, const std::string& password, const std::string& again) {
    if (name.empty() || password.empty()) return kTextEmpty;
    switch (AccountNameRule::check(name)) {
    case ACCOUNT_NAME_LENGTH:
        return CTextFormat::format(kTextNameLength, static_cast<int>(AccountNameRule::kMinLength),
                                   static_cast<int>(AccountNameRule::kMaxLength));
    case ACCOUNT_NAME_CHARS:
        return kTextNameChars;
    case ACCOUNT_NAME_PREFIX:
        return kTextNamePrefix;
    default:
        break;
    }
    if (password != again) return kTextPasswordsDiffer;
    // Counts units, not bytes: a password of two Chinese characters is six bytes in UTF-8 but two
    // units, so it is refused.
    if (utf16Length(password) < kPasswordMin)
        return CTextFormat::format(kTextPasswordLength, static_cast<int>(kPasswordMin));
    return std::string();
}

// Returns a bit mask: 10028 gives 7, 10029 gives 8 and 10030 gives 15. An unlisted code clears
// nothing.
unsigned RegisterRules::clearedFields(int code) {
    switch (code) {
    case 10028:
        return REGISTER_FIELD_NAME | REGISTER_FIELD_PASSWORD | REGISTER_FIELD_AGAIN;
    case 10029:
        return REGISTER_FIELD_INVITE;
    case 10030:
        return REGISTER_FIELD_NAME | REGISTER_FIELD_INVITE | REGISTER_FIELD_PASSWORD | REGISTER_FIELD_AGAIN;
    default:
        return 0;
    }
}

std::string RegisterRules::bindStatusMessage(int platType, int status) {
    if (platType != ACT_SYS_91) return std::string();
    switch (status) {
    case 200:
        return "服务器错误";
    case 201:
        return "原Qv账户不存在,绑定失败";
    case 202:
        return "原Qv账户密码错误,绑定失败";
    case 203:
        return "原Qv账户已经被其他91账号绑定过";
    case 205:
        return "91账号已经被绑定";
    // Status 204 also ends here and gets no text.
    default:
        return std::string();
    }
}

// Status counts only when usr is not 3. A refusal with an unlisted status leaves both enter false
// and the message empty, so callers must expect that.
tag_bind_reply RegisterRules::bindReply(int platType, int usr, int status) {
    tag_bind_reply reply;
    reply.enter = usr == kBound;
    if (!reply.enter) reply.message = bindStatusMessage(platType, status);
    return reply;
}

tag_bind_reply RegisterRules::createReply(int usr) {
    tag_bind_reply reply;
    reply.enter = usr == kBound;
    if (!reply.enter) reply.message = kTextCreateFailed;
    return reply;
}

} // namespace GEngine
