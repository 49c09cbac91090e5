#pragma once
#include <fstream>
#include <string>

#include "tests/support/DemoRun.h"

namespace tillora::test {

// The bundle's access settings of a run: one platform type, no choice.
inline void shipPlatType(const DemoRun& run, int type) {
    std::ofstream(run.save() + "/access.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>MulitPlatEnable</key><false/><key>AccessPlat</key><integer>"
        << type << "</integer></dict></plist>\n";
}

} // namespace tillora::test
