// Linked into the libFuzzer builds: "-write_seeds=DIR" writes the target's seeds
// as files and exits, before libFuzzer reads its own flags, so a fuzz run can
// start from them (the fuzz preset does this after every link).
#include <cstdlib>

#include "fuzz/FuzzSeedFiles.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    int code = 0;
    if (tillora::fuzz::writeSeedsIfAsked(*argc, *argv, &code)) std::exit(code);
    return 0;
}
