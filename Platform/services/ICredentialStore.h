#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <string>

namespace GEngine {

// The protected place for remembered passwords, keyed by account system and user
// name. The game's own files never hold a password; they ask this store.
class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;

    // Stores or replaces a password; true when it is kept.
    virtual bool savePassword(int system, const std::string& user, const std::string& password) = 0;
    // The stored password; false (password emptied) when there is none.
    virtual bool loadPassword(int system, const std::string& user, std::string& password) = 0;
    // Forgets a password; true when none is stored for the key afterwards.
    virtual bool erasePassword(int system, const std::string& user) = 0;
};

// The store in use (not owned); null until the shell installs one, and then
// remembered passwords last only as long as the process.
inline ICredentialStore* getCredentialStore() { return CInstallSlot<ICredentialStore>::installed(); }
inline void setCredentialStore(ICredentialStore* store) { CInstallSlot<ICredentialStore>::install(store); }

} // namespace GEngine
