#include "FzCore/base/FileBytes.h"

#include "FzCore/base/FileMemo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace GEngine {

void xorScramble(void* data, size_t size, uint8_t key) {
    auto* p = static_cast<uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        if (p[i] != 0 && p[i] != key) p[i] ^= key;
}

std::string xorScrambled(std::string bytes, uint8_t key) {
    xorScramble(bytes.data(), bytes.size(), key);
    return bytes;
}

namespace {

// The rename of a file lives in its folder: flush that too, so a crash right
// after cannot bring the old file back. Best effort: the new file is in place
// either way.
void flushFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

bool readWholeFile(const std::string& path, std::string& out, uint64_t maxBytes) {
    out.clear();
    // Non-blocking so a FIFO or device in the path cannot stall the open; only
    // regular files are read, and for those the flag changes nothing.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank while read is read as far as it goes.
    out.resize(got);
    return true;
}

namespace {

constexpr char kTempMark[] = ".tmp";
constexpr size_t kTempMarkSize = sizeof kTempMark - 1;
constexpr size_t kTempSuffix = 6;
// Bytes per write call, so a probe can see a write half done.
constexpr size_t kWritePiece = 1u << 20;

std::atomic<AtomicWriteProbe> g_probe{nullptr};
std::atomic<bool> g_unnamedAllowed{true};

void probe(eAtomicWriteStep step) {
    if (AtomicWriteProbe p = g_probe.load()) p(step);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// name is base + ".tmp" + six letters or digits (the names mkostemp and
// nameTempFile give).
bool isTempSibling(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + kTempMarkSize + kTempSuffix || name.compare(0, base.size(), base) != 0 ||
        name.compare(base.size(), kTempMarkSize, kTempMark) != 0)
        return false;
    for (size_t i = base.size() + kTempMarkSize; i < name.size(); ++i)
        if (!isAlnum(name[i])) return false;
    return true;
}

void randomSuffix(char* out) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    uint8_t bytes[kTempSuffix];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // Unique enough for a retry loop that checks the name is free.
        static std::atomic<uint64_t> counter{0};
        uint64_t v = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     (static_cast<uint64_t>(getpid()) << 40) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(v);
            v = (v >> 8) | (v << 56);
        }
    }
    for (size_t i = 0; i < kTempSuffix; ++i) out[i] = kLetters[bytes[i] % (sizeof kLetters - 1)];
}

// A temporary file without a name in the folder, locked; -1 where the file
// system (or the kernel) has none.
int openUnnamedTemp(const std::string& folder) {
    if (!g_unnamedAllowed.load()) return -1;
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // Nobody else can reach it yet, so this never waits; it marks the file as a
    // live writer's once it has a name.
    flock(fd, LOCK_EX);
    return fd;
}

