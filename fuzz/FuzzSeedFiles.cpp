/*
 * Gathers a target's starting inputs and writes them as numbered files when the command line asks
 * for it. The argument check finds the flag, collects the seeds and hands them to the writer,
 * which makes the folder, clears the old seed files and writes the new ones. The caller learns
 * from the return value whether the flag was there, and from the exit code whether the writing
 * worked.
 */
#include "fuzz/FuzzSeedFiles.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "FzCore/base/FileBytes.h"
#include "fuzz/FuzzSeeds.h"

// Weak, so a target that does not define it still links; its address is then null, which
// collectSeeds() tests before the call.
extern "C" __attribute__((weak)) void TilloraFuzzSeeds(std::vector<std::string>* out);

namespace tillora::fuzz {
namespace {

constexpr char kPrefix[] = "seed-";
constexpr char kFlag[] = "-write_seeds=";

// Makes each leading part in turn: "/a/b" tries "/a", then "/a/b". The search starts at 1 to step
// over a leading slash.
bool makeFolders(const std::string& dir) {
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? dir : dir.substr(0, slash);
        struct stat st {};
        if (::stat(part.c_str(), &st) != 0 && ::mkdir(part.c_str(), 0755) != 0) return false;
        if (slash == std::string::npos) return true;
    }
}

} // namespace

std::vector<std::string> collectSeeds() {
    std::vector<std::string> seeds;
    if (TilloraFuzzSeeds) TilloraFuzzSeeds(&seeds);
    seeds.push_back(std::string());
    seeds.push_back(std::string(64, '\0'));
    seeds.push_back(std::string(64, '\xFF'));
    return seeds;
}

bool writeSeedFiles(const std::string& dir, const std::vector<std::string>& seeds) {
    if (dir.empty() || !makeFolders(dir)) return false;
    if (DIR* d = ::opendir(dir.c_str())) {
        // Names are gathered first and removed after closedir(), so the folder does not change
        // while it is being read. Old files have to go because a shorter list would leave the
        // higher numbers behind.
        std::vector<std::string> old;
        while (const dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, kPrefix, sizeof kPrefix - 1) == 0) old.emplace_back(e->d_name);
        ::closedir(d);
        for (const std::string& name : old) std::remove((dir + "/" + name).c_str());
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        char name[32];
        // Pads to at least three digits: 7 gives seed-007, 1000 gives seed-1000.
        std::snprintf(name, sizeof name, "%s%03zu", kPrefix, i);
        if (!GEngine::writeFileAtomic(dir + "/" + name, seeds[i])) return false;
    }
    return true;
}

bool writeSeedsIfAsked(int argc, char** argv, int* exitCode) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) != 0) continue;
        // Skips the 13 characters of the flag. A bare "-write_seeds=" leaves an empty folder name,
        // which writeSeedFiles() refuses, so the exit code is 1.
        const std::string dir = argv[i] + sizeof kFlag - 1;
        const std::vector<std::string> seeds = collectSeeds();
        if (writeSeedFiles(dir, seeds)) {
            std::printf("%zu seeds written to %s\n", seeds.size(), dir.c_str());
            *exitCode = 0;
        } else {
            std::fprintf(stderr, "cannot write the seeds to %s\n", dir.c_str());
            *exitCode = 1;
        }
        return true;
    }
    return false;
}

} // namespace tillora::fuzz
