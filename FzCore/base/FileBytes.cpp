#include "FzCore/base/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool writeFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode) {
    std::string tmp = path + ".tmpXXXXXX";
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    const auto* p = static_cast<const char*>(data);
    size_t done = 0;
    while (ok && done < size) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    // mkostemp makes the file 0600; ordinary saved files are widened to the
    // caller's mode, files with secrets stay private.
    if (ok) ok = fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0;
    if (ok) ok = fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    flushFolderOf(path);
    return true;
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
