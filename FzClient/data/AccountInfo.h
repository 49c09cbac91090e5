#pragma once
#include "FzClient/data/Account.h"
#include "FzClient/data/ActSystemType.h"
#include "FzCore/base/FileMemo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

class ICredentialStore;

// The accounts that logged in on this device, most recent first, one list for
// microblog accounts (10003) and one for every other system. The lists are kept
// in "acc.dat" and "sina.dat" of the common save folder; remembered passwords
// are kept in the credential store, never in those files.
class AccountInfo {
public:
    static constexpr uint32_t kMagic = 0xAE438199u;
    // Longest name or password an account file holds.
    static constexpr uint32_t kMaxText = 127;
    // Names are stored scrambled with this byte.
    static constexpr uint8_t kNameKey = 0x3B;

    AccountInfo() = default;
    ~AccountInfo();

    // The store for passwords (not owned); null, the default, uses the
    // program's store (getCredentialStore).
    void setCredentialStore(ICredentialStore* store) { m_store = store; }

    // Replaces both lists with the files in dir. Passwords found in older files
    // move to the credential store (only remembered ones) and the file is then
    // rewritten without them.
    void readAccount(const char* dir);
    // Rewrites the file of that system's list; true when the new file is in place.
    bool writeAccount(const char* dir, e_act_sysyem_type system);

    // Moves the account to the front (dropping an older entry of that name). Its
    // password is kept and stored only when it is to be remembered, else the
    // stored one is forgotten. False when a password to remember could not be stored.
    bool pushNewAccount(const Account& account, e_act_sysyem_type system);
    Account* findAccount(const std::string& name, e_act_sysyem_type system);
    Account* getAccount(int n, e_act_sysyem_type system);
    // Removes the n-th account and forgets its stored password.
    void eraseAccount(int n, e_act_sysyem_type system);
    int size(e_act_sysyem_type system) const;

    // "sina.dat" for 10003, else "acc.dat"; out is always NUL-terminated.
    static void getAccountSaveFileName(e_act_sysyem_type system, char* out, size_t outSize);
    static std::string getAccountSaveFileName(e_act_sysyem_type system);

    // One account file's bytes to accounts, in file order. Reading stops at the
    // first short or overlong record; the accounts before it are kept. Passwords
    // found in the records (older files) are returned in the accounts and
    // counted in foundPasswords.
    static std::vector<Account> parseAccountFile(const std::string& bytes, int* foundPasswords = nullptr);
    // The bytes of an account file: magic, count, records with scrambled names and
    // no password. Accounts whose name does not fit the format are left out.
    static std::string buildAccountFile(const std::vector<Account>& accounts);

private:
    std::vector<Account>& list(e_act_sysyem_type system) { return system == ACT_SYS_SINA ? m_sina : m_own; }
    const std::vector<Account>& list(e_act_sysyem_type system) const {
        return system == ACT_SYS_SINA ? m_sina : m_own;
    }
    ICredentialStore* store() const;
    void readList(const std::string& dir, e_act_sysyem_type system);

    std::vector<Account> m_own;
    std::vector<Account> m_sina;
    // What each list's file held when last checked: a login that changes
    // nothing then costs one status call, not a read of the file.
    FileMemo m_ownFile;
    FileMemo m_sinaFile;
    ICredentialStore* m_store = nullptr;
};

} // namespace GEngine
