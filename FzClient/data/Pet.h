#pragma once
#include <cstdint>

namespace GEngine {

// The extra values of an animal that is a pet. The two leading words come with
// the record but no reply fills them; they are kept so the layout stays whole.
struct Pet {
    uint32_t uReserved1 = 0;
    uint32_t uReserved2 = 0;
    uint32_t uPetATK = 0;
    uint32_t uPetDEF = 0;
    uint32_t uPetSTA = 0;
    uint32_t uPetSEE = 0;
    uint32_t uPetMOR = 0;
    uint32_t uPetHP = 0;
    uint32_t uPetMAXHP = 0;
    uint32_t uPetSleep = 0;
    uint32_t uFeed = 0;

    // HP 0 or asleep.
    bool isResting() const { return uPetHP == 0 || uPetSleep != 0; }
};

} // namespace GEngine
