#pragma once
#include <cstddef>
#include <string>

namespace GEngine {

// Why a name cannot be a new game account's.
enum e_account_name_fault {
    ACCOUNT_NAME_OK,
    ACCOUNT_NAME_EMPTY,
    ACCOUNT_NAME_LENGTH, // not 4 to 20 UTF-16 units
    ACCOUNT_NAME_CHARS,  // not only ASCII letters and digits
    ACCOUNT_NAME_PREFIX, // starts with the brand's "Qv", in any case
};

// The rule a new account's name follows, checked in this order; the
// registration screen and the local game server both apply it.
class AccountNameRule {
public:
    static constexpr size_t kMinLength = 4;
    static constexpr size_t kMaxLength = 20;

    static e_account_name_fault check(const std::string& name);
};

} // namespace GEngine
