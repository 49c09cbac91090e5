#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FzClient/data/BreedRecords.h"

namespace GEngine {

// One parent pair that gives a kind as a variation. A kind the base data lacks
// leaves its name empty and its icon 0. Names are GBK.
struct e_type_variation_anml_info {
    uint32_t key = 0;  // kind A * 100000 + kind B
    uint32_t kindA = 0;
    uint32_t kindB = 0;
    std::string nameA;
    std::string nameB;
    uint32_t iconA = 0;
    uint32_t iconB = 0;
};

// The parent pairs found for a kind: the advanced breeding records (copies, so
// nothing points into the tables once the lock is given up), one row for each
// in their order, and the kind's name.
class VariationInfo {
public:
    std::vector<tag_breed_sex2_data> records;
    std::vector<e_type_variation_anml_info> rows;
    std::string name;
};

} // namespace GEngine
