#pragma once
#include "Platform/services/ICredentialStore.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace GEngine {

// Credential store held in memory, for tests: it can be told to refuse writes so
// callers' failure paths can be exercised.
class CMemoryCredentialStore : public ICredentialStore {
public:
    ~CMemoryCredentialStore() override;

    bool savePassword(int system, const std::string& user, const std::string& password) override;
    bool loadPassword(int system, const std::string& user, std::string& password) override;
    bool erasePassword(int system, const std::string& user) override;

    // While set, savePassword and erasePassword change nothing and return false.
    void setFailWrites(bool fail);
    size_t size() const;
    bool contains(int system, const std::string& user) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<int, std::string>, std::string> m_passwords;
    bool m_failWrites = false;
};

} // namespace GEngine
