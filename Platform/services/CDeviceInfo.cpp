#include "Platform/services/CDeviceInfo.h"

#include "FzCore/base/FileBytes.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

namespace GEngine {
namespace {

// 128 bits from the system's entropy: ids of different installs must not meet,
// so neither the game's seeded random source nor the clock will do.
void randomBytes(unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    if (got == n) return;
    std::random_device device;
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(device());
}

std::string newId() {
    unsigned char bytes[CDeviceInfo::kIdLength / 2];
    randomBytes(bytes, sizeof bytes);
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += digits[b >> 4];
        id += digits[b & 15];
    }
    return id;
}

bool readId(const std::string& path, std::string& id) {
    std::string text;
    if (!readWholeFile(path, text, 256)) return false;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!CDeviceInfo::isDeviceId(text)) return false;
    id = text;
    return true;
}

// Held while the id is read and, when missing, made: callers in this and other
// processes take turns, so the second one finds the first one's id.
class FolderLock {
public:
    explicit FolderLock(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

bool CDeviceInfo::isDeviceId(const std::string& text) {
    if (text.size() != kIdLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string CDeviceInfo::deviceId(const std::string& saveFolder) {
    const std::string path = saveFolder + "/" + kFileName;
    std::string id;
    if (readId(path, id)) return id;
    FolderLock lock(path + ".lock");
    if (!lock.held()) return std::string();
    // Another caller may have made it while this one waited.
    if (readId(path, id)) return id;
    // A missing file, or one that holds no id, gets a fresh id as a whole.
    id = newId();
    return writeFileAtomic(path, id + "\n") ? id : std::string();
}

} // namespace GEngine
