#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TiXmlDocument;

namespace GEngine {

// One package file of pictures or meshes, kept open with its index in memory.
//
// Layout (little-endian 32-bit words): 12 bytes not read, the package kind at 12
// (0 pictures, 1 meshes), the entry count at 16, two kept words at 20 and 24, then
// from 28 the entries: picture entries of 16 bytes (id, offset, two kept words),
// mesh entries of 8 bytes (id, offset). The data lies at the entries' offsets.
//
// Packages come with the resource update, so the header, the entry count and every
// offset are checked against the file's size; a damaged package is refused.
class CPackageFile {
public:
    enum { KIND_PICTURE = 0, KIND_MESH = 1 };
    static constexpr uint64_t kHeaderSize = 28;

    struct Entry {
        int32_t offset = 0;
        int32_t word2 = 0;
        int32_t word3 = 0;
        // Bytes from the offset to the next entry's data (or the end of the file):
        // the most that entry's data can span.
        uint64_t extent = 0;
    };

    // One <package> of "texture.xml" / "mesh.xml".
    struct Listing {
        std::string name;
        std::string path;
        std::map<std::string, int> files; // file name -> id, as listed
    };

    CPackageFile(const std::string& name, const std::string& folder, const std::string& suffix);
    ~CPackageFile();
    CPackageFile(const CPackageFile&) = delete;
    CPackageFile& operator=(const CPackageFile&) = delete;

    // Opens the file and reads its index; false (with error() set, no file kept)
    // when it cannot be opened or is damaged. The first entry of a repeated id wins.
    bool open();
    // Closes and opens again, reading the index anew (the file may have been replaced).
    bool reopen();
    void close();

    // The entry of an id, or null.
    const Entry* find(int id) const;
    // Reads an entry's bytes (its whole extent) without moving the file position.
    bool readEntry(const Entry& entry, std::string& out) const;
    // True when the file on disk is no longer the one indexed (rewritten in place
    // or replaced by another file of that name).
    bool changedOnDisk() const;

    FILE* file() const { return m_file; }
    uint64_t fileSize() const { return m_fileSize; }
    int kind() const { return m_kind; }
    int count() const { return m_count; }
    const std::string& name() const { return m_name; }
    const std::string& folder() const { return m_folder; }
    const std::string& fullPath() const { return m_fullPath; }
    const std::string& error() const { return m_error; }
    std::map<std::string, int>& fileNames() { return m_fileNames; }

    // Reads the package list of "texture.xml" / "mesh.xml": the root element's
    // first <suffix name=...>, then the <package name= path=> elements of the first
    // <packages>, each with its <file name= id=> listing. anySibling: every sibling
    // element after the first <package> counts as a package (and after the first
    // <file> as a file), whatever its name. False with error set when the root or
    // the suffix is missing.
    static bool readPackageList(const TiXmlDocument& doc, bool anySibling, std::string& suffix,
                                std::vector<Listing>& out, std::string& error);

private:
    bool fail(const std::string& why);

    std::string m_name;
    std::string m_folder;
    std::string m_fullPath;
    FILE* m_file = nullptr;
    uint64_t m_fileSize = 0;
    // Identity of the indexed file.
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    int64_t m_mtimeSec = 0;
    int64_t m_mtimeNsec = 0;
    int m_kind = -1;
    int m_count = 0;
    int32_t m_word20 = 0;
    int32_t m_word24 = 0;
    std::map<int, Entry> m_entries;
    std::map<std::string, int> m_fileNames;
    std::string m_error;
};

} // namespace GEngine
