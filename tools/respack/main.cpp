// respack: builds the game's resource files (configuration pack, picture and mesh
// packages, font data, binary tables) from plain inputs.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/CfgPackWriter.h"

#include "tools/respack/lib/CFontGenerator.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);  // argv[0] is the command name
};

// One line per subcommand; each lives in tools/respack/lib next to its writer.
const Command kCommands[] = {
    {"pack", "FOLDER OUT.dat   build a configuration pack from the files of a folder", respack::runPackCommand},
    {"unpack", "PACK.dat [FOLDER]   list a configuration pack, extracting into FOLDER", respack::runUnpackCommand},
    {"font", respack::kFontCommandUsage, respack::runFontCommand},
    {"picpack", respack::kPicPackUsage, respack::runPicPackCommand},
    {"meshpack", respack::kMeshPackUsage, respack::runMeshPackCommand},
    {nullptr, nullptr, nullptr},
};

int usage() {
    std::fprintf(stderr, "usage: respack COMMAND [ARGS]\n");
    for (const Command& c : kCommands)
        if (c.name) std::fprintf(stderr, "  %s %s\n", c.name, c.usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const Command& c : kCommands)
        if (c.name && std::strcmp(c.name, argv[1]) == 0) return c.run(argc - 1, argv + 1);
    return usage();
}
