#pragma once
// For the targets that feed package bytes through a cache: one temporary folder per
// process holding the package under test and the package list naming it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FzCore/base/FileBytes.h"
#include "tools/respack/lib/PackageWriter.h"

namespace tillora::fuzz {

class FuzzPackageFolder {
public:
    // The package "<name><suffix>" at the folder's top, listed by listFile (whose root
    // element is rootName). Both files and the folder go when the process ends.
    FuzzPackageFolder(const char* name, const char* suffix, const char* listFile, const char* rootName) {
        char tmpl[] = "/tmp/tillora-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        m_dir = made;
        m_package = m_dir + "/" + name + suffix;
        m_list = m_dir + "/" + listFile;
        if (!GEngine::writeFileAtomic(m_list, respack::buildPackageListXml(suffix, {{name, "/", {}}}, rootName)))
            std::abort();
    }
    ~FuzzPackageFolder() {
        std::remove(m_package.c_str());
        std::remove(m_list.c_str());
        rmdir(m_dir.c_str());
    }
    FuzzPackageFolder(const FuzzPackageFolder&) = delete;
    FuzzPackageFolder& operator=(const FuzzPackageFolder&) = delete;

    // Replaces the package's bytes; false when they cannot be written.
    bool writePackage(const uint8_t* data, size_t size) const {
        return GEngine::writeFileAtomic(m_package, data, size);
    }
    const std::string& dir() const { return m_dir; }
    const std::string& listPath() const { return m_list; }

private:
    std::string m_dir;
    std::string m_package;
    std::string m_list;
};

} // namespace tillora::fuzz
