#pragma once
#include "Platform/services/ICredentialStore.h"

#include <memory>
#include <string>

namespace GEngine {

// Remembered passwords in the desktop's Secret Service (GNOME Keyring and the
// like), through libsecret: one item per account system and user name in the
// default collection, under the schema "org.tillora.Password" with the
// attributes "kind" (the account system) and "account" (the user name, see
// accountAttribute). Passwords are bytes and are kept as such, whatever their
// encoding. The service is the one on the session bus (sessionBusAddress), as
// it stands when the store is opened; the store runs its calls on a main
// context of its own, and the bus going away never ends the process.
//
// Every call is bounded: it is cancelled when its time is up and then fails.
// Calls from several threads are served one at a time.
class CSecretServiceCredentialStore : public ICredentialStore {
public:
    struct Options {
        // Connecting, opening the transfer session and finding the default collection.
        int connectTimeoutMs = 5000;
        // One store, lookup or erase, any prompt of the service included.
        int callTimeoutMs = 10000;
        // Unlocking the default collection when open finds it locked (the service
        // may ask the user for the keyring's password).
        int unlockTimeoutMs = 30000;
    };

    static constexpr const char* kSchemaName = "org.tillora.Password";

    // Connects and makes sure the default collection can take items, unlocking it
    // when it is locked. Null when no Secret Service answers so, with the reason
    // in why (it never holds a secret).
    static std::unique_ptr<CSecretServiceCredentialStore> open(const Options& options, std::string* why = nullptr);

    // DBUS_SESSION_BUS_ADDRESS, else the user bus $XDG_RUNTIME_DIR/bus when that
    // socket exists; empty when there is neither. Never starts a bus.
    static std::string sessionBusAddress();

    // The user name as the "account" attribute: UTF-8 characters as they are,
    // '%', NUL and every byte outside a valid UTF-8 character as %XX (upper-case
    // hex), so two names never share an attribute.
    static std::string accountAttribute(const std::string& user);

    ~CSecretServiceCredentialStore() override;
    CSecretServiceCredentialStore(const CSecretServiceCredentialStore&) = delete;
    CSecretServiceCredentialStore& operator=(const CSecretServiceCredentialStore&) = delete;

    bool savePassword(int system, const std::string& user, const std::string& password) override;
    bool loadPassword(int system, const std::string& user, std::string& password) override;
    bool erasePassword(int system, const std::string& user) override;

private:
    struct Impl;
    explicit CSecretServiceCredentialStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m;
};

} // namespace GEngine
