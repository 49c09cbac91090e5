#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// One file the resource update fetches: the list entry of a file that is
// missing or does not match.
struct ResDetail {
    std::string strPath;     // below the run path
    std::string strFileName; // last component of the path, as shown to the player
    uint32_t uSize = 0;
    std::string strUrl;      // URL part
    std::string strMd5;      // what the fetched file must digest to
};

} // namespace GEngine
