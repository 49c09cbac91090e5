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
    kCodeMissingField = 20004,
    // A microblog login the service knows that no game account is bound to:
    // the client offers the binding screen.
    kCodeMicroblogNotBound = 54004,
};

// Registration refusals, as the registration form reads them: a taken name
// (the form empties the name and both passwords) and a name against the
// account-name rule (it empties every field).
enum : int {
    kCodeNameTaken = 10028,
    kCodeNameNotAllowed = 10030,
};

} // namespace devserver
