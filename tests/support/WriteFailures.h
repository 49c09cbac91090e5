#pragma once
// Ways to make a file writer fail for real, also when the tests run as root (who
// ignores folder permissions), and one check that runs a writer through all of them.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace caches_test {

// While alive, any write that takes a file past `bytes` fails with EFBIG.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        l.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Names in a folder other than the given one (temporary files left behind).
inline int countOtherFiles(const std::string& dir, const std::string& keep) {
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != ".." && name != keep) ++n;
        }
        closedir(d);
    }
    return n;
}

// write(dir) writes the file `fileName` into dir; change() alters what the next
// write would put there. Checks that a failing write returns false and leaves the
// old file as it was, with no temporary file behind.
inline void expectFailedWritesKeepOldFile(const std::string& fileName, const std::function<bool(const std::string&)>& write,
                                          const std::function<void()>& change) {
    using tillora::test::readFile;
    tillora::test::TempDir dir;
    ASSERT_TRUE(write(dir.path()));
    const std::string old = readFile(dir.file(fileName));
    ASSERT_FALSE(old.empty());
    change();

    {
        SCOPED_TRACE("the disk refuses the bytes");
        ScopedFileSizeLimit limit(8);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(write(dir.path()));
    }
    EXPECT_TRUE(readFile(dir.file(fileName)) == old) << "the old file must survive";
    EXPECT_EQ(countOtherFiles(dir.path(), fileName), 0) << "no temporary file may stay behind";

    if (geteuid() != 0) {
        SCOPED_TRACE("read-only folder");
        chmod(dir.path().c_str(), 0555);
        EXPECT_FALSE(write(dir.path()));
        chmod(dir.path().c_str(), 0755);
        EXPECT_TRUE(readFile(dir.file(fileName)) == old);
    }

    {
        SCOPED_TRACE("the folder is a regular file");
        const std::string notDir = dir.write("plain", "x");
        EXPECT_FALSE(write(notDir));
    }
    {
        SCOPED_TRACE("the target is a folder");
        tillora::test::TempDir other;
        ASSERT_EQ(mkdir(other.file(fileName).c_str(), 0755), 0);
        EXPECT_FALSE(write(other.path()));
        struct stat st {};
        EXPECT_EQ(stat(other.file(fileName).c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(countOtherFiles(other.path(), fileName), 0);
    }
    // The same writer works again once the cause is gone.
    EXPECT_TRUE(write(dir.path()));
    EXPECT_FALSE(readFile(dir.file(fileName)) == old) << "change() must alter the file";
}

// Little-endian word of a byte string, for raw layout checks.
inline uint32_t le32(const std::string& b, size_t off) {
    if (off + 4 > b.size()) {
        ADD_FAILURE() << "offset " << off << " past " << b.size();
        return 0;
    }
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[off + i]);
    return v;
}

inline void putLe32(std::string& b, size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace caches_test
