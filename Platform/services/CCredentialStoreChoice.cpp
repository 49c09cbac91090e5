/*
 * Picks the password store once, in the constructor, and drains the credential file into the
 * Secret Service when that one opens. Afterwards exactly one of m_secret and m_file is set, so
 * store() needs a single test. The file object is built in both cases: it either becomes the store
 * or serves as the source for movePasswords() and is dropped when the constructor returns.
 */
#include "Platform/services/CCredentialStoreChoice.h"

#include "FzCore/base/CSettings.h"
#include "Platform/services/CFileCredentialStore.h"

#include <cstdio>

namespace GEngine {

CCredentialStoreChoice::CCredentialStoreChoice(const std::string& saveFolder, const Options& options) {
    const LogSink log = options.log ? options.log : [](const std::string& line) {
        std::fprintf(stderr, "tillora: %s\n", line.c_str());
    };
    const std::string path = CFileCredentialStore::defaultPath(saveFolder);
    std::string why;
    m_secret = CSecretServiceCredentialStore::open(options.secretService, &why);
    // Opening the file also removes the copies a killed save left beside it.
    auto file = std::make_unique<CFileCredentialStore>(path);
    if (!m_secret) {
        log("no Secret Service (" + why + "); remembered passwords are kept in " + path +
            ", readable by this user only");
        m_file = std::move(file);
        return;
    }
    // A damaged file reads as empty, so there is nothing to move; both counts stay 0 and nothing
    // is logged.
    if (file->isDamaged()) return;
    m_moved = movePasswords(*file, *m_secret, &m_left);
    if (m_moved > 0 || m_left > 0) {
        std::string line = "moved " + std::to_string(m_moved) + " remembered password(s) from " + path +
                           " into the Secret Service";
        if (m_left > 0) line += "; " + std::to_string(m_left) + " stay in the file until it takes them";
        log(line);
    }
}

CCredentialStoreChoice::~CCredentialStoreChoice() = default;

ICredentialStore& CCredentialStoreChoice::store() {
    if (m_secret) return *m_secret;
    return *m_file;
}

int CCredentialStoreChoice::movePasswords(CFileCredentialStore& from, ICredentialStore& to, int* left) {
    int moved = 0;
    int stayed = 0;
    std::string password;
    std::string back;
    // keys() returns a copy, so erasing from the store inside the loop does not disturb the
    // iteration.
    for (const auto& key : from.keys()) {
        const bool taken = from.loadPassword(key.first, key.second, password) &&
                           to.savePassword(key.first, key.second, password) &&
                           to.loadPassword(key.first, key.second, back) && back == password;
        wipeSecret(password);
        wipeSecret(back);
        // If the erase fails, the password is in both stores and counts as stayed, and the next
        // start tries it again. Three keys with one refused give moved 2 and stayed 1.
        if (taken && from.erasePassword(key.first, key.second))
            ++moved;
        else
            ++stayed;
    }
    if (left) *left = stayed;
    return moved;
}

} // namespace GEngine
