#pragma once
// For the targets that feed package bytes through a cache: one temporary folder per
// process holding the package under test and the package list naming it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTempFolder.h"
#include "tools/respack/lib/PackageWriter.h"

namespace tillora::fuzz {

class FuzzPackageFolder {
public:
    // The package "<name><suffix>" at the folder's top, listed by listFile (whose root
    // element is rootName). Both files and the folder go when the process ends.
    FuzzPackageFolder(const char* name, const char* suffix, const char* listFile, const char* rootName)
        : m_package(std::string(name) + suffix) {
        m_list = m_folder.write(listFile, respack::buildPackageListXml(suffix, {{name, "/", {}}}, rootName));
        if (m_list.empty()) std::abort();
    }

    // Replaces the package's bytes; false when they cannot be written.
    bool writePackage(const uint8_t* data, size_t size) const { return !m_folder.write(m_package, data, size).empty(); }
    const std::string& dir() const { return m_folder.dir(); }
    const std::string& listPath() const { return m_list; }

private:
    FuzzTempFolder m_folder;
    std::string m_package;
    std::string m_list;
};

} // namespace tillora::fuzz
