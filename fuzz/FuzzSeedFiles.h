#pragma once
// Seeds of a fuzz target as files: real fuzz runs start from them, and the replay
// driver of the dev tests starts from the same list.
#include <string>
#include <vector>

namespace tillora::fuzz {

// The target's own seeds (TilloraFuzzSeeds, when it defines it), then the empty
// input and two runs of 0x00 and 0xFF bytes.
std::vector<std::string> collectSeeds();

// Writes the seeds as dir/seed-000, seed-001, ... (making dir), after removing
// the seed files an earlier build wrote there; other files in dir stay. False
// when a file cannot be written.
bool writeSeedFiles(const std::string& dir, const std::vector<std::string>& seeds);

// Handles "-write_seeds=DIR" among the arguments: writes the seeds and returns
// true, with *exitCode set; false when the flag is not given.
bool writeSeedsIfAsked(int argc, char** argv, int* exitCode);

} // namespace tillora::fuzz