// Gives the unnamed file fd the name path + ".tmp" + six characters (in tmp).
bool nameTempFile(int fd, const std::string& path, std::string& tmp) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    tmp = path + kTempMark + std::string(kTempSuffix, 'X');
    for (int tries = 0; tries < 64; ++tries) {
        randomSuffix(&tmp[tmp.size() - kTempSuffix]);
        int rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, a process with the right capability can still link it.
        if (rc != 0 && errno == ENOENT) rc = ::linkat(fd, "", AT_FDCWD, tmp.c_str(), AT_EMPTY_PATH);
        if (rc == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// A temporary file named path + ".tmp" + six characters from the start (in tmp),
// locked; -1 when none can be made.
int openNamedTemp(const std::string& path, std::string& tmp) {
    for (int tries = 0; tries < 16; ++tries) {
        tmp = path + kTempMark + std::string(kTempSuffix, 'X');
        const int fd = mkostemp(tmp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // Between the creation and the lock another writer's sweep may have taken
        // the file for a stale one; it is gone then, and a new one is made. (Where
        // the file system has no locks, sweeps never remove anything.)
        flock(fd, LOCK_EX);
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    return -1;
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const size_t piece = size - done < kWritePiece ? size - done : kWritePiece;
        ssize_t n = ::write(fd, p + done, piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
        if (done < size && done == static_cast<size_t>(n)) probe(eAtomicWriteStep::DATA_PARTLY_WRITTEN);
    }
    return true;
}

} // namespace

int removeStaleTempFiles(const std::string& path) {
    const std::string folder = folderOf(path), base = baseOf(path);
    if (base.empty()) return 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> candidates;
    while (const dirent* e = readdir(dir))
        if (isTempSibling(e->d_name, base)) candidates.emplace_back(e->d_name);
    closedir(dir);

    int removed = 0;
    for (const std::string& name : candidates) {
        const std::string full = folder + "/" + name;
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // A running writer holds its lock until the rename; a killed one holds none.
        // The name must still be the file that was locked: it may have been renamed
        // into place meanwhile.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(full.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
            ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

void setAtomicWriteProbe(AtomicWriteProbe probe) { g_probe.store(probe); }

void setUnnamedTempFiles(bool allowed) { g_unnamedAllowed.store(allowed); }

bool writeFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode) {
    removeStaleTempFiles(path);
    const std::string folder = folderOf(path);
    std::string tmp;
    bool named = false;
    int fd = openUnnamedTemp(folder);
    if (fd < 0) {
        fd = openNamedTemp(path, tmp);
        if (fd < 0) return false;
        named = true;
    }
    probe(eAtomicWriteStep::TEMP_OPENED);
    bool ok = writeAll(fd, data, size);
    // The temporary file is made 0600; ordinary saved files are widened to the
    // caller's mode, files with secrets stay private.
    if (ok) ok = fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0;
    if (ok) ok = fsync(fd) == 0;
    if (ok && !named) ok = named = nameTempFile(fd, path, tmp);
    if (ok) probe(eAtomicWriteStep::TEMP_NAMED);
    // The lock is held until the rename is done, so no sweep takes the file for a
    // stale one; the data is flushed already, so the close has nothing to fail on.
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok && named) ::unlink(tmp.c_str());
    ::close(fd);
    if (!ok) return false;
    flushFolderOf(path);
    return true;
}

bool fileHolds(const std::string& path, const void* data, size_t size, unsigned mode, struct stat* seen) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) == (mode & 07777) &&
                static_cast<uint64_t>(st.st_size) == size;
    if (seen) *seen = st;
    // Compared a block at a time: no copy of the whole file is held.
    const auto* want = static_cast<const uint8_t*>(data);
    uint8_t block[16384];
    size_t filled = 0; // how much of the block any read wrote
    size_t at = 0;
    // Nothing past the end either (the file may have grown since fstat): the
    // last read asks for a byte more, and coming back short it has seen the end.
    bool endSeen = false;
    while (same && at < size) {
        const size_t ask = std::min(sizeof block, size - at + 1);
        const ssize_t n = ::read(fd, block, ask);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) filled = std::max(filled, static_cast<size_t>(n));
        if (n <= 0 || static_cast<size_t>(n) > size - at || std::memcmp(block, want + at, static_cast<size_t>(n)) != 0) {
            same = false;
        } else {
            at += static_cast<size_t>(n);
            endSeen = static_cast<size_t>(n) < ask;
        }
    }
    uint8_t extra = 0;
    if (same && !endSeen && ::read(fd, &extra, 1) != 0) same = false;
    // What was read may have held part of a secret.
    explicit_bzero(block, filled);
    explicit_bzero(&extra, sizeof extra);
    ::close(fd);
    return same;
}

bool writeFileIfChanged(const std::string& path, const void* data, size_t size, unsigned mode, FileMemo* memo) {
    if (!memo) return fileHolds(path, data, size, mode) || writeFileAtomic(path, data, size, mode);
    if (memo->vouches(path, data, size, mode)) return true;
    // The clock is read before the file: a change the status cannot show must
    // then lie within the margin before this time.
    timespec readAt {};
    clock_gettime(CLOCK_REALTIME, &readAt);
    struct stat seen {};
    if (fileHolds(path, data, size, mode, &seen)) {
        memo->remember(path, seen, data, size, readAt);
        return true;
    }
    memo->forget();
    return writeFileAtomic(path, data, size, mode);
}

bool replaceFileWith(const std::string& finished, const std::string& path) {
    const int fd = ::open(finished.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(finished.c_str(), path.c_str()) != 0) return false;
    flushFolderOf(path);
    return true;
}

} // namespace GEngine
