#pragma once
#include "FzClient/update/tag_res_data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

// The resource list "/res/config.dat" below the run path: the files the
// client's resources consist of, with their sizes and digests, and the base URL
// they are fetched from.
//
// File: entry count (u32 little-endian), base URL (u32 big-endian length, bytes),
// then per entry the 33-byte MD5 field (32 lower-case hex digits and a NUL), the
// path, the URL part (each u32 big-endian length and bytes) and the size (u32
// big-endian). Every length is below 512.
class ResConfig {
public:
    static constexpr uint32_t kMaxText = 511;
    static constexpr size_t kMd5Field = 33;
    // Files up to this size are digested whole, larger ones by five samples.
    static constexpr uint64_t kWholeDigestLimit = 2560;
    static constexpr uint64_t kSample = 512;
    static constexpr const char* kListPath = "/res/config.dat";

    // The list of the run path (getRunPath).
    ResConfig();
    // The list below another run path.
    explicit ResConfig(std::string runPath);

    // Reads the list file into the entries. False for a missing or short file or
    // an overlong length; the entries read before the fault stay.
    bool readConfig();
    // The lower-case hex MD5 of the whole list file; out is unchanged when the
    // file cannot be read.
    void getConfigMd5(std::string& out) const;

    const std::vector<tag_res_data>& entries() const { return m_entries; }
    const std::string& baseUrl() const { return m_strBaseUrl; }
    const std::string& filePath() const { return m_strFilePath; }
    const std::string& runPath() const { return m_strRunPath; }

    // Bytes to entries; the same rules as readConfig.
    static bool parse(const std::string& bytes, std::string& baseUrl, std::vector<tag_res_data>& entries);
    // Entries to bytes; false when a text is too long for the format or a digest
    // is not 32 characters.
    static bool build(const std::string& baseUrl, const std::vector<tag_res_data>& entries, std::string& out);
    // Writes a list file as a whole (temporary file, then rename).
    static bool writeConfig(const std::string& path, const std::string& baseUrl,
                            const std::vector<tag_res_data>& entries);

    // Whether a digest field's text (up to its NUL) is a digest: 32 lower-case
    // hex digits, so the field's NUL came right after them.
    static bool isDigestText(const std::string& text);
    // Whether the regular file at path has the size and the digest an entry
    // states; a digest text that is no digest matches no file. actual, when
    // given, gets the file's length (unchanged when it cannot be read).
    static bool matchesEntry(const std::string& path, uint64_t size, const std::string& digest,
                             uint64_t* actual = nullptr);

    // The digest the list keeps for a file: MD5 of the whole file up to 2560
    // bytes; above, of the 512-byte samples at 0, a, 2a, 3a and size - 512
    // (a = ((size - 2560) >> 2) + 512) taken as one 2560-byte block. False when
    // the path is not a readable regular file; size is its length.
    static bool fileDigest(const std::string& path, std::string& out, uint64_t& size);
    // The same over bytes in memory.
    static std::string bytesDigest(const std::string& bytes);
    // The sample offsets for a file of more than 2560 bytes.
    static void sampleOffsets(uint64_t size, uint64_t out[5]);

    // Where a list path lands below runPath. False for a path the list must not
    // name: empty, not starting with one "/", with an empty, "." or ".."
    // component, a backslash or a NUL, or one that, symbolic links followed,
    // leaves the run path. out is the path below the run path's canonical form.
    static bool resolvePath(const std::string& runPath, const std::string& listPath, std::string& out);

private:
    std::vector<tag_res_data> m_entries;
    std::string m_strFilePath;
    std::string m_strBaseUrl;
    std::string m_strRunPath;
};

} // namespace GEngine
