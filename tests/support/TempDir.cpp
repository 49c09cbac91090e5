/*
 * Gives tests a private folder on disk, plus helpers to read files back and to find the folder for
 * artifacts. Construction and writing throw on failure, while cleanup ignores errors so that the
 * destructor cannot throw because of them.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tillora::test {

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the finished name
    // is read from the same string.
    std::string tmpl = (fs::temp_directory_path() / "tillora-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable so removal succeeds.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The walk covers only what lies below the root, which itself must be writable before its
    // entries can be removed.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempDir::file(const std::string& name) const { return m_path + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    fs::path p = fs::path(m_path) / name;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p.string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string artifactDir() {
    const char* env = std::getenv("TILLORA_TEST_ARTIFACTS");
    // A variable that is set but empty counts as unset and gives the default.
    std::string dir = env && *env ? env : TILLORA_TEST_ARTIFACTS_DEFAULT;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

} // namespace tillora::test
