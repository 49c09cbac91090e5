#pragma once
#include <string>
#include <vector>

// A fuzz target may define this to hand the replay driver its starting inputs
// (well-formed files built at run time); without it the driver starts from a few
// generic byte strings.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out);
