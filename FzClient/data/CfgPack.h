#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace GEngine {

// One entry of the configuration pack, in clear, followed by two NUL bytes that
// are not counted in *length. Null when the pack cannot be read, is damaged
// (directory or entry outside the file) or holds no entry of that name; *error
// then says which. Names compare case-insensitively; the first match wins.
std::unique_ptr<char[]> readCfgData(const std::string& packPath, const std::string& entryName,
                                    size_t* length = nullptr, std::string* error = nullptr);
// The same over pack bytes already in memory.
std::unique_ptr<char[]> readCfgDataFromBytes(const void* pack, size_t packSize, const std::string& entryName,
                                             size_t* length = nullptr, std::string* error = nullptr);

// Where the client finds its pack: the run folder + "/res/cfg.dat" unless a path
// was set (tests, tools); an empty path restores the default.
void setCfgPackPath(const std::string& path);
std::string getCfgPackPath();

// Lower-cases the ASCII letters of a NUL-terminated string in place; null is ignored.
void ascLower(char* text);

} // namespace GEngine
