#pragma once

namespace devserver {

// Result codes of the game's reply envelope.
enum : int {
    kCodeSuccess = 10000,
    kCodeSessionLost = 10003,
    kCodeServerText = 90001,
};

// The account acts' refusals (AccountActs::kCode...), which the text table and
// the acts both name.
struct AccountCodes {
    static constexpr int kCodeNoSuchUser = 20001;
    static constexpr int kCodeWrongPassword = 20002;
    static constexpr int kCodeNameTaken = 20003;
    static constexpr int kCodeMissingField = 20004;
};

} // namespace devserver
