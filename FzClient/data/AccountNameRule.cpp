#include "FzClient/data/AccountNameRule.h"

#include "FzCore/base/Utf8Text.h"

namespace GEngine {

namespace {

bool asciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

e_account_name_fault AccountNameRule::check(const std::string& name) {
    if (name.empty()) return ACCOUNT_NAME_EMPTY;
    // The length comes first, so a name of any length is turned away cheaply.
    const size_t length = utf16Length(name);
    if (length < kMinLength || length > kMaxLength) return ACCOUNT_NAME_LENGTH;
    for (char c : name) {
        if (!asciiAlnum(c)) return ACCOUNT_NAME_CHARS;
    }
    if (lowered(name[0]) == 'q' && lowered(name[1]) == 'v') return ACCOUNT_NAME_PREFIX;
    return ACCOUNT_NAME_OK;
}

} // namespace GEngine
