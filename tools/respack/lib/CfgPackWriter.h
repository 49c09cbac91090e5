#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Builds and lists the configuration pack "/res/cfg.dat".
namespace respack {

struct CfgPackEntry {
    std::string name;  // 1 to 19 ASCII characters
    std::string data;  // in clear; scrambled when written
};

// Pack bytes with the entries in the given order (directory and data alike).
// False with the reason for a name that is empty, too long or holds a NUL.
bool buildCfgPack(const std::vector<CfgPackEntry>& entries, std::string& out, std::string* error = nullptr);

// Packs every regular file directly inside folder (sorted by name). Refuses names
// that differ only in case, since the pack compares names without case.
bool packCfgFolder(const std::string& folder, const std::string& outPath, std::string* error = nullptr);

struct CfgPackListing {
    std::string name;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Lists a pack's directory; false when the directory or an entry lies outside the
// file.
bool listCfgPack(const std::string& pack, std::vector<CfgPackListing>& out, std::string* error = nullptr);
// One listed entry's data in clear.
std::string cfgPackEntryData(const std::string& pack, const CfgPackListing& entry);

// The "pack" and "unpack" subcommands; argv[0] is the command name.
int runPackCommand(int argc, char** argv);
int runUnpackCommand(int argc, char** argv);

} // namespace respack
