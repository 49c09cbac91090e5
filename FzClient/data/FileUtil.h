#pragma once
#include <cstdio>
#include <string>

// Small file and folder helpers of the data layer.
namespace GEngine {

// Creates one folder (parents are not created); true on success.
bool createDir(const char* path);
// True when the path exists and is a folder.
bool isDirExists(const char* path);
// Unlinks the file; the result of unlink (0 on success).
int deleteFile(const char* path);
// Reads a big-endian 32-bit integer; returns the bytes read. value changes only
// when all four were read.
int readInt(int& value, FILE* file);
// Appends the part behind the last '/' or '\' of path; nothing when it has neither.
void getFileNameFromPath(const char* path, std::string& out);
// fopen; when that fails and the path has a folder part that does not exist, that
// folder is created (one level) and fopen is tried once more. Null when the folder
// cannot be created or the file still cannot be opened.
FILE* openFileWithDirs(const char* path, const char* mode);

} // namespace GEngine
