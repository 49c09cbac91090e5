#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// One entry of the resource list: a file below the run path, where to fetch it
// and what it must look like once it is there.
struct tag_res_data {
    std::string strMd5;  // the digest field's text: 32 lower-case hex digits when it is a digest
                         // (sampled for large files), at most the field's 33 bytes
    std::string strPath; // below the run path, starting with "/"
    std::string strUrl;  // appended to a base URL to fetch the file
    uint32_t uSize = 0;  // bytes
};

} // namespace GEngine
