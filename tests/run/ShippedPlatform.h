#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/DemoRun.h"

namespace tillora::test {

// The run plays a build of its own whose bundle ships one platform type, no
// choice: the bundle is read where it was built, so its access settings are
// changed in a copy (the programs are the build tree's own).
inline void shipPlatType(DemoRun& run, int type) {
    namespace fs = std::filesystem;
    const std::string real = TILLORA_BUILD_DIR;
    const std::string build = run.save() + "/shipped-build";
    fs::create_directories(build);
    fs::create_symlink(real + "/tillora", build + "/tillora");
    fs::create_symlink(real + "/devserver", build + "/devserver");
    fs::copy(real + "/bundle", build + "/bundle", fs::copy_options::recursive);
    std::ofstream(build + "/bundle/access.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>MulitPlatEnable</key><false/><key>AccessPlat</key><integer>"
        << type << "</integer></dict></plist>\n";
    run.setBuild(build);
}

} // namespace tillora::test
