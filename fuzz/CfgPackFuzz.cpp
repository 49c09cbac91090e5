// The configuration pack comes with the resource update: any bytes must give an
// entry read from inside the file, or null.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzClient/data/CfgPack.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/CfgPackWriter.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The seeds hold the two file names and the 19-letter one; the empty name is in neither seed.
    for (const char* name : {"lanchs.xml", "BaseData.xml", "", "abcdefghijklmnopqrs"}) {
        size_t length = 0;
        std::string error;
        std::unique_ptr<char[]> entry = readCfgDataFromBytes(data, size, name, &length, &error);
        // The entry must end in two NULs that its length does not count, so its buffer has to hold
        // length + 2 bytes. The length is checked against the input first, so a wild one traps
        // before it is used as an index.
        if (entry && (length > size || entry[length] != '\0' || entry[length + 1] != '\0')) __builtin_trap();
    }
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    std::string pack;
    // The last entry's length is given as 3 because its bytes begin with a NUL, which would
    // otherwise leave an empty string.
    respack::buildCfgPack({{"lanchs.xml", "<Language><Item id=\"1\" dsp=\"x\"/></Language>"},
                           {"BaseData.xml", "<BaseData/>"},
                           {"abcdefghijklmnopqrs", std::string("\0\xA7\x01", 3)}},
                          pack);
    out->push_back(pack);
    respack::buildCfgPack({}, pack);
    out->push_back(pack);
}
