#pragma once
#include <string>

namespace tillora::bench {

// A fresh folder under the system temporary folder for the files a benchmark
// generates; removed with its contents when the object goes, or at exit for
// an object that lives as long as the process.
class BenchDir {
public:
    BenchDir();
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Writes bytes to path() + "/" + name, creating folders on the way; returns
    // the full path. Throws when the file cannot be written.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

} // namespace tillora::bench
