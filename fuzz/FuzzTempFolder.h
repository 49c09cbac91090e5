#pragma once
// A temporary folder for the targets whose readers take a path: one per process,
// removed with everything in it when the process ends.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>


namespace tillora::fuzz {

class FuzzTempFolder {
public:
    FuzzTempFolder() {
        char tmpl[] = "/tmp/tillora-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        m_dir = made;
    }
    ~FuzzTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    FuzzTempFolder(const FuzzTempFolder&) = delete;
    FuzzTempFolder& operator=(const FuzzTempFolder&) = delete;

    const std::string& dir() const { return m_dir; }
    // dir() + "/" + name
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    // Replaces the file (folders on the way are made); its path, or empty when it
    // cannot be written. Written in place, unflushed: a fuzz run writes one per input.
    std::string write(const std::string& name, const void* data, size_t size) const {
        const std::string full = path(name);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
        const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return std::string();
        const char* p = static_cast<const char*>(data);
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, p + done, size - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        return ::close(fd) == 0 && done == size ? full : std::string();
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        return write(name, bytes.data(), bytes.size());
    }

private:
    std::string m_dir;
};

} // namespace tillora::fuzz
