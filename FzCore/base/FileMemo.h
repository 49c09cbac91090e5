#pragma once
#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace GEngine {

// What a file held when it was last read, and the file's status then: while
// the status stays the same the file still holds those bytes, so a writer
// about to write the same bytes again needs one status call, not a read.
//
// A status is trusted only when the file's last change (data or status) lay
// kRacyMargin or more before the read: a change within the same tick of the
// file system's clock would leave size and times as they were.
class FileMemo {
public:
    static constexpr std::chrono::seconds kRacyMargin{2};

    // margin: the coarsest tick of the file systems the file may be on.
    explicit FileMemo(std::chrono::nanoseconds margin = kRacyMargin) : m_margin(margin) {}
    ~FileMemo();
    FileMemo(const FileMemo& other);
    FileMemo& operator=(const FileMemo& other);

    // Whether path is a regular file known to hold exactly these bytes with
    // that mode: the remembered bytes, path and mode, and a status unchanged
    // since a trusted read.
    bool vouches(const std::string& path, const void* data, size_t size, unsigned mode) const;
    // After a read that found path holding these bytes; seen is the status the
    // read's descriptor had before the read, readAt when the read began.
    void remember(const std::string& path, const struct stat& seen, const void* data, size_t size,
                  const timespec& readAt);
    void forget();
    bool trusted() const { return m_trusted; }

private:
    std::string m_path;
    std::string m_bytes;
    struct stat m_seen {};
    bool m_trusted = false;
    std::chrono::nanoseconds m_margin;
};

} // namespace GEngine
