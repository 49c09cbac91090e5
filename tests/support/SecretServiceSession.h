#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

typedef struct _GDBusConnection GDBusConnection;

namespace tillora::test {

// A Secret Service of the test's own: a session bus (dbus-daemon with a private
// configuration that activates nothing, its socket in a temporary folder) and
// gnome-keyring-daemon on it, keeping its keyrings in that folder too. Nothing
// of the user's own session bus or keyring is touched. Both programs die with
// the test and are stopped when the object goes.
class SecretServiceSession {
public:
    // The password the login keyring is made and unlocked with.
    static constexpr const char* kKeyringPassword = "tillora-test-keyring";

    SecretServiceSession();
    ~SecretServiceSession();
    SecretServiceSession(const SecretServiceSession&) = delete;
    SecretServiceSession& operator=(const SecretServiceSession&) = delete;

    // The bus, then the keyring daemon with the login keyring unlocked. False,
    // with error(), when either program is missing or does not come up.
    bool start() { return startBus() && startKeyring(true); }
    bool startBus();
    // unlock: the daemon is given the password on its standard input, so the
    // login keyring is made (or opened) and unlocked; without it a keyring made
    // earlier stays locked and a new daemon has no login keyring at all.
    bool startKeyring(bool unlock);
    void stopKeyring();
    // Stops the keyring daemon in its tracks (SIGSTOP), so calls to it go
    // unanswered, or lets it go on (SIGCONT).
    void pauseKeyring(bool paused);

    // The bus's address ("unix:path=...").
    const std::string& address() const { return m_address; }
    // The folder the keyring daemon writes its keyrings into.
    std::string keyringDir() const;
    const std::string& error() const { return m_error; }
    // The daemon's output (for failure messages).
    std::string keyringLog() const;

    // How many items the service holds with these attributes, found by its own
    // search over the bus (not through libsecret); -1 when the search fails.
    int countItems(const std::map<std::string, std::string>& attributes);

    // An address in the session's folder where nothing listens.
    std::string deadAddress() const;

private:
    GDBusConnection* connection();

    TempDir m_dir;
    ServerProcess m_bus;
    ServerProcess m_keyring;
    std::string m_address;
    std::string m_error;
    GDBusConnection* m_connection = nullptr;
};

} // namespace tillora::test
