/*
 * Wraps stdio and POSIX file calls with null checks and splits paths at either kind of slash.
 */
#include "FzClient/data/FileUtil.h"

#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace GEngine {

// False also when the folder is already there, which is why openFileWithDirs asks isDirExists
// first.
bool createDir(const char* path) { return path && *path && ::mkdir(path, 0755) == 0; }

bool isDirExists(const char* path) {
    struct stat st {};
    return path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int deleteFile(const char* path) { return path ? ::unlink(path) : -1; }

int readInt(int& value, FILE* file) {
    if (!file) return 0;
    unsigned char b[4];
    const size_t n = std::fread(b, 1, sizeof b, file);
    // Widening to uint32_t before the shift keeps a first byte of 0x80 or more from overflowing
    // int. Bytes 00 00 01 02 give 258.
    if (n == sizeof b)
        value = static_cast<int>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                                 static_cast<uint32_t>(b[2]) << 8 | b[3]);
    return static_cast<int>(n);
}

namespace {

const char* lastSeparator(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    return slash > back ? slash : back;
}

} // namespace

void getFileNameFromPath(const char* path, std::string& out) {
    if (!path) return;
    if (const char* sep = lastSeparator(path)) out += sep + 1;
}

FILE* openFileWithDirs(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    if (FILE* f = std::fopen(path, mode)) return f;
    const char* sep = lastSeparator(path);
    // Without a folder part, or with the file directly under the root, there is no folder to
    // create. For a/b.txt the folder is a.
    if (!sep || sep == path) return nullptr;
    const std::string folder(path, static_cast<size_t>(sep - path));
    if (!isDirExists(folder.c_str()) && !createDir(folder.c_str())) return nullptr;
    return std::fopen(path, mode);
}

} // namespace GEngine
