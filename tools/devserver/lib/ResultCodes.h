#pragma once

namespace devserver {

// Result codes of the game's reply envelope.
enum : int {
    kCodeSuccess = 10000,
    kCodeSessionLost = 10003,
    kCodeServerText = 90001,
};

// The account acts' refusals (AccountActs names them as its own).
enum : int {
    kCodeNoSuchUser = 20001,
    kCodeWrongPassword = 20002,
    kCodeNameTaken = 20003,
    kCodeMissingField = 20004,
};

} // namespace devserver
