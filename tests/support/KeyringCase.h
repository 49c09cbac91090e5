#pragma once
// What the keyring suites share: the account systems and the variable that
// names the session bus (always a bus of the test's own, or a dead socket).
namespace keyring_test {

constexpr int kOwn = 10001;
constexpr int kSina = 10003;
constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";

} // namespace keyring_test
