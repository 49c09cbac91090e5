/*
 * Indexes a package file once and then serves entries by id from the open handle. open() checks
 * the header and the offsets against the file size, records the file's identity and works out how
 * many bytes an entry may span; find() and readEntry() rely on that result. A failure on the way
 * goes through fail(), which leaves the object closed and empty but with an error text.
 * changedOnDisk() compares the recorded identity with what the path names now, and reopen() reads
 * everything anew. readPackageList() is separate: it turns the XML list into the names and paths
 * that packages are built from.
 */
#include "FzCore/video/CPackageFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "FzCore/base/CByteReader.h"

namespace GEngine {

// The path is plain concatenation, so folder must end in its separator: "res/" with "a" and ".bin"
// gives "res/a.bin".
CPackageFile::CPackageFile(const std::string& name, const std::string& folder, const std::string& suffix)
    : m_name(name), m_folder(folder), m_fullPath(folder + name + suffix) {}

CPackageFile::~CPackageFile() { close(); }

void CPackageFile::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

// Clears the entries as well, so a half-read index cannot answer find(). It returns false so that
// callers can return its result directly.
bool CPackageFile::fail(const std::string& why) {
    close();
    m_entries.clear();
    m_error = "package \"" + m_name + "\" (" + m_fullPath + "): " + why;
    return false;
}

bool CPackageFile::open() {
    close();
    m_entries.clear();
    m_error.clear();
    m_file = std::fopen(m_fullPath.c_str(), "rb");
    if (!m_file) return fail("cannot be opened");
    struct stat st;
    // The open handle is queried, not the path, so the identity belongs to the file being read
    // even if the path is replaced meanwhile.
    if (fstat(fileno(m_file), &st) != 0 || !S_ISREG(st.st_mode)) return fail("is not a regular file");
    m_fileSize = static_cast<uint64_t>(st.st_size);
    m_device = static_cast<uint64_t>(st.st_dev);
    m_inode = static_cast<uint64_t>(st.st_ino);
    m_mtimeSec = static_cast<int64_t>(st.st_mtim.tv_sec);
    m_mtimeNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
    if (m_fileSize < kHeaderSize) return fail("shorter than its header");

    // The header, then the whole index, read at once and parsed in bounds.
    uint8_t header[kHeaderSize];
    if (std::fseek(m_file, 0, SEEK_SET) != 0 || std::fread(header, 1, sizeof header, m_file) != sizeof header)
        return fail("header cannot be read");
    CByteReader h(header, sizeof header);
    h.skip(12);
    m_kind = h.i32le();
    const int32_t count = h.i32le();
    m_word20 = h.i32le();
    m_word24 = h.i32le();
    if (count < 0) return fail("negative entry count");
    const uint64_t entrySize = m_kind == KIND_MESH ? 8 : 16;
    // Three pictures end the index at 28 + 16 * 3 = 76, three meshes at 28 + 8 * 3 = 52. The sum
    // is done in 64 bits, where the largest count cannot overflow, and is checked before memory
    // for the index is taken.
    const uint64_t indexEnd = kHeaderSize + entrySize * static_cast<uint64_t>(count);
    if (indexEnd > m_fileSize) return fail("entry count " + std::to_string(count) + " runs past the end of the file");
    m_count = count;

    std::string index(static_cast<size_t>(indexEnd - kHeaderSize), '\0');
    if (!index.empty() && std::fread(&index[0], 1, index.size(), m_file) != index.size())
        return fail("index cannot be read");
    CByteReader r(index);
    std::vector<int32_t> offsets;
    offsets.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = r.i32le();
        Entry e;
        e.offset = r.i32le();
        if (entrySize == 16) {
            e.word2 = r.i32le();
            e.word3 = r.i32le();
        }
        if (!r.ok()) return fail("index cannot be read");
        // Data must lie after the index and start inside the file.
        if (e.offset < 0 || static_cast<uint64_t>(e.offset) < indexEnd ||
            static_cast<uint64_t>(e.offset) >= m_fileSize)
            return fail("entry " + std::to_string(id) + " has offset " + std::to_string(e.offset) +
                        " outside the data");
        // Offsets of repeated ids are kept too, so the data of a dropped duplicate still ends the
        // entry before it.
        offsets.push_back(e.offset);
        m_entries.emplace(id, e); // the first entry of an id wins
    }
    // An extent runs to the next larger offset. With offsets 100, 100 and 300 in a file of 500
    // bytes, upper_bound skips the equal one: both entries at 100 get 200 bytes, and the one at
    // 300 gets 500 - 300 = 200. Since offsets lie below the file size, no extent is zero.
    std::sort(offsets.begin(), offsets.end());
    for (auto& [id, e] : m_entries) {
        auto next = std::upper_bound(offsets.begin(), offsets.end(), e.offset);
        const uint64_t end = next == offsets.end() ? m_fileSize : static_cast<uint64_t>(*next);
        e.extent = end - static_cast<uint64_t>(e.offset);
    }
    return true;
}

