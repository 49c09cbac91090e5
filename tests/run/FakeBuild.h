#pragma once
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace tillora::test {

// A build tree for the run command with the real devserver, a client that ends
// at once and an empty bundle: a run is then the server's start and stop alone.
inline void fakeBuild(const TempDir& build) {
    std::filesystem::create_symlink(std::string(TILLORA_BUILD_DIR) + "/devserver", build.file("devserver"));
    const std::string client = build.write("tillora", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(client, std::filesystem::perms::owner_all);
    build.write("bundle/res/cfg.dat", "");
    build.write("bundle/res/font.dat", "");
}

} // namespace tillora::test
