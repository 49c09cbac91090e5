#pragma once
#include "Platform/services/ICredentialStore.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace GEngine {

// Credential store kept in one file of the save folder, readable by its owner
// only (mode 0600) and replaced as a whole on every change, so a failed write
// leaves the previous file.
class CFileCredentialStore : public ICredentialStore {
public:
    using Map = std::map<std::pair<int, std::string>, std::string>;

    // Reads the file when it exists; a damaged file reads as empty (see isDamaged).
    // Copies of the store a killed save left beside it are removed first.
    explicit CFileCredentialStore(std::string path);
    ~CFileCredentialStore() override;
    CFileCredentialStore(const CFileCredentialStore&) = delete;
    CFileCredentialStore& operator=(const CFileCredentialStore&) = delete;

    // saveFolder + "/credentials.dat"
    static std::string defaultPath(const std::string& saveFolder);

    bool savePassword(int system, const std::string& user, const std::string& password) override;
    bool loadPassword(int system, const std::string& user, std::string& password) override;
    // Also removes such copies when there is nothing to erase.
    bool erasePassword(int system, const std::string& user) override;

    // The keys (system, user name) of the passwords it holds, in key order.
    std::vector<std::pair<int, std::string>> keys();

    // The file existed but was not a valid store.
    bool isDamaged() const { return m_damaged; }
    const std::string& path() const { return m_path; }

    // File bytes to entries and back. parse is false (out empty) for damaged bytes.
    static bool parse(const std::string& bytes, Map& out);
    static std::string serialize(const Map& entries);

    // Longest user name and password the file takes.
    static constexpr size_t kMaxText = 4096;

private:
    bool writeLocked(const Map& entries);

    std::mutex m_mutex;
    std::string m_path;
    Map m_entries;
    bool m_damaged = false;
};

} // namespace GEngine
