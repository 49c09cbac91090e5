/*
 * Reads, writes and checks the resource list, a binary file with a base URL and one entry per
 * resource. parse and build hold the two directions of the same layout, so they must change
 * together. matchesEntry tests a file on disk against an entry through fileDigest, which reads
 * only samples of a large file; bytesDigest follows the same rule for bytes in memory, so both
 * give one digest for the same content. resolvePath turns a list path into a file path below the
 * run folder.
 */
#include "FzClient/update/ResConfig.h"

#include "FzClient/http/MD5.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GEngine {
namespace {

// A list holds a few thousand entries of at most ~1.5 KB each.
constexpr uint64_t kMaxListBytes = 64ull << 20;

bool readText(CByteReader& r, std::string& out) {
    uint32_t length = r.u32be();
    // The length is tested before it is used, so a damaged one cannot ask for more than kMaxText
    // bytes.
    if (!r.ok() || length > ResConfig::kMaxText) return false;
    out = r.str(length);
    return r.ok();
}

void writeText(CByteWriter& w, const std::string& text) {
    w.u32be(static_cast<uint32_t>(text.size()));
    w.str(text);
}

bool readAt(int fd, uint64_t offset, unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        // One pread may deliver less than asked, so the loop goes on from what it has. An
        // interrupted call is repeated; a result of 0 means the file ended early and counts as a
        // failure.
        ssize_t r = ::pread(fd, out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

std::string canonical(const std::string& path) {
    // With a null buffer realpath allocates the result, which has to be freed here. A path that
    // does not resolve gives an empty string.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string out = resolved;
    std::free(resolved);
    return out;
}

bool within(const std::string& path, const std::string& root) {
    if (path == root) return true;
    if (root == "/") return !path.empty() && path[0] == '/';
    // The slash after the root matters: with root /data/run, /data/run/a is inside but
    // /data/run2/a is not. The root "/" is handled above because it already ends in its slash.
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

} // namespace

ResConfig::ResConfig() : ResConfig(getRunPath()) {}

// Members are initialised in the order of their declaration, so m_strFilePath must be declared
// before m_strRunPath, which moves runPath away.
ResConfig::ResConfig(std::string runPath)
    : m_strFilePath(runPath + kListPath), m_strRunPath(std::move(runPath)) {}

bool ResConfig::parse(const std::string& bytes, std::string& baseUrl, std::vector<tag_res_data>& entries) {
    entries.clear();
    CByteReader r(bytes);
    // The count is little-endian, while the text lengths and the sizes are big-endian. It only
    // bounds the loop: a count larger than the data ends in a failed read. After a failure entries
    // can still hold those read before it, so the content counts only when the result is true.
    uint32_t count = r.u32le();
    if (!r.ok() || !readText(r, baseUrl)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        tag_res_data entry;
        const uint8_t* md5 = r.view(kMd5Field);
        if (!md5) return false;
        // The text up to the field's NUL, or the whole field without one; never
        // past it. Whether it is a digest is for the check (isDigestText).
        size_t n = 0;
        while (n < kMd5Field && md5[n] != 0) ++n;
        entry.strMd5.assign(reinterpret_cast<const char*>(md5), n);
        if (!readText(r, entry.strPath) || !readText(r, entry.strUrl)) return false;
        entry.uSize = r.u32be();
        if (!r.ok()) return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

bool ResConfig::readConfig() {
    m_entries.clear();
    std::string bytes;
    if (!readWholeFile(m_strFilePath, bytes, kMaxListBytes)) return false;
    return parse(bytes, m_strBaseUrl, m_entries);
}

void ResConfig::getConfigMd5(std::string& out) const {
    std::string bytes;
    // When the file cannot be read, out stays as the caller left it.
    if (readWholeFile(m_strFilePath, bytes, kMaxListBytes)) out = MD5::hexOf(bytes);
}

bool ResConfig::build(const std::string& baseUrl, const std::vector<tag_res_data>& entries, std::string& out) {
    if (baseUrl.size() > kMaxText || entries.size() > UINT32_MAX) return false;
    CByteWriter w;
    w.u32le(static_cast<uint32_t>(entries.size()));
    writeText(w, baseUrl);
    for (const tag_res_data& e : entries) {
        // The digest has to fill its field up to the closing NUL, because parse takes a fixed
        // number of bytes there.
        if (e.strMd5.size() != kMd5Field - 1 || e.strPath.size() > kMaxText || e.strUrl.size() > kMaxText)
            return false;
        w.str(e.strMd5);
        w.u8(0);
        writeText(w, e.strPath);
        writeText(w, e.strUrl);
        w.u32be(e.uSize);
    }
    out = w.take();
    return true;
}

bool ResConfig::writeConfig(const std::string& path, const std::string& baseUrl,
                            const std::vector<tag_res_data>& entries) {
    std::string bytes;
    // The bytes are complete before the file is touched, so a refused entry leaves the old list in
    // place.
    return build(baseUrl, entries, bytes) && writeFileAtomic(path, bytes);
}

bool ResConfig::isDigestText(const std::string& text) {
    // Only lower-case digits pass; the same digest in upper case is refused.
    return text.size() == kMd5Field - 1 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool ResConfig::matchesEntry(const std::string& path, uint64_t size, const std::string& digest, uint64_t* actual) {
    std::string found;
    uint64_t length = 0;
    if (!fileDigest(path, found, length)) return false;
    // Set before the comparison, so the caller learns the real size of a file that does not match.
    if (actual) *actual = length;
    return length == size && isDigestText(digest) && found == digest;
}

void ResConfig::sampleOffsets(uint64_t size, uint64_t out[5]) {
    // Needs a size above kWholeDigestLimit, or the unsigned subtraction wraps. For a size 4000
    // above the limit the step is 1000 + kSample, so four samples start at 0 and at one, two and
    // three steps, and the fifth ends with the last byte.
    const uint64_t step = ((size - kWholeDigestLimit) >> 2) + kSample;
    for (int i = 0; i < 4; ++i) out[i] = step * static_cast<uint64_t>(i);
    out[4] = size - kSample;
}

std::string ResConfig::bytesDigest(const std::string& bytes) {
    if (bytes.size() <= kWholeDigestLimit) return MD5::hexOf(bytes);
    uint64_t at[5];
    sampleOffsets(bytes.size(), at);
    MD5 md5;
    for (uint64_t offset : at)
        md5.update(reinterpret_cast<const unsigned char*>(bytes.data()) + offset, static_cast<unsigned>(kSample));
    md5.finalize();
    return md5.hexDigest();
}

bool ResConfig::fileDigest(const std::string& path, std::string& out, uint64_t& size) {
    // Non-blocking so a FIFO where a resource should be cannot stall the check.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Asked of the open descriptor, so type and size belong to the very file that is read.
    // Folders, pipes and devices are refused.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    MD5 md5;
    bool ok = true;
    if (size <= kWholeDigestLimit) {
        unsigned char whole[kWholeDigestLimit];
        ok = readAt(fd, 0, whole, static_cast<size_t>(size));
        md5.update(whole, static_cast<unsigned>(size));
    } else {
        uint64_t at[5];
        sampleOffsets(size, at);
        unsigned char sample[kSample];
        for (uint64_t offset : at) {
            if (!(ok = readAt(fd, offset, sample, sizeof sample))) break;
            md5.update(sample, sizeof sample);
        }
    }
    ::close(fd);
    // From here on out is set; a failed read leaves it alone, though size has already been
    // written.
    if (!ok) return false;
    md5.finalize();
    out = md5.hexDigest();
    return true;
}

bool ResConfig::resolvePath(const std::string& runPath, const std::string& listPath, std::string& out) {
    if (listPath.size() < 2 || listPath[0] != '/') return false;
    if (listPath.find('\0') != std::string::npos || listPath.find('\\') != std::string::npos) return false;
    // Every component after the leading slash: not empty, not "." or "..".
    std::vector<std::string> parts;
    for (size_t from = 1;;) {
        size_t slash = listPath.find('/', from);
        std::string part = listPath.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // "/res/a.png" gives "res" and "a.png". A double or trailing slash gives an empty part and
        // is refused.
        if (part.empty() || part == "." || part == "..") return false;
        parts.push_back(std::move(part));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // The root is resolved too, since the probe below is compared in its resolved form.
    const std::string root = canonical(runPath);
    if (root.empty()) return false;
    const std::string base = root == "/" ? std::string() : root;
    // The deepest part that exists already decides where links lead; what is
    // below it is made fresh, inside.
    for (size_t n = parts.size(); n > 0; --n) {
        std::string probe = base;
        for (size_t i = 0; i < n; ++i) probe += "/" + parts[i];
        struct stat st {};
        // lstat looks at the link itself, so a dangling link counts as present and is judged
        // below. With /a/b/c and only /a there, the probes are /a/b/c, /a/b and then /a.
        if (::lstat(probe.c_str(), &st) != 0) continue;
        const std::string real = canonical(probe);
        // A dangling link resolves to nothing: it could be made to point anywhere.
        if (real.empty() || !within(real, root)) return false;
        break;
    }
    out = base + listPath;
    return true;
}

} // namespace GEngine
