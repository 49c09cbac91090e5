/*
 * Builds, lists and extracts configuration packs: a header, a directory of equally long records,
 * then the scrambled data of the entries end to end in directory order. packCfgFolder() reads
 * files into entries and hands them to buildCfgPack(); runUnpackCommand() goes the other way
 * through listCfgPack() and cfgPackEntryData(). A failure travels up as false with the reason in
 * the optional error string, which the two commands print before returning a nonzero status.
 */
#include "tools/respack/lib/CfgPackWriter.h"

#include "FzClient/data/CfgPackFormat.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace GEngine;

namespace respack {

namespace {

void fail(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Changes ASCII letters only, independent of the locale; other bytes stay as they are.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

bool buildCfgPack(const std::vector<CfgPackEntry>& entries, std::string& out, std::string* error) {
    using namespace cfgpack;
    for (const CfgPackEntry& e : entries) {
        // Names are refused rather than cut, since a shortened one could no longer be found under
        // its own name. A zero byte would end the name early when listCfgPack() reads it back.
        if (e.name.empty() || e.name.size() > kMaxNameLength || e.name.find('\0') != std::string::npos) {
            fail(error, "entry name '" + e.name + "' must be 1 to " + std::to_string(kMaxNameLength) + " characters");
            return false;
        }
    }
    // Summed in 64 bits and checked before anything is written; the 32-bit casts and the running
    // offset below depend on this limit.
    uint64_t total = kHeaderSize + static_cast<uint64_t>(entries.size()) * kRecordSize;
    for (const CfgPackEntry& e : entries) total += e.data.size();
    if (total > 0xFFFFFFFFull) {
        fail(error, "pack would exceed 4 GiB");
        return false;
    }

    CByteWriter w;
    w.u32le(kMagic);
    w.u32le(1);  // format version
    w.u32le(static_cast<uint32_t>(total));
    w.u32le(static_cast<uint32_t>(entries.size()));
    // Offsets count from the start of the pack, and the first data follows the directory directly.
    // Entries of 10 and 5 bytes put the second one 10 bytes after the first.
    uint32_t offset = static_cast<uint32_t>(kHeaderSize + entries.size() * kRecordSize);
    for (const CfgPackEntry& e : entries) {
        w.str(e.name);
        // Fills the name field up with zeros so that each record has the same length.
        w.zeros(kNameSize - e.name.size());
        w.u32le(offset);
        w.u32le(static_cast<uint32_t>(e.data.size()));
        offset += static_cast<uint32_t>(e.data.size());
    }
    // Must follow the directory's order, and scrambling must keep each length, or the offsets
    // above would point at the wrong bytes.
    for (const CfgPackEntry& e : entries) w.str(xorScrambled(e.data, kKey));
    out = w.take();
    return true;
}

// Takes the regular files directly inside the folder; subfolders are not entered.
bool packCfgFolder(const std::string& folder, const std::string& outPath, std::string* error) {
    std::error_code ec;
    std::vector<fs::path> files;
    // Uses the error_code forms, so a listing error ends the loop instead of throwing and is
    // reported after it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        fail(error, "cannot list " + folder + ": " + ec.message());
        return false;
    }
    // Directory order is unspecified; sorting makes the same folder give the same pack.
    std::sort(files.begin(), files.end());
    std::vector<CfgPackEntry> entries;
    std::set<std::string> seen;
    for (const fs::path& p : files) {
        CfgPackEntry e;
        e.name = p.filename().string();
        // Names are compared in lower case, so "Mesh.xml" next to "mesh.xml" stops the packing,
        // while the entry keeps its own spelling.
        if (!seen.insert(lowered(e.name)).second) {
            fail(error, "two files named '" + e.name + "' apart from case");
            return false;
        }
        if (!readWholeFile(p.string(), e.data)) {
            fail(error, "cannot read " + p.string());
            return false;
        }
        entries.push_back(std::move(e));
    }
    std::string bytes;
    if (!buildCfgPack(entries, bytes, error)) return false;
    if (!writeFileAtomic(outPath, bytes)) {
        fail(error, "cannot write " + outPath);
        return false;
    }
    return true;
}

bool listCfgPack(const std::string& pack, std::vector<CfgPackListing>& out, std::string* error) {
    using namespace cfgpack;
    out.clear();
    CByteReader r(pack);
    r.seek(kCountOffset);
    const uint64_t count = r.u32le();
    // Multiplied in 64 bits and compared with the bytes left, so a damaged count fails here
    // instead of driving the loop past the end.
    if (!r.ok() || count * kRecordSize > r.remaining()) {
        fail(error, "directory runs past the end of the pack");
        return false;
    }
    for (uint64_t i = 0; i < count; ++i) {
        std::string name = r.str(kNameSize);
        // Cuts the name at its first zero. Without one, find() returns npos and the minimum falls
        // back to kMaxNameLength.
        name.resize(std::min(name.find('\0'), kMaxNameLength));
        CfgPackListing e;
        e.name = name;
        e.offset = r.u32le();
        e.length = r.u32le();
        // Added in 64 bits: offset 0xFFFFFFFF with length 2 would wrap to 1 in 32 bits and pass.
        if (static_cast<uint64_t>(e.offset) + e.length > pack.size()) {
            fail(error, "entry '" + e.name + "' lies outside the pack");
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

// XOR with the same key undoes itself, so the function that scrambles also restores. The entry
// should come from listCfgPack() on this same pack, which has checked its range; substr() throws
// for an offset past the end.
std::string cfgPackEntryData(const std::string& pack, const CfgPackListing& entry) {
    return xorScrambled(pack.substr(entry.offset, entry.length), cfgpack::kKey);
}

int runPackCommand(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: respack pack FOLDER OUT.dat\n");
        return 2;
    }
    std::string error;
    if (!packCfgFolder(argv[1], argv[2], &error)) {
        std::fprintf(stderr, "respack pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Without a folder it only prints name, offset and length of the entries. Returns 2 for wrong
// usage and 1 for a failure.
int runUnpackCommand(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: respack unpack PACK.dat [OUT_FOLDER]\n");
        return 2;
    }
    std::string pack, error;
    if (!readWholeFile(argv[1], pack)) {
        std::fprintf(stderr, "respack unpack: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<CfgPackListing> entries;
    if (!listCfgPack(pack, entries, &error)) {
        std::fprintf(stderr, "respack unpack: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    for (const CfgPackListing& e : entries) {
        std::printf("%-19s %10u %10u\n", e.name.c_str(), e.offset, e.length);
        if (argc != 3) continue;
        // Names come from the file: keep extraction inside the folder. The rest is
        // still extracted, but the run fails since the folder is not the whole pack.
        if (e.name.empty() || e.name == "." || e.name == ".." || e.name.find('/') != std::string::npos) {
            std::fprintf(stderr, "respack unpack: skipping unsafe name '%s'\n", e.name.c_str());
            status = 1;
            continue;
        }
        std::error_code ec;
        // Reached only for an entry about to be extracted, so mere listing creates no folder.
        fs::create_directories(argv[2], ec);
        const std::string path = std::string(argv[2]) + "/" + e.name;
        // A failed write ends the run at once, while a skipped name lets the remaining entries go
        // on.
        if (!writeFileAtomic(path, cfgPackEntryData(pack, e))) {
            std::fprintf(stderr, "respack unpack: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return status;
}

} // namespace respack
