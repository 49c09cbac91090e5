#pragma once
#include "Platform/services/CSecretServiceCredentialStore.h"

#include <functional>
#include <memory>
#include <string>

namespace GEngine {

class CFileCredentialStore;

// The credential store the client uses, chosen once at start: the Secret Service
// when one answers, else the file of the save folder (CFileCredentialStore), and
// then the log is told so once. When the Secret Service is chosen, the passwords
// an earlier run left in that file move into it: each leaves the file only once
// the Secret Service gives it back unchanged.
class CCredentialStoreChoice {
public:
    using LogSink = std::function<void(const std::string& line)>;
    struct Options {
        CSecretServiceCredentialStore::Options secretService;
        // Where the choice is told; null: standard error.
        LogSink log;
    };

    explicit CCredentialStoreChoice(const std::string& saveFolder) : CCredentialStoreChoice(saveFolder, Options()) {}
    CCredentialStoreChoice(const std::string& saveFolder, const Options& options);
    ~CCredentialStoreChoice();
    CCredentialStoreChoice(const CCredentialStoreChoice&) = delete;
    CCredentialStoreChoice& operator=(const CCredentialStoreChoice&) = delete;

    ICredentialStore& store();
    bool usesSecretService() const { return m_secret != nullptr; }
    // Passwords moved out of the file at start, and those that stayed in it.
    int moved() const { return m_moved; }
    int left() const { return m_left; }

    // Moves every password of from into to; a password stays in from when to does
    // not take it, or does not give it back unchanged. Returns how many moved.
    static int movePasswords(CFileCredentialStore& from, ICredentialStore& to, int* left = nullptr);

private:
    std::unique_ptr<CSecretServiceCredentialStore> m_secret;
    std::unique_ptr<CFileCredentialStore> m_file;
    int m_moved = 0;
    int m_left = 0;
};

} // namespace GEngine
