/*
 * Keeps a copy of a file's bytes with the status seen at the read, so that a later check can
 * compare the wanted bytes in memory and confirm the file with one lstat. remember() fills the
 * memo and decides whether it may be trusted; vouches() answers false until then and after
 * forget(). The byte copy is wiped before it is dropped or replaced.
 */
#include "FzCore/base/FileMemo.h"

#include <algorithm>
#include <cstring>

namespace GEngine {
namespace {

long long nanos(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

// Access time is left out because a mere read can move it.
bool sameStatus(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode && a.st_nlink == b.st_nlink &&
           a.st_uid == b.st_uid && a.st_size == b.st_size && nanos(a.st_mtim) == nanos(b.st_mtim) &&
           nanos(a.st_ctim) == nanos(b.st_ctim);
}

void wipe(std::string& s) {
    if (!s.empty()) explicit_bzero(s.data(), s.size());
    s.clear();
}

} // namespace

FileMemo::~FileMemo() { forget(); }

FileMemo::FileMemo(const FileMemo& other)
    : m_path(other.m_path), m_bytes(other.m_bytes), m_seen(other.m_seen), m_trusted(other.m_trusted),
      m_margin(other.m_margin) {}

FileMemo& FileMemo::operator=(const FileMemo& other) {
    if (this != &other) {
        // Wipes the old bytes before assignment can reallocate their buffer; on self-assignment
        // this would empty the source too.
        forget();
        m_path = other.m_path;
        m_bytes = other.m_bytes;
        m_seen = other.m_seen;
        m_trusted = other.m_trusted;
        m_margin = other.m_margin;
    }
    return *this;
}

bool FileMemo::vouches(const std::string& path, const void* data, size_t size, unsigned mode) const {
    if (!m_trusted || path != m_path || size != m_bytes.size() || (m_seen.st_mode & 07777) != (mode & 07777) ||
        (size != 0 && std::memcmp(m_bytes.data(), data, size) != 0))
        return false;
    struct stat now {};
    // lstat does not follow links, so a symlink now at the path fails the regular-file test.
    return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && sameStatus(now, m_seen);
}

void FileMemo::remember(const std::string& path, const struct stat& seen, const void* data, size_t size,
                        const timespec& readAt) {
    forget();
    m_path = path;
    m_bytes.assign(static_cast<const char*>(data), size);
    m_seen = seen;
    const long long margin = m_margin.count();
    const long long changed = std::max(nanos(seen.st_mtim), nanos(seen.st_ctim));
    // With a 2 s margin, a change at 10.0 s read at 11.5 s stays untrusted; read at 12.0 s it is
    // trusted.
    m_trusted = S_ISREG(seen.st_mode) && changed + margin <= nanos(readAt);
}

void FileMemo::forget() {
    m_path.clear();
    wipe(m_bytes);
    m_seen = {};
    m_trusted = false;
}

} // namespace GEngine
