#pragma once
#include "tests/support/TempDir.h"

#include <string>

namespace tillora::test {

// A fresh folder that the program takes as both its run path and its save
// path (getRunPath, getSavePath) for as long as the object lives; the earlier
// environment and path caches come back afterwards.
class TestAppFolders {
public:
    TestAppFolders();
    ~TestAppFolders();
    TestAppFolders(const TestAppFolders&) = delete;
    TestAppFolders& operator=(const TestAppFolders&) = delete;

    const std::string& path() const { return m_dir.path(); }
    // path() + relative (which starts with "/").
    std::string at(const std::string& relative) const { return m_dir.path() + relative; }
    // Writes bytes at path() + relative, creating folders on the way.
    std::string write(const std::string& relative, const std::string& bytes) const;

private:
    struct Saved {
        bool had = false;
        std::string value;
    };
    static Saved save(const char* name);
    static void restore(const char* name, const Saved& saved);

    TempDir m_dir;
    Saved m_bundle, m_save;
};

} // namespace tillora::test