bool CPackageFile::reopen() { return open(); }

bool CPackageFile::readEntry(const Entry& entry, std::string& out) const {
    out.clear();
    if (!m_file || entry.offset < 0 || entry.extent == 0) return false;
    out.resize(static_cast<size_t>(entry.extent));
    size_t done = 0;
    const int fd = fileno(m_file);
    while (done < out.size()) {
        // pread may return fewer bytes than asked, so the loop continues from done until the
        // extent is full, the file ends or an error stops it.
        const ssize_t n = pread(fd, &out[done], out.size() - done, static_cast<off_t>(entry.offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // A file cut short since it was indexed gives what is left; the decoder decides.
    out.resize(done);
    return done > 0;
}

bool CPackageFile::changedOnDisk() const {
    struct stat st;
    // A file removed from disk stays readable through the open handle.
    if (stat(m_fullPath.c_str(), &st) != 0) return false;
    // Size and time reveal a rewrite in place, device and inode a replacement by another file. The
    // nanoseconds can tell apart two writes within one second.
    return static_cast<uint64_t>(st.st_dev) != m_device || static_cast<uint64_t>(st.st_ino) != m_inode ||
           static_cast<uint64_t>(st.st_size) != m_fileSize || static_cast<int64_t>(st.st_mtim.tv_sec) != m_mtimeSec ||
           static_cast<int64_t>(st.st_mtim.tv_nsec) != m_mtimeNsec;
}

const CPackageFile::Entry* CPackageFile::find(int id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

// Packages are appended to out, which is not cleared here. Missing name or path attributes become
// empty strings.
bool CPackageFile::readPackageList(const TiXmlDocument& doc, bool anySibling, std::string& suffix,
                                   std::vector<Listing>& out, std::string& error) {
    const TiXmlElement* root = doc.FirstChildElement();
    if (!root) {
        error = "no root element";
        return false;
    }
    const TiXmlElement* suffixElement = root->FirstChildElement("suffix");
    if (!suffixElement) {
        error = "no <suffix> element";
        return false;
    }
    const char* suffixName = suffixElement->Attribute("name");
    suffix = suffixName ? suffixName : "";

    const TiXmlElement* packages = root->FirstChildElement("packages");
    // A list without packages is valid and adds nothing.
    if (!packages) return true;
    for (const TiXmlElement* p = packages->FirstChildElement("package"); p;
         p = anySibling ? p->NextSiblingElement() : p->NextSiblingElement("package")) {
        Listing listing;
        const char* name = p->Attribute("name");
        const char* path = p->Attribute("path");
        listing.name = name ? name : "";
        listing.path = path ? path : "";
        for (const TiXmlElement* f = p->FirstChildElement("file"); f;
             f = anySibling ? f->NextSiblingElement() : f->NextSiblingElement("file")) {
            const char* fileName = f->Attribute("name");
            int id = 0;
            f->QueryIntAttribute("id", &id);
            // An absent or unreadable id leaves 0, and the first of two files with the same name
            // is kept.
            listing.files.emplace(fileName ? fileName : "", id);
        }
        out.push_back(std::move(listing));
    }
    return true;
}

} // namespace GEngine
