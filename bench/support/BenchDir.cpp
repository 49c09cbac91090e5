/*
 * Makes a uniquely named temporary folder for each BenchDir, writes files into it and deletes it
 * afterwards. The path is held in a mutex-guarded registry from construction on; the destructor
 * takes it out and deletes the folder, and an exit handler deletes those still registered.
 */
#include "bench/support/BenchDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tillora::bench {

namespace {

// The benchmarks' shared fixtures live until the process ends and are never
// destroyed (their GL context and client must outlive every benchmark), so
// their folders are removed at exit as well.
struct LiveDirs {
    std::mutex mutex;
    std::set<std::string> paths;

    static LiveDirs& get() {
        // Never deleted, so a BenchDir destroyed during exit still finds a valid registry. The
        // static's initialiser runs once, which registers the exit handler once.
        static LiveDirs* dirs = [] {
            auto* made = new LiveDirs();
            std::atexit([] { get().removeAll(); });
            return made;
        }();
        return *dirs;
    }
    void add(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        paths.insert(path);
    }
    void remove(const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            paths.erase(path);
        }
        // The error_code form reports a failed deletion without throwing, which matters because a
        // destructor calls this. The lock is already released, so slow deletions hold up no other
        // thread.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void removeAll() {
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& path : paths) {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
        paths.clear();
    }
};

} // namespace

BenchDir::BenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "tillora-bench-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so tmpl then holds
    // the real name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
    LiveDirs::get().add(m_path);
}

BenchDir::~BenchDir() { LiveDirs::get().remove(m_path); }

std::string BenchDir::write(const std::string& name, const std::string& bytes) const {
    const fs::path p = fs::path(m_path) / name;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well, since the stream stays in its failed state through the write.
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p.string();
}

} // namespace tillora::bench
