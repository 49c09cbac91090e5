#include "FzClient/data/CfgPack.h"

#include "FzClient/data/CfgPackFormat.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/FileBytes.h"

#include <cstring>
#include <mutex>

namespace GEngine {

namespace {

std::mutex s_pathLock;
std::string s_packPath;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

void ascLower(char* text) {
    if (!text) return;
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

std::unique_ptr<char[]> readCfgDataFromBytes(const void* pack, size_t packSize, const std::string& entryName,
                                             size_t* length, std::string* error) {
    using namespace cfgpack;
    if (length) *length = 0;
    CByteReader r(pack, packSize);
    if (packSize < kHeaderSize || !r.seek(kCountOffset)) {
        setError(error, "pack shorter than its header");
        return nullptr;
    }
    const uint64_t count = r.u32le();
    if (!r.ok() || count * kRecordSize > r.remaining()) {
        setError(error, "pack directory of " + std::to_string(count) + " entries runs past the end of the file");
        return nullptr;
    }

    std::string wanted = entryName;
    ascLower(wanted.data());
    for (uint64_t i = 0; i < count; ++i) {
        char name[kNameSize + 1] = {};
        r.bytes(name, kNameSize);
        // A name that fills its field has no NUL of its own.
        name[kMaxNameLength] = '\0';
        const uint64_t offset = r.u32le();
        const uint64_t size = r.u32le();
        if (!r.ok()) break;
        ascLower(name);
        if (std::strcmp(name, wanted.c_str()) != 0) continue;

        if (offset > packSize || size > packSize - offset) {
            setError(error, "pack entry '" + entryName + "' lies outside the file");
            return nullptr;
        }
        std::unique_ptr<char[]> out(new char[size + 2]);
        std::memcpy(out.get(), static_cast<const char*>(pack) + offset, size);
        out[size] = '\0';
        out[size + 1] = '\0';
        xorScramble(out.get(), size, kKey);
        if (length) *length = size;
        return out;
    }
    setError(error, "pack has no entry '" + entryName + "'");
    return nullptr;
}

std::unique_ptr<char[]> readCfgData(const std::string& packPath, const std::string& entryName, size_t* length,
                                    std::string* error) {
    if (length) *length = 0;
    std::string bytes;
    if (!readWholeFile(packPath, bytes)) {
        setError(error, "cannot read pack " + packPath);
        return nullptr;
    }
    return readCfgDataFromBytes(bytes.data(), bytes.size(), entryName, length, error);
}

void setCfgPackPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(s_pathLock);
    s_packPath = path;
}

std::string getCfgPackPath() {
    {
        std::lock_guard<std::mutex> lock(s_pathLock);
        if (!s_packPath.empty()) return s_packPath;
    }
    return getRunPath() + "/res/cfg.dat";
}

} // namespace GEngine
