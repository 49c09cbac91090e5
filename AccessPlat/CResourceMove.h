#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// Points of the first-run copy where a test can stop the copying process for real.
enum class eResMoveStep {
    FILE_OPENED,   // a target file exists, nothing copied into it yet
    CHUNK_COPIED,  // one piece of a file is copied
    FILE_COPIED,   // a file is whole
    TREE_CHECKED,  // the copy's file count and sizes match the source
    TREE_RENAMED,  // the copy is in place, the flag not yet written
};
using ResMoveProbe = void (*)(eResMoveStep step);
// Called at each step by every copy of the process; null stops it.
void setResMoveProbe(ResMoveProbe probe);

// The first-run copy of the resources from the read-only bundle into the
// caches folder, and its flag. The tree is copied to "res.partial" beside the
// target, checked (every file there, with its size), put in place of "res" in
// one rename, and only then is "flag.dat" written; a copy that fails or is
// killed on the way leaves no flag, so the next attempt copies everything
// again. Links that lead out of the source tree, links that loop, and entries
// that are neither files nor folders are refused: the copy fails and says which.
//
// A copy made for a version of the bundle (the shipped settings' "version")
// records it in "res.version" before the flag; a bundle of another version is
// copied again, its old flag removed first.
class CResourceMove {
public:
    static constexpr const char* kFlagName = "flag.dat";
    static constexpr const char* kVersionName = "res.version";
    static constexpr const char* kResName = "res";
    static constexpr const char* kPartialName = "res.partial";
    // Bytes copied at a time.
    static constexpr size_t kChunkBytes = 8192;

    struct Result {
        bool ok = false;
        bool copied = false;  // false when the flag said the copy was done already
        int files = 0;
        uint64_t bytes = 0;
        std::string error;  // why it failed; names the entry relative to the source
    };

    // The 4 bytes of the flag: the single-precision value 4.6 in this machine's order.
    static std::string flagBytes();
    // Whether caches + "/flag.dat" exists and begins with those bytes, and the
    // copy there was made for version (empty: a copy that recorded none).
    static bool isResMoved(const std::string& caches, const std::string& version = std::string());
    // The version the copy in caches was made for; empty when it recorded none.
    static std::string movedVersion(const std::string& caches);
    // The whole first-run copy of bundle + "/res" to caches + "/res". Nothing is
    // copied when the flag is there for this version; without a "res" in the
    // bundle, or when bundle and caches are one folder, there is nothing to copy
    // and only the version and the flag are written.
    static Result move(const std::string& bundle, const std::string& caches,
                       const std::string& version = std::string());
};

} // namespace GEngine
