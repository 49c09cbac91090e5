/*
 * Holds the passwords in a map and wipes each one before its string is overwritten or released.
 * One mutex guards both the map and m_failWrites, so a change of the flag falls between whole
 * calls, not inside one. Loading ignores the flag and keeps working while writes are refused.
 */
#include "Platform/services/CMemoryCredentialStore.h"

#include "FzCore/base/CSettings.h"

namespace GEngine {

CMemoryCredentialStore::~CMemoryCredentialStore() {
    for (auto& kv : m_passwords) wipeSecret(kv.second);
}

bool CMemoryCredentialStore::savePassword(int system, const std::string& user, const std::string& password) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failWrites) return false;
    std::string& slot = m_passwords[{system, user}];
    // For a new key the slot was just created empty; for a known one this wipes the old password
    // before the assignment.
    wipeSecret(slot);
    slot = password;
    return true;
}

bool CMemoryCredentialStore::loadPassword(int system, const std::string& user, std::string& password) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_passwords.find({system, user});
    if (it == m_passwords.end()) {
        password.clear();
        return false;
    }
    password = it->second;
    return true;
}

bool CMemoryCredentialStore::erasePassword(int system, const std::string& user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tested before the lookup, so even an unknown key fails here, though erasing one otherwise
    // succeeds.
    if (m_failWrites) return false;
    auto it = m_passwords.find({system, user});
    if (it != m_passwords.end()) {
        // Erasing the entry only frees its memory, so the wipe has to come first.
        wipeSecret(it->second);
        m_passwords.erase(it);
    }
    return true;
}

void CMemoryCredentialStore::setFailWrites(bool fail) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failWrites = fail;
}

size_t CMemoryCredentialStore::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passwords.size();
}

bool CMemoryCredentialStore::contains(int system, const std::string& user) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passwords.count({system, user}) != 0;
}

} // namespace GEngine
