/*
 * Keeps the passwords in a map that mirrors the file. The constructor reads the file; saving and
 * erasing change a copy of the map, write that, and swap it in only when the write succeeded, so
 * memory and file stay in step after a failure. The file holds a magic number and a record count,
 * then for each record the system, user length, user, password length and password, with
 * little-endian numbers. parse() and serialize() must change together. m_mutex guards the map
 * during these calls, and buffers that held passwords are wiped before they are let go.
 */
#include "Platform/services/CFileCredentialStore.h"

#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"

#include <sys/stat.h>

namespace GEngine {
namespace {

// Written low byte first, so the file begins with these letters in reading order.
constexpr uint32_t kMagic = 0x53524354;  // "TCRS"
constexpr uint64_t kMaxFileSize = 1u << 20;
// system, user length, password length
constexpr uint64_t kMinRecord = 12;

void wipeMap(CFileCredentialStore::Map& m) {
    for (auto& kv : m) wipeSecret(kv.second);
    m.clear();
}

} // namespace

CFileCredentialStore::CFileCredentialStore(std::string path) : m_path(std::move(path)) {
    // Copies a writer killed mid-save left beside the store hold passwords too.
    removeStaleTempFiles(m_path);
    struct stat st {};
    // No file yet is the normal first start: the store is empty but not damaged.
    if (::stat(m_path.c_str(), &st) != 0) return;
    // A store that others can read is narrowed before anything else is done.
    if (S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) ::chmod(m_path.c_str(), 0600);
    std::string bytes;
    if (!readWholeFile(m_path, bytes, kMaxFileSize) || !parse(bytes, m_entries)) m_damaged = true;
    wipeSecret(bytes);
}

CFileCredentialStore::~CFileCredentialStore() { wipeMap(m_entries); }

std::string CFileCredentialStore::defaultPath(const std::string& saveFolder) { return saveFolder + "/credentials.dat"; }

bool CFileCredentialStore::parse(const std::string& bytes, Map& out) {
    wipeMap(out);
    CByteReader r(bytes);
    if (r.u32le() != kMagic) return false;
    uint64_t count = r.u32le();
    // Bounds the count by the bytes left before looping on it. With 100 bytes left, 100 / 12
    // allows 8 records, so a count of 9 is refused. Dividing also avoids an overflow that
    // multiplying the count could bring in a narrower type.
    if (!r.ok() || count > r.remaining() / kMinRecord) return false;
    Map entries;
    for (uint64_t i = 0; i < count; ++i) {
        int system = r.i32le();
        uint32_t userLen = r.u32le();
        // Marks the reader as failed; the ok() test after the record then rejects the whole file.
        if (userLen > kMaxText) r.fail();
        std::string user = r.str(userLen);
        uint32_t passLen = r.u32le();
        if (passLen > kMaxText) r.fail();
        std::string pass = r.str(passLen);
        if (!r.ok()) {
            wipeSecret(pass);
            wipeMap(entries);
            return false;
        }
        // A key that occurs twice keeps its last password; the earlier one is wiped before it is
        // replaced.
        std::string& slot = entries[{system, user}];
        wipeSecret(slot);
        slot = std::move(pass);
    }
    // Bytes after the last record also make the file damaged.
    if (r.remaining() != 0) {
        wipeMap(entries);
        return false;
    }
    out = std::move(entries);
    return true;
}

std::string CFileCredentialStore::serialize(const Map& entries) {
    CByteWriter w;
    w.u32le(kMagic);
    w.u32le(static_cast<uint32_t>(entries.size()));
    for (const auto& kv : entries) {
        w.i32le(kv.first.first);
        w.u32le(static_cast<uint32_t>(kv.first.second.size()));
        w.str(kv.first.second);
        w.u32le(static_cast<uint32_t>(kv.second.size()));
        w.str(kv.second);
    }
    return w.take();
}

// The caller must hold m_mutex. A successful write replaces a damaged file with a valid one, so
// the flag is cleared.
bool CFileCredentialStore::writeLocked(const Map& entries) {
    std::string bytes = serialize(entries);
    bool ok = writeFileAtomic(m_path, bytes, 0600);
    wipeSecret(bytes);
    if (ok) m_damaged = false;
    return ok;
}

bool CFileCredentialStore::savePassword(int system, const std::string& user, const std::string& password) {
    // The same limit as in parse(): one longer text in the file would make the next start reject
    // every record.
    if (user.size() > kMaxText || password.size() > kMaxText) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Works on a copy, so a failed write leaves m_entries as it was.
    Map next = m_entries;
    next[{system, user}] = password;
    if (!writeLocked(next)) {
        wipeMap(next);
        return false;
    }
    wipeMap(m_entries);
    m_entries = std::move(next);
    return true;
}

bool CFileCredentialStore::loadPassword(int system, const std::string& user, std::string& password) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({system, user});
    if (it == m_entries.end()) {
        password.clear();
        return false;
    }
    password = it->second;
    return true;
}

std::vector<std::pair<int, std::string>> CFileCredentialStore::keys() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<int, std::string>> out;
    // Copies the keys only; no password leaves the store here.
    for (const auto& kv : m_entries) out.push_back(kv.first);
    return out;
}

bool CFileCredentialStore::erasePassword(int system, const std::string& user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find({system, user});
    if (it == m_entries.end()) {
        // Nothing to rewrite, but a stale copy of an older store may still name
        // the password (a writer killed since this store was read).
        removeStaleTempFiles(m_path);
        return true;
    }
    Map next = m_entries;
    next.erase({system, user});
    if (!writeLocked(next)) {
        wipeMap(next);
        return false;
    }
    wipeMap(m_entries);
    m_entries = std::move(next);
    return true;
}

} // namespace GEngine
