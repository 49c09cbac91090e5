// The resource list comes from the server: any bytes give entries within the
// format's limits, what was read writes back the same, and no path it names
// resolves outside the run path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FzClient/update/ResConfig.h"
#include "FzCore/base/CByteWriter.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

namespace {

const std::string& runPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/tillora-fuzz-run-XXXXXX";
        const char* made = mkdtemp(folder);
        return std::string(made ? made : "/tmp");
    }();
    return path;
}

bool within(const std::string& path, const std::string& root) {
    return path.compare(0, root.size() + 1, root + "/") == 0 && path.find("/../") == std::string::npos &&
           path.find("/./") == std::string::npos && path.find('\\') == std::string::npos &&
           path.find('\0') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string base;
    std::vector<tag_res_data> entries;
    const bool whole = ResConfig::parse(bytes, base, entries);
    if (base.size() > ResConfig::kMaxText || entries.size() > size / 45 + 1) __builtin_trap();
    bool digestsFit = true;
    char* real = realpath(runPath().c_str(), nullptr);
    const std::string root = real ? real : runPath();
    std::free(real);
    for (const tag_res_data& e : entries) {
        // A digest field without a NUL keeps its 33 bytes, never more.
        if (e.strPath.size() > ResConfig::kMaxText || e.strUrl.size() > ResConfig::kMaxText ||
            e.strMd5.size() > ResConfig::kMd5Field)
            __builtin_trap();
        digestsFit = digestsFit && e.strMd5.size() == ResConfig::kMd5Field - 1;
        std::string target;
        if (ResConfig::resolvePath(runPath(), e.strPath, target) && !within(target, root)) __builtin_trap();
    }
    if (whole && digestsFit) {
        std::string built, againBase;
        std::vector<tag_res_data> again;
        if (!ResConfig::build(base, entries, built) || !ResConfig::parse(built, againBase, again)) __builtin_trap();
        if (againBase != base || again.size() != entries.size()) __builtin_trap();
        for (size_t i = 0; i < again.size(); ++i)
            if (again[i].strPath != entries[i].strPath || again[i].strUrl != entries[i].strUrl ||
                again[i].strMd5 != entries[i].strMd5 || again[i].uSize != entries[i].uSize)
                __builtin_trap();
    }
    return 0;
}

// A list with an ordinary entry, one in a sub-folder and two hostile paths.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    std::vector<tag_res_data> entries(4);
    const char* paths[] = {"/res/a.pkg", "/res/sub/b.xml", "/../outside", "/res/..\\x"};
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].strMd5 = "0123456789abcdef0123456789abcdef";
        entries[i].strPath = paths[i];
        entries[i].strUrl = std::string(paths[i]).substr(1);
        entries[i].uSize = static_cast<uint32_t>(100 * i);
    }
    std::string bytes;
    if (ResConfig::build("http://127.0.0.1/res/", entries, bytes)) out->push_back(bytes);
    // One entry whose digest field has no NUL: 33 hex digits.
    CByteWriter w;
    w.u32le(1);
    w.u32be(4);
    w.str("http");
    w.str(std::string(ResConfig::kMd5Field, 'a'));
    w.u32be(6);
    w.str("/res/c");
    w.u32be(1);
    w.str("c");
    w.u32be(7);
    out->push_back(w.take());
}
