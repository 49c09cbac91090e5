#include "bench/support/BenchDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tillora::bench {

BenchDir::BenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "tillora-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

BenchDir::~BenchDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string BenchDir::write(const std::string& name, const std::string& bytes) const {
    const fs::path p = fs::path(m_path) / name;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p.string();
}

} // namespace tillora::bench
